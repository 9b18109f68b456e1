// Writes the picture readers' seed corpus: one small valid picture of every kind the readers
// know (PNG, also with a chunk before its header; baseline and progressive JPEG; GIF; TGA stored
// both ways up; KTX with one and with three levels), each ending in the byte that makes the
// target read it under the right name.
#include "SeedFiles.h"
#include "gcore/ImageFixtures.h"
#include "rt/Gc.h"

namespace {

// The target reads a file whose last byte is odd as .tga, else as .png: one extra byte tells.
rt::Bytes* named(rt::Bytes* b, bool tga) {
    std::vector<uint8_t> v = vvtest::toVec(b);
    if (v.empty() || (v.back() & 1) != (tga ? 1 : 0)) v.push_back(tga ? 1 : 0);
    return vvtest::toBytes(v);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = fuzzseeds::corpusDir(argc, argv);
    rt::init();
    using namespace vvtest;
    KtxSpec levels;
    levels.levels = 3;
    struct Seed {
        const char* name;
        rt::Bytes* bytes;
        bool tga;
    };
    for (const Seed& s : {Seed{"plain.png", makePNG(5, 3), false}, Seed{"chunk_first.png", pngWithChunkBeforeIHDR(3, 3), false},
                          Seed{"baseline.jpg", makeJPEG(16, 8), false}, Seed{"progressive.jpg", makeJPEG(8, 8, true), false},
                          Seed{"frame.gif", makeGIF(), false}, Seed{"bottom_up.tga", makeTGA(3, 2, 0), true},
                          Seed{"top_down.tga", makeTGA(2, 2, 2), true}, Seed{"one_level.ktx", makeKTX({}), false},
                          Seed{"three_levels.ktx", makeKTX(levels), false}})
        fuzzseeds::writeSeed(dir, s.name, named(s.bytes, s.tga));
    return 0;
}
