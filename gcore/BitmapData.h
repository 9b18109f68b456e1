#pragma once
// A CPU bitmap in B, G, R, A byte order: the images of custom cursors.
#include "rt/Bytes.h"
#include "rt/Object.h"

namespace gcore {

class Pixels;

class BitmapInnerDataImpl : public rt::Object {
public:
    rt::Bytes* pixels = nullptr;  // 4 bytes per pixel: B, G, R, A
    rt::Int width = 0;
    rt::Int height = 0;
};

class BitmapData : public rt::Object {
public:
    // Zero-filled; (-101, -102) makes an empty shell that allocates nothing.
    BitmapData(rt::Int width, rt::Int height);
    // A BGRA copy of the bitmap.
    Pixels* getPixels();

    BitmapInnerDataImpl* data = nullptr;
};

}  // namespace gcore
