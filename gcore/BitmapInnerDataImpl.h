#pragma once
// The pixels of a platform bitmap: 4 bytes per pixel, B, G, R, A in memory order.
#include "rt/Bytes.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore {

class BitmapInnerDataImpl : public rt::Object {
public:
    rt::Bytes* pixels = nullptr;
    rt::Int width = 0;
    rt::Int height = 0;
};

}  // namespace gcore
