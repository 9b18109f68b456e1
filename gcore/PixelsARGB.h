#pragma once
// The ARGB view of pixel buffers.
namespace gcore {

class Pixels;

class PixelsARGB {
public:
    // Converts the pixels in place to ARGB, top row first, and returns them.
    static Pixels* fromPixels(Pixels* pixels);
};

}  // namespace gcore
