#pragma once
// A dynamic value: what a JSON file, a data sheet cell or a script argument holds when its
// type is only known at run time. Null, Bool, Int, Float, String, Array (of Dyn), Record (an
// insertion-ordered String -> Dyn map) or Object. Two words plus a kind tag and trivially
// copyable, so it sits in collected arrays and objects, which the collector scans
// conservatively. Arrays, records and objects are held by reference: copying a Dyn shares them.
//
// A null reference (a null String, array, record or object) is the Null value, so the
// accessors of the reference kinds give it back as null; the value kinds (Bool, Int, Float)
// have no null and refuse it.
#include <cstddef>
#include <cstdint>

#include "rt/Map.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace rt {

class Dyn;
using DynArray = Array<Dyn>;
using DynRecord = Map<String, Dyn>;

// A value whose type is known only at run time.
class Dyn {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int, Float, String, Array, Record, Object };

    // -- making --
    Dyn() : f(0) {}  // Null
    Dyn(std::nullptr_t) : f(0) {}
    Dyn(bool v) : k(Kind::Bool), b(v) {}
    Dyn(rt::Int v) : k(Kind::Int), i(v) {}
    Dyn(rt::Float v) : k(Kind::Float), f(v) {}
    Dyn(const rt::String& v);
    template <std::size_t N>
    Dyn(const char16_t (&literal)[N]) : Dyn(rt::String(literal)) {}
    Dyn(DynArray* v);
    Dyn(DynRecord* v);
    // An array of Dyn or a record passed as a plain Object keeps its own kind.
    Dyn(rt::Object* v);
    Dyn(const char*) = delete;  // would silently become a Bool
    static Dyn array();   // a new empty array
    static Dyn record();  // a new empty record

    // -- kind --
    Kind kind() const { return k; }
    bool isNull() const { return k == Kind::Null; }
    bool isNumber() const { return k == Kind::Int || k == Kind::Float; }
    static rt::String kindName(Kind kind);

    // -- typed access: a value of another kind throws an rt::Error naming both kinds --
    bool asBool() const;
    rt::Int asInt() const;
    rt::Float asFloat() const;  // an Int is a number too
    rt::String asString() const;
    DynArray* asArray() const;
    DynRecord* asRecord() const;
    rt::Object* asObject() const;

    // -- record fields --
    // The field's value, Null when the record has no such field (or the value is Null).
    Dyn field(const rt::String& name) const;
    bool hasField(const rt::String& name) const;
    // Adds the field at the end, or replaces its value where it already is.
    void setField(const rt::String& name, const Dyn& value) const;

    // -- comparing and showing --
    // Numbers compare by value (Int 1 equals Float 1.0), strings by their text, arrays,
    // records and objects by identity.
    friend bool operator==(const Dyn& a, const Dyn& b);
    // The one rule that turns any value into text: "null", "true", "3", "0.5", strings as
    // they are, "[a,b]" for arrays, "{a: 1, b: x}" for records, and what the object printer
    // gives for objects. A container met again inside itself shows as "...".
    rt::String toString() const;
    // The text of an Object value: "[object]" until a layer that knows the object classes
    // installs its own printer. Set once at start-up.
    using ObjectPrinter = rt::String (*)(rt::Object*);
    static void setObjectPrinter(ObjectPrinter printer);

private:
    [[noreturn]] void wrongKind(Kind expected) const;

    Kind k = Kind::Null;
    union {
        bool b;
        rt::Int i;
        rt::Float f;
        rt::String s;
        DynArray* a;
        DynRecord* r;
        rt::Object* o;
    };
};

}  // namespace rt
