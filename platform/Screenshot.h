#pragma once
// Writes a frame's pixels to a PNG file: what a headless run leaves behind to be looked at or
// compared with a reference picture.
#include "rt/String.h"
#include "rt/Types.h"

namespace rt {
class Bytes;
}

namespace platform {

class Screenshot {
public:
    // rgba: width x height x 4 bytes, top row first. Throws an rt::Error naming the file when
    // it cannot be written.
    static void save(const rt::String& path, const rt::Bytes* rgba, rt::Int width, rt::Int height);
    // Reads a PNG back as RGBA, top row first (for tests and comparisons); throws when the file
    // is not a readable PNG.
    static rt::Bytes* load(const rt::String& path, rt::Int& width, rt::Int& height);
};

}  // namespace platform
