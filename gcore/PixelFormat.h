#pragma once
// Pixel formats of CPU pixel buffers and GPU textures, in their fixed constructor order. The
// 4-byte names give the byte order in memory: ARGB stores A, R, G, B. Compressed formats are
// handed to the GPU as they are. The GL_ names carry a trailing "_": the GL headers define the
// same names as macros, and the GL driver includes both.
#include "rt/String.h"
#include "rt/Types.h"

namespace gcore {

enum class PixelFormat : rt::Int {
    ARGB,
    BGRA,
    RGBA,
    RGBA16F,
    RGBA32F,
    GL_UNSIGNED_SHORT_4_4_4_4_,
    GL_UNSIGNED_SHORT_5_5_5_1_,
    GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG_,
    GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG_,
    GL_COMPRESSED_RGB8_ETC1_,
    GL_COMPRESSED_RGB8_ETC2_,
    GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2_,
    GL_COMPRESSED_RGBA8_ETC2_EAC_,
    GL_COMPRESSED_RGBA_ASTC_5x5_,
    GL_COMPRESSED_RGBA_ASTC_6x6_,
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

// The constructor's name ("BGRA"), as errors print it.
rt::String pixelFormatName(PixelFormat f);

}  // namespace gcore
