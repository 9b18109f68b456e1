#include "gcore/Res.h"

#include "gcore/res/Any.h"
#include "gcore/res/Loader.h"
#include "rt/Error.h"

namespace gcore {

res::Any* Res::load(const rt::String& path) { return get_loader()->load(path); }

res::Loader* Res::get_loader() {
    if (!res::Loader::currentInstance)
        throw rt::Error(u"Resource loader not initialized: call to gcore.Res.initXXX() required");
    return res::Loader::currentInstance;
}

res::Loader* Res::set_loader(res::Loader* loader) {
    res::Loader::currentInstance = loader;
    return loader;
}

}  // namespace gcore
