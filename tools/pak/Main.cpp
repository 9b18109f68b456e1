// The archive packer: turns folders of built content into one packed archive.
//   vv_pak OUT.pak DIR...
// Every file under each folder goes in under its path relative to that folder; a later folder's
// file replaces an earlier one's. The archive is rewritten only when its bytes change, so a build
// that changed nothing leaves res.pak (and everything that depends on it) alone.
#include <cstdio>

#include "gcore/fmt/pak/Writer.h"
#include "rt/Bytes.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Gc.h"

int main(int argc, char** argv) {
    rt::init();
    if (argc < 2) {
        std::fprintf(stderr, "usage: vv_pak OUT.pak DIR...\n");
        return 2;
    }
    try {
        rt::String out = rt::String::fromUtf8(argv[1]);
        auto* w = new gcore::fmt::pak::Writer();
        for (int i = 2; i < argc; i++) {
            rt::String dir = rt::String::fromUtf8(argv[i]);
            if (rt::File::isDirectory(dir)) w->addFolder(dir);  // a folder no tool wrote yet adds nothing
        }
        rt::Bytes* pak = w->build();
        if (rt::File::exists(out) && rt::File::getBytes(out)->equals(pak)) return 0;
        rt::File::saveBytes(out, pak);
        std::printf("vv_pak: wrote %s (%d bytes)\n", argv[1], pak->length());
        return 0;
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "vv_pak: %s\n", e.what());
        return 1;
    }
}
