#pragma once
// Reading and setting a saved field by its name, with values in the form the type-driven reader
// gives them (numbers, strings, objects, EnumValue, arrays, records): for tools, debugging and
// data-driven code that names fields in text. Built on the class's one list of saved fields.
#include <cstddef>

#include "binser/Codec.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/String.h"

namespace binser {

class Serializable;

class FieldAccess {
public:
    // The saved field's value; fails when the class saves no field of that name.
    static rt::Dyn get(Serializable* obj, const rt::String& name);
    // Sets the saved field from a value of the matching form; fails like get.
    static void set(Serializable* obj, const rt::String& name, const rt::Dyn& value);
    static bool has(Serializable* obj, const rt::String& name);
    // The saved fields' names in saving order, base classes first.
    static rt::Array<rt::String>* names(Serializable* obj);

    // The visitor: the class's field list calls this once per field.
    template <std::size_t N, class T>
    void operator()(const char16_t (&field)[N], T& f, FieldFlags = {}) {
        if (listed) {
            listed->push(rt::String(field));
            return;
        }
        if (found || !(target == rt::String(field))) return;
        found = true;
        if (setting) Codec<T>::fromValue(value, f);
        else value = Codec<T>::toValue(f);
    }

private:
    rt::String target;
    rt::Dyn value;
    bool setting = false;
    bool found = false;
    rt::Array<rt::String>* listed = nullptr;
};

}  // namespace binser
