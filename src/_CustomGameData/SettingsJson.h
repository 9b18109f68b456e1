#pragma once
// The custom-game settings files as JSON: one key per saved field, named as the field, and the
// lenient reading of such a record back into the settings. A value is converted to its field's
// type when it can be (a number for a number, 0 being false for a flag; lists element by
// element; a forced item from a record); otherwise applying it fails and the field keeps what it
// had. The object's class instantiates `write` and `applyKey`, where its field list is visible.
#include "CustomGameData.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace _CustomGameData {

class SettingsJson {
public:
    // -- values to JSON --
    static rt::Dyn out(bool v) { return rt::Dyn(v); }
    static rt::Dyn out(rt::Int v) { return rt::Dyn(v); }
    static rt::Dyn out(rt::Float v) { return rt::Dyn(v); }
    static rt::Dyn out(const rt::String& v) { return rt::Dyn(v); }
    static rt::Dyn out(CustomGameData::ForcedItem* v);
    template <class T>
    static rt::Dyn out(rt::Array<T>* v) {
        if (!v) return rt::Dyn();
        auto* a = new rt::DynArray();
        for (const T& e : *v) a->push(out(e));
        return rt::Dyn(a);
    }

    // A record of the object's saved fields, in their saving order.
    template <class T>
    static rt::DynRecord* write(T* object) {
        auto* r = new rt::DynRecord();
        auto visit = [r](const char16_t* name, auto& field) { r->set(rt::String::fromUnits(name), out(field)); };
        object->visitFields(visit);
        return r;
    }

    // -- JSON to values: each throws an rt::Error when the value cannot be converted --
    static bool toBool(const rt::Dyn& v);
    // Integers, and floats truncated toward zero.
    static rt::Int toInt(const rt::Dyn& v);
    static rt::Float toFloat(const rt::Dyn& v);
    // Strings and null.
    static rt::String toString(const rt::Dyn& v);

    static void assign(bool& f, const rt::Dyn& v) { f = toBool(v); }
    static void assign(rt::Int& f, const rt::Dyn& v) { f = toInt(v); }
    static void assign(rt::Float& f, const rt::Dyn& v) { f = toFloat(v); }
    static void assign(rt::String& f, const rt::Dyn& v) { f = toString(v); }
    // Null, or a record whose "forgeLevel" and "id" are applied over a new item's.
    static void assign(CustomGameData::ForcedItem*& f, const rt::Dyn& v);
    // Null, or an array whose every element converts; one that does not fails the whole list.
    template <class T>
    static void assign(rt::Array<T>*& f, const rt::Dyn& v) {
        if (v.isNull()) {
            f = nullptr;
            return;
        }
        if (v.kind() != rt::Dyn::Kind::Array) cannot(v, u"a list");
        auto* a = new rt::Array<T>();
        for (const rt::Dyn& e : *v.asArray()) {
            T converted{};
            assign(converted, e);
            a->push(converted);
        }
        f = a;
    }

    // Applies the value to the field of that name. False when the object has no such field;
    // throws, leaving the field as it was, when the value cannot be applied.
    template <class T>
    static bool applyKey(T* object, const rt::String& key, const rt::Dyn& value) {
        bool found = false;
        auto visit = [&](const char16_t* name, auto& field) {
            if (found || key != rt::String::fromUnits(name)) return;
            found = true;
            auto updated = field;  // stored only when the whole value went through
            assign(updated, value);
            field = updated;
        };
        object->visitFields(visit);
        return found;
    }

private:
    [[noreturn]] static void cannot(const rt::Dyn& v, const char16_t* type);
};

}  // namespace _CustomGameData
