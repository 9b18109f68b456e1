#include "gsl/Globals.h"

namespace gsl {

rt::Int Globals::allocID(rt::String name) {
    if (!MAP) {
        MAP = new rt::Map<rt::String, rt::Int>();
        ALL = new rt::Array<rt::String>();
    }
    if (rt::Int* id = MAP->getPtr(name)) return *id;
    rt::Int id = ALL->length();
    ALL->push(name);
    MAP->set(name, id);
    return id;
}

}  // namespace gsl
