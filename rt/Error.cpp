#include "rt/Error.h"

namespace rt {

Error::Error(String message) : Error(ErrorKind::Message, message) {}

Error::Error(ErrorKind kind, String message, Object* payload) : kind_(kind), payload_(payload) {
    if (!message.isNull()) message_.assign(message.data(), static_cast<std::size_t>(message.length()));
    utf8_ = message.toStdString();
}

String Error::message() const {
    return String::fromUnits(message_.data(), static_cast<Int>(message_.size()));
}

void throwNull(const char16_t* what) { throw Error(ErrorKind::NullReference, String::fromUnits(what)); }

void throwOutOfRange(Int index, Int length) {
    throw Error(ErrorKind::OutOfRange, String(u"Index ") + String::ofInt(index) + u" out of range 0.." +
                                           String::ofInt(length));
}

}  // namespace rt
