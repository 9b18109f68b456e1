#include "gcore/fs/NotFound.h"

namespace gcore::fs {

rt::String NotFound::toString() const { return rt::String(u"Resource file not found '") + path + u"'"; }

void NotFound::raise(const rt::String& path) {
    auto* nf = new NotFound(path);
    throw rt::Error(rt::ErrorKind::Value, nf->toString(), nf);
}

NotFound* NotFound::of(const rt::Error& e) {
    return e.kind() == rt::ErrorKind::Value ? dynamic_cast<NotFound*>(e.payload()) : nullptr;
}

}  // namespace gcore::fs
