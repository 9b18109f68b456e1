// Fuzz target: packed archives as outside input. Any archive either is refused with an error
// or yields entries whose every read stays inside the archive.
#include "Driver.h"
#include "gcore/fmt/pak/FileSystem.h"
#include "gcore/fmt/pak/Writer.h"
#include "rt/BytesInput.h"
#include "rt/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto* fs = new gcore::fmt::pak::FileSystem();
        fs->readCacheSize = 64;
        fs->addPak(new rt::BytesInput(rt::Bytes::ofData(data, size)));
        fs->addPak(new rt::BytesInput(rt::Bytes::ofData(data, size)));  // overlaying itself
        for (const auto& e : *fs->dict) {
            gcore::fs::FileEntry* f = e.value;
            try {
                f->getSign();
                f->getBytes();
                f->open();
                f->readByte();
                f->skip(1);
                f->close();
                f->open();
                f->close();
                f->get_path();
            } catch (const rt::Error&) {
            }
        }
    } catch (const rt::Error&) {
    }
    return 0;
}

std::vector<std::vector<uint8_t>> fuzzSeeds() {
    std::vector<std::vector<uint8_t>> seeds;
    for (bool doubles : {false, true}) {
        auto* w = new gcore::fmt::pak::Writer();
        w->doublePositions = doubles;
        w->addFile(u"data.cdb", rt::Bytes::ofText(u"{\"sheets\":[]}"));
        w->addFile(u"atlas/ui.atlas", rt::Bytes::ofText(u"ui.png\nsize: 4,4\n"));
        w->addFile(u"atlas/deep/er/file.txt", rt::Bytes::ofText(u"x"));
        w->addDirectory(u"empty");
        rt::Bytes* b = w->build();
        seeds.emplace_back(b->data(), b->data() + b->length());
    }
    return seeds;
}
