#pragma once
// A CPU pixel buffer: decoded images on their way to the GPU, screenshots on their way to PNG.
// Rows follow each other without gaps; pixel (x, y) starts at offset + (x + y * width) *
// bytesPerPixel, y counted from the top unless FlipY says the rows are stored bottom-up.
// Colours read and written as integers are 0xAARRGGBB whatever the byte order in memory.
#include <optional>

#include "gcore/Flags.h"
#include "gcore/PixelFormat.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Object.h"

namespace gcore {

class Pixels : public rt::Object {
public:
    // -- making --
    Pixels(rt::Int width, rt::Int height, rt::Bytes* bytes, PixelFormat format, rt::Int offset = 0);
    // Zero-filled; sizes are checked against MAX_SIDE and the size a buffer can have.
    static Pixels* alloc(rt::Int width, rt::Int height, PixelFormat format);
    // 0 for formats without a fixed size.
    static rt::Int getBytesPerPixel(PixelFormat format);
    // width * height * bytes per pixel, refused ("Image too large ...") when a side is negative
    // or above MAX_SIDE or the total is above MAX_BYTES: sizes come from outside files.
    static rt::Int checkedSize(rt::Int width, rt::Int height, rt::Int bytesPerPixel);

    // -- format and layout --
    void set_innerFormat(PixelFormat format);
    // In place; "Cannot convert from X to Y" for a pair it does not know.
    void convert(PixelFormat target);
    void setFlip(bool flipY);
    // Pads to power-of-two sides with zeros (a new buffer when copy is true).
    Pixels* makeSquare(bool copy = false);
    // Gives the buffer its own bytes starting at offset 0.
    void copyInner();
    void dispose() { bytes = nullptr; }
    [[noreturn]] void invalidFormat() const;

    // -- pixel access (ARGB, BGRA, RGBA only) --
    rt::Int getPixel(rt::Int x, rt::Int y) const;  // 0 past the buffer
    void setPixel(rt::Int x, rt::Int y, rt::Int colour);
    // Every colour, top row first.
    rt::Array<rt::Int>* toVector() const;
    // A 32-bit PNG of the pixels, compression level 0..9.
    rt::Bytes* toPNG(std::optional<rt::Int> level = std::nullopt);

    bool hasFlag(Flags f) const { return (flags & flagBit(f)) != 0; }

    // Larger sides are refused: no texture of the game comes near, and a damaged header asking
    // for more must not allocate gigabytes.
    static constexpr rt::Int MAX_SIDE = 16384;
    static constexpr rt::Int MAX_BYTES = 1 << 28;

    rt::Bytes* bytes = nullptr;
    rt::Int width = 0;
    rt::Int height = 0;
    rt::Int offset = 0;
    rt::Int flags = 0;
    rt::Int bytesPerPixel = 0;
    PixelFormat innerFormat = PixelFormat::ARGB;

private:
    void copyIfReadOnly();
    // The buffer must hold every pixel from offset on: a short one is refused, never overrun.
    void checkBuffer() const;
    rt::Int pixelIndex(rt::Int x, rt::Int y) const;
};

}  // namespace gcore
