#pragma once
// A block of pixels in CPU memory: rows follow each other with no gap, pixel (x, y) starts at
// offset + (x + y * width) * bytesPerPixel, y counted from the top unless FlipY is set.
#include "gcore/PixelFormat.h"
#include "rt/Bytes.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore {

class Pixels : public rt::Object {
public:
    // -- life cycle --
    Pixels(rt::Int width, rt::Int height, rt::Bytes* bytes, PixelFormat format, rt::Int offset = 0);
    // A zero-filled block of width x height pixels.
    static Pixels* alloc(rt::Int width, rt::Int height, PixelFormat format);
    // Bytes per pixel of a format; compressed formats count 1 (their data goes to the GPU as it is).
    static rt::Int getBytesPerPixel(PixelFormat format);

    rt::Bytes* bytes = nullptr;
    rt::Int width = 0;
    rt::Int height = 0;
    rt::Int offset = 0;         // byte position of the first pixel in bytes
    rt::Int flags = 0;          // bit set: 0 ReadOnly, 1 AlphaPremultiplied, 2 FlipY
    rt::Int bytesPerPixel = 0;
    PixelFormat innerFormat = PixelFormat::ARGB;
};

}  // namespace gcore
