// Fuzz target: pictures as outside input (news downloads). Header walks must end on any bytes,
// sizes must be checked before allocating, and decoders must refuse rather than crash.
#include "../tests/gcore/ImageFixtures.h"
#include "Driver.h"
#include "gcore/Pixels.h"
#include "gcore/fs/BytesFileEntry.h"
#include "gcore/res/Image.h"
#include "rt/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::Bytes* bytes = rt::Bytes::ofData(data, size);
    // The last byte picks the name, so TGA (found by extension only) is reached too.
    const char16_t* name = (size && data[size - 1] & 1) ? u"news/pic.tga" : u"news/pic.png";
    auto* img = new gcore::res::Image(new gcore::fs::BytesFileEntry(rt::String::fromUnits(name), bytes));
    try {
        gcore::res::ImageInfo* info = img->getSize();
        // Decoding a header that claims a huge picture only tests the allocator: keep runs fast.
        if (static_cast<int64_t>(info->width) * info->height <= (1 << 20)) img->getPixels();
    } catch (const rt::Error&) {
    }
    return 0;
}

std::vector<std::vector<uint8_t>> fuzzSeeds() {
    using namespace vvtest;
    std::vector<std::vector<uint8_t>> seeds;
    for (rt::Bytes* b : {makePNG(5, 3), pngWithChunkBeforeIHDR(3, 3), makeJPEG(16, 8), makeJPEG(8, 8, true), makeGIF(),
                         makeTGA(3, 2, 0), makeTGA(2, 2, 2), makeKTX({})}) {
        std::vector<uint8_t> v(b->data(), b->data() + b->length());
        if (b->length() > 17 && b->data()[2] == 2 && b->data()[0] == 0) v.push_back(1);  // TGA: odd last byte
        seeds.push_back(v);
    }
    KtxSpec levels;
    levels.levels = 3;
    rt::Bytes* k = makeKTX(levels);
    seeds.emplace_back(k->data(), k->data() + k->length());
    return seeds;
}
