#include "mobile/Res.h"

#include "cdb/MultifileLoadSave.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/fmt/pak/FileSystem.h"
#include "gcore/res/Loader.h"
#include "rt/File.h"

namespace mobile {

void Res::initPak(const rt::String& file) {
    auto* fs = new gcore::fmt::pak::FileSystem();
    fs->loadPak(file + u".pak");
    // A gap ends the sequence: res2.pak without res1.pak is never opened.
    for (rt::Int n = 1;; n++) {
        rt::String next = file + rt::String::ofInt(n) + u".pak";
        if (!rt::File::exists(next)) break;
        fs->loadPak(next);
    }
    gcore::Res::set_loader(new gcore::res::Loader(fs));
    // The game database reads its files through the current loader from now on.
    cdb::MultifileLoadSave::fileReader = [](rt::String path) -> rt::Bytes* {
        gcore::res::Loader* loader = gcore::Res::get_loader();
        if (!loader->exists(path)) return nullptr;
        const rt::Bytes* b = loader->load(path)->entry->getBytes();
        return b->sub(0, b->length());  // a copy: the archive's cache stays untouched
    };
}

}  // namespace mobile
