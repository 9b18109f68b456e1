// Fuzz target of the picture readers (pictures come from downloads as well as from the pack):
// the header walk that finds a picture's kind and size, then the decoder of that kind. Both must
// end on any bytes and refuse damage with an rt::Error; sizes are checked before allocating. A
// picture that decodes has the size its header gave, and its buffer holds every pixel (a KTX
// level is handed on compressed): a mismatch stops the run like a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "gcore/PixelFormat.h"
#include "gcore/Pixels.h"
#include "gcore/fs/BytesFileEntry.h"
#include "gcore/res/Image.h"
#include "rt/Bytes.h"
#include "rt/Error.h"
#include "rt/Gc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::Bytes* bytes = rt::Bytes::ofData(data, size);
    // The last byte picks the name, so TGA (found by extension only) is reached too, and whether
    // the pixels are asked for in another layout and upside down.
    std::uint8_t last = size ? data[size - 1] : 0;
    const char16_t* name = (last & 1) ? u"news/pic.tga" : u"news/pic.png";
    auto* img = new gcore::res::Image(new gcore::fs::BytesFileEntry(rt::String::fromUnits(name), bytes));
    try {
        gcore::res::ImageInfo* info = img->getSize();
        // Decoding a header that claims a huge picture only tests the allocator: keep runs fast.
        if (static_cast<std::int64_t>(info->width) * info->height > (1 << 20)) return 0;
        std::optional<gcore::PixelFormat> format;
        if (last & 2) format = gcore::PixelFormat::RGBA;
        std::optional<bool> flipY;
        if (last & 4) flipY = true;
        gcore::Pixels* p = img->getPixels(format, flipY);
        // A KTX level stays compressed, in blocks: only decoded kinds have a byte count per pixel.
        if (info->format == gcore::res::ImageInfo::KTX) return 0;
        std::int64_t need = static_cast<std::int64_t>(p->width) * p->height * p->bytesPerPixel;
        bool sized = p->width == info->width && p->height == info->height;
        if (!sized || !p->bytes || p->offset < 0 || p->bytes->length() - p->offset < need) {
            std::fprintf(stderr, "fuzz: a %dx%d picture (kind %d) decoded as %dx%d in %d bytes\n", info->width,
                         info->height, info->format, p->width, p->height, p->bytes ? p->bytes->length() : -1);
            std::abort();
        }
    } catch (const rt::Error&) {
        // A refused picture is a correct answer.
    }
    return 0;
}
