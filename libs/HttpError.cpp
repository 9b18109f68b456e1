#include "libs/HttpError.h"

namespace libs {

rt::String HttpError::toString() const { return kindName(kind) + u"(" + text + u")"; }

rt::String HttpError::kindName(Kind k) {
    switch (k) {
    case Kind::NetworkError: return u"NetworkError";
    case Kind::InternalError: return u"InternalError";
    case Kind::ServerError: return u"ServerError";
    case Kind::ProtocolError: return u"ProtocolError";
    case Kind::Goto: return u"Goto";
    }
    return u"?";
}

}  // namespace libs
