#include "platform/Screenshot.h"

#include <png.h>

#include "rt/Bytes.h"
#include "rt/Error.h"

namespace platform {

void Screenshot::save(const rt::String& path, const rt::Bytes* rgba, rt::Int width, rt::Int height) {
    if (!rgba || rgba->length() != width * height * 4) throw rt::Error(u"Screenshot: pixel buffer of the wrong size");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.utf8(), 0, rgba->data(), width * 4, nullptr)) {
        rt::String why = rt::String::fromUtf8(image.message);
        png_image_free(&image);
        throw rt::Error(rt::String(u"Cannot write screenshot '") + path + u"': " + why);
    }
}

rt::Bytes* Screenshot::load(const rt::String& path, rt::Int& width, rt::Int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.utf8()))
        throw rt::Error(rt::String(u"Cannot read PNG '") + path + u"': " + rt::String::fromUtf8(image.message));
    image.format = PNG_FORMAT_RGBA;
    width = static_cast<rt::Int>(image.width);
    height = static_cast<rt::Int>(image.height);
    rt::Bytes* out = rt::Bytes::alloc(width * height * 4);
    if (!png_image_finish_read(&image, nullptr, out->data(), width * 4, nullptr)) {
        rt::String why = rt::String::fromUtf8(image.message);
        png_image_free(&image);
        throw rt::Error(rt::String(u"Cannot read PNG '") + path + u"': " + why);
    }
    return out;
}

}  // namespace platform
