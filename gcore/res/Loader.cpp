#include "gcore/res/Loader.h"

#include "gcore/res/Any.h"

namespace gcore::res {

Loader* Loader::currentInstance = nullptr;

Loader::Loader(gcore::fs::FileSystem* fs) : fs(fs) { cache = new rt::Map<rt::String, Resource*>(); }

bool Loader::exists(const rt::String& path) { return fs->exists(path); }

Any* Loader::load(const rt::String& path) { return new Any(this, fs->get(path)); }

void Loader::cleanCache() { cache = new rt::Map<rt::String, Resource*>(); }

void Loader::reinterpreted(const rt::String& path, Resource* found, const char16_t* kind) {
    throw rt::Error(path + u" has been reintrepreted from " + found->className() + u" to " + rt::String::fromUnits(kind));
}

}  // namespace gcore::res
