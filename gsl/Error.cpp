#include "gsl/Error.h"

namespace gsl {

void Error::t(const rt::String& msg, Position* pos) {
    throw rt::Error(rt::ErrorKind::Value, msg, new Error(msg, pos));
}

Error* Error::of(const rt::Error& e) {
    return e.kind() == rt::ErrorKind::Value ? dynamic_cast<Error*>(e.payload()) : nullptr;
}

rt::String Error::toString() const {
    rt::String where = pos ? pos->file + u":" + rt::String::ofInt(pos->min) + u"-" + rt::String::ofInt(pos->max)
                           : rt::String(u"null");
    return rt::String(u"Error(") + msg + u")@" + where;
}

}  // namespace gsl
