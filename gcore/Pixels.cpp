#include "gcore/Pixels.h"

namespace gcore {

Pixels::Pixels(rt::Int width, rt::Int height, rt::Bytes* bytes, PixelFormat format, rt::Int offset)
    : bytes(bytes), width(width), height(height), offset(offset), bytesPerPixel(getBytesPerPixel(format)),
      innerFormat(format) {}

Pixels* Pixels::alloc(rt::Int width, rt::Int height, PixelFormat format) {
    return new Pixels(width, height, rt::Bytes::alloc(width * height * getBytesPerPixel(format)), format);
}

rt::Int Pixels::getBytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::ARGB:
        case PixelFormat::BGRA:
        case PixelFormat::RGBA:
        case PixelFormat::R32F:
        case PixelFormat::RG16F:
        case PixelFormat::SRGB:
        case PixelFormat::SRGB_ALPHA:
        case PixelFormat::RGB10A2:
        case PixelFormat::RG11B10UF:
            return 4;
        case PixelFormat::RGBA16F:
        case PixelFormat::RG32F:
            return 8;
        case PixelFormat::RGBA32F:
            return 16;
        case PixelFormat::GL_UNSIGNED_SHORT_4_4_4_4:
        case PixelFormat::GL_UNSIGNED_SHORT_5_5_5_1:
        case PixelFormat::R16F:
        case PixelFormat::RG8:
            return 2;
        case PixelFormat::RGB8:
            return 3;
        case PixelFormat::RGB16F:
            return 6;
        case PixelFormat::RGB32F:
            return 12;
        case PixelFormat::GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG:
        case PixelFormat::GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG:
        case PixelFormat::GL_COMPRESSED_RGB8_ETC1:
        case PixelFormat::GL_COMPRESSED_RGB8_ETC2:
        case PixelFormat::GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2:
        case PixelFormat::GL_COMPRESSED_RGBA8_ETC2_EAC:
        case PixelFormat::GL_COMPRESSED_RGBA_ASTC_5x5:
        case PixelFormat::GL_COMPRESSED_RGBA_ASTC_6x6:
        case PixelFormat::R8:
            return 1;
    }
    return 0;
}

}  // namespace gcore
