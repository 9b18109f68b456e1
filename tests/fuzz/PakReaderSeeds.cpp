// Writes the archive reader's seed corpus: small archives with nested and empty directories and
// an empty file, with 32-bit and with 64-bit file positions.
#include "SeedFiles.h"
#include "gcore/fmt/pak/Writer.h"
#include "rt/Gc.h"

int main(int argc, char** argv) {
    std::string dir = fuzzseeds::corpusDir(argc, argv);
    rt::init();
    for (bool doubles : {false, true}) {
        auto* w = new gcore::fmt::pak::Writer();
        w->doublePositions = doubles;
        w->addFile(u"data.cdb", rt::Bytes::ofText(u"{\"sheets\":[]}"));
        w->addFile(u"atlas/ui.atlas", rt::Bytes::ofText(u"ui.png\nsize: 4,4\n"));
        w->addFile(u"atlas/deep/er/file.txt", rt::Bytes::ofText(u"x"));
        w->addFile(u"atlas/none.bin", rt::Bytes::alloc(0));
        w->addDirectory(u"empty");
        fuzzseeds::writeSeed(dir, doubles ? "doubles.pak" : "ints.pak", w->build());
    }
    return 0;
}
