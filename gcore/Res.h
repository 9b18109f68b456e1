#pragma once
// Static access to the current resource loader, installed once at start-up over the packed
// archives.
#include "rt/String.h"

namespace gcore::res {
class Any;
class Loader;
}  // namespace gcore::res

namespace gcore {

class Res {
public:
    // Both fail with the initialisation message while no loader is installed.
    static gcore::res::Any* load(const rt::String& path);
    static gcore::res::Loader* get_loader();
    // Makes the loader the current one and returns it.
    static gcore::res::Loader* set_loader(gcore::res::Loader* loader);
};

}  // namespace gcore
