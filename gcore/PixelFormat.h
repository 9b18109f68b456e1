#pragma once
// Pixel formats of CPU pixel blocks and GPU textures. The 4-byte names give the byte order in memory.
#include "rt/Types.h"

namespace gcore {

// Constructor order is the index stored in bit sets and state words.
enum class PixelFormat : rt::Int {
    ARGB,
    BGRA,
    RGBA,
    RGBA16F,
    RGBA32F,
    GL_UNSIGNED_SHORT_4_4_4_4,
    GL_UNSIGNED_SHORT_5_5_5_1,
    GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG,
    GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG,
    GL_COMPRESSED_RGB8_ETC1,
    GL_COMPRESSED_RGB8_ETC2,
    GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2,
    GL_COMPRESSED_RGBA8_ETC2_EAC,
    GL_COMPRESSED_RGBA_ASTC_5x5,
    GL_COMPRESSED_RGBA_ASTC_6x6,
    R8,
    R16F,
    R32F,
    RG8,
    RG16F,
    RG32F,
    RGB8,
    RGB16F,
    RGB32F,
    SRGB,
    SRGB_ALPHA,
    RGB10A2,
    RG11B10UF,
};

}  // namespace gcore
