#pragma once
// The options' settings files as JSON: a record with one key per field, named as the field, and
// the lenient reading of such a record back into an object. Reading only fills what the object
// already has: unknown keys are dropped, and a value that cannot be converted to its field's
// type fails (the caller skips that key and keeps the field as it was).
#include <optional>

#include "AssistModeData.h"
#include "SfxPrioPreset.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace _Options {

class FieldJson {
public:
    // -- values to JSON --
    static rt::Dyn out(bool v) { return rt::Dyn(v); }
    static rt::Dyn out(rt::Int v) { return rt::Dyn(v); }
    static rt::Dyn out(rt::Float v) { return rt::Dyn(v); }
    static rt::Dyn out(const rt::String& v) { return rt::Dyn(v); }
    static rt::Dyn out(const std::optional<rt::Int>& v) { return v ? rt::Dyn(*v) : rt::Dyn(); }
    static rt::Dyn out(rt::DynRecord* v) { return rt::Dyn(v); }
    static rt::Dyn out(rt::Array<SfxPrioPreset*>* v);
    static rt::Dyn out(AssistModeData* v) { return v ? rt::Dyn(write(v)) : rt::Dyn(); }

    // A record of the object's fields, in their declared order.
    template <class T>
    static rt::DynRecord* write(T* object) {
        auto* r = new rt::DynRecord();
        auto visit = [r](const char16_t* name, auto& field) { r->set(rt::String::fromUnits(name), out(field)); };
        object->visitFields(visit);
        return r;
    }

    // -- JSON to values: each throws an rt::Error when the value cannot be converted --
    // Booleans, and numbers (0 is false).
    static bool toBool(const rt::Dyn& v);
    // Integers, and floats truncated toward zero.
    static rt::Int toInt(const rt::Dyn& v);
    static rt::Float toFloat(const rt::Dyn& v);
    // Strings and null.
    static rt::String toString(const rt::Dyn& v);

    // -- applying a value to a field: replace, or merge a record into what the field holds --
    static void assign(bool& f, const rt::Dyn& v) { f = toBool(v); }
    static void assign(rt::Int& f, const rt::Dyn& v) { f = toInt(v); }
    static void assign(rt::Float& f, const rt::Dyn& v) { f = toFloat(v); }
    static void assign(rt::String& f, const rt::Dyn& v) { f = toString(v); }
    static void assign(std::optional<rt::Int>& f, const rt::Dyn& v);
    static void assign(rt::DynRecord*& f, const rt::Dyn& v);
    static void assign(rt::Array<SfxPrioPreset*>*& f, const rt::Dyn& v);
    static void assign(AssistModeData*& f, const rt::Dyn& v);

    // Applies the value to the object's field of that name. False when the object has no such
    // field; throws, leaving the field as it was, when the value cannot be applied.
    template <class T>
    static bool applyKey(T* object, const rt::String& key, const rt::Dyn& value) {
        bool found = false;
        auto visit = [&](const char16_t* name, auto& field) {
            if (found || key != rt::String::fromUnits(name)) return;
            found = true;
            auto updated = field;  // applied to a copy, stored only when it all went through
            assign(updated, value);
            field = updated;
        };
        object->visitFields(visit);
        return found;
    }

    // Merges a record into an object: each key the object has as a field is applied; other keys
    // are dropped. Throws at the first value that cannot be applied (earlier keys stay applied:
    // callers merge into a copy).
    template <class T>
    static void merge(T* object, const rt::DynRecord* source) {
        for (const auto& e : *source) applyKey(object, e.key, e.value);
    }

    // Merges a record into a record: for each key both have, a record merges into a record,
    // an array replaces the target's elements, anything else replaces the value. Keys only the
    // source has are dropped.
    static void mergeRecord(rt::DynRecord* target, const rt::DynRecord* source);
    // A copy of arrays and records all the way down (strings and objects are shared).
    static rt::Dyn deepCopy(const rt::Dyn& v);
};

}  // namespace _Options
