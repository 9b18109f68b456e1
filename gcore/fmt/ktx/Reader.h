#pragma once
// Reads KTX 1.1 containers: GPU-compressed (ETC1, ETC2, PVRTC, ASTC) or 16-bit textures with
// their mip levels, uploaded as they are. The file's endianness field sets the byte order.
#include <optional>

#include "gcore/PixelFormat.h"
#include "rt/Input.h"

namespace gcore::fmt::ktx {

class Data;

// Width, height and depth from a KTX header.
struct HeaderSize {
    rt::Int width = 0;
    rt::Int height = 0;
    rt::Int depth = 0;
};

class Reader : public rt::Object {
public:
    explicit Reader(rt::Input* input) : i(input) {}

    // The whole texture; fails with "Invalid header" or one of the "[KTX] ..." messages.
    Data* read();
    // The size, or nothing when the input is not KTX.
    std::optional<HeaderSize> readHeader();
    static PixelFormat getPixelFormat(rt::Int glType, rt::Int glInternalFormat);

    static const std::uint8_t IDENTIFIER[12];

    rt::Input* i = nullptr;

private:
    bool checkIdentifier();
};

}  // namespace gcore::fmt::ktx
