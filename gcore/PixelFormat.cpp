#include "gcore/PixelFormat.h"

namespace gcore {

rt::String pixelFormatName(PixelFormat f) {
    static const char16_t* const NAMES[] = {
        u"ARGB", u"BGRA", u"RGBA", u"RGBA16F", u"RGBA32F", u"GL_UNSIGNED_SHORT_4_4_4_4",
        u"GL_UNSIGNED_SHORT_5_5_5_1", u"GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG",
        u"GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG", u"GL_COMPRESSED_RGB8_ETC1", u"GL_COMPRESSED_RGB8_ETC2",
        u"GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2", u"GL_COMPRESSED_RGBA8_ETC2_EAC",
        u"GL_COMPRESSED_RGBA_ASTC_5x5", u"GL_COMPRESSED_RGBA_ASTC_6x6", u"R8", u"R16F", u"R32F", u"RG8",
        u"RG16F", u"RG32F", u"RGB8", u"RGB16F", u"RGB32F", u"SRGB", u"SRGB_ALPHA", u"RGB10A2", u"RG11B10UF"};
    auto i = static_cast<rt::Int>(f);
    if (i < 0 || i >= static_cast<rt::Int>(sizeof NAMES / sizeof NAMES[0])) return rt::String(u"PixelFormat(") + rt::String::ofInt(i) + u")";
    return rt::String::fromUnits(NAMES[i]);
}

}  // namespace gcore
