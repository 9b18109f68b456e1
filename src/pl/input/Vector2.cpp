#include "pl/input/Vector2.h"

namespace pl::input {

void Vector2::serialGetFields(rt::Array<rt::String>* names, rt::Array<rt::Dyn>* values) {
    names->push(u"x"), values->push(rt::Dyn(x));
    names->push(u"y"), values->push(rt::Dyn(y));
}

void Vector2::serialSetField(const rt::String& name, const rt::Dyn& value) {
    if (name == u"x") x = value.asFloat();
    if (name == u"y") y = value.asFloat();
}

}  // namespace pl::input
