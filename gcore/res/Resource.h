#pragma once
// Base of every typed resource (image, sound, font, atlas, raw file): it holds the entry of its
// file and decodes lazily in its own operations. Resources are made by the loader
// (gcore::res::Loader::loadCache), one object per path for the whole run.
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gcore::fs {
class FileEntry;
}

namespace gcore::res {

class Resource : public rt::Object {
public:
    explicit Resource(gcore::fs::FileEntry* entry) : entry(entry) {}

    // The class name as the type registry prints it ("gcore.res.Image").
    static constexpr const char16_t* NAME = u"gcore.res.Resource";
    virtual rt::String className() const { return rt::String::fromUnits(NAME); }
    // The file's path.
    virtual rt::String toString();
    // Asks to be called back when the file changes; registers nothing while LIVE_UPDATE is off.
    void watch(rt::Fn<void()> onChanged);

    // Live reloading of changed files; off in this program.
    static bool LIVE_UPDATE;

    gcore::fs::FileEntry* entry = nullptr;
};

}  // namespace gcore::res
