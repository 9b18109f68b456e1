#include "_Options/FieldJson.h"

#include <cmath>

#include "rt/Error.h"
#include "rt/Num.h"

namespace _Options {

namespace {

[[noreturn]] void cannot(const rt::Dyn& v, const char16_t* type) {
    throw rt::Error(u"Cannot read " + rt::Dyn::kindName(v.kind()) + u" as " + rt::String::fromUnits(type));
}

}  // namespace

rt::Dyn FieldJson::out(rt::Array<SfxPrioPreset*>* v) {
    if (!v) return rt::Dyn();
    auto* a = new rt::DynArray();
    for (SfxPrioPreset* p : *v) a->push(p ? rt::Dyn(write(p)) : rt::Dyn());
    return rt::Dyn(a);
}

bool FieldJson::toBool(const rt::Dyn& v) {
    switch (v.kind()) {
        case rt::Dyn::Kind::Bool: return v.asBool();
        case rt::Dyn::Kind::Int: return v.asInt() != 0;
        case rt::Dyn::Kind::Float: return v.asFloat() != 0 && !std::isnan(v.asFloat());
        default: cannot(v, u"a boolean");
    }
}

rt::Int FieldJson::toInt(const rt::Dyn& v) {
    switch (v.kind()) {
        case rt::Dyn::Kind::Int: return v.asInt();
        case rt::Dyn::Kind::Float: return rt::toInt(v.asFloat());
        default: cannot(v, u"an integer");
    }
}

rt::Float FieldJson::toFloat(const rt::Dyn& v) {
    if (!v.isNumber()) cannot(v, u"a number");
    return v.asFloat();
}

rt::String FieldJson::toString(const rt::Dyn& v) {
    if (v.kind() != rt::Dyn::Kind::String && !v.isNull()) cannot(v, u"a string");
    return v.asString();
}

void FieldJson::assign(std::optional<rt::Int>& f, const rt::Dyn& v) {
    if (v.isNull())
        f.reset();
    else
        f = toInt(v);
}

void FieldJson::assign(rt::DynRecord*& f, const rt::Dyn& v) {
    switch (v.kind()) {
        case rt::Dyn::Kind::Null: f = nullptr; return;
        case rt::Dyn::Kind::Record:
            if (f) {
                rt::DynRecord* merged = deepCopy(rt::Dyn(f)).asRecord();
                mergeRecord(merged, v.asRecord());
                f = merged;
            } else {
                f = v.asRecord();
            }
            return;
        case rt::Dyn::Kind::Array:
            if (v.asArray()->isEmpty()) return;
            cannot(v, u"a record");
        default: cannot(v, u"a record");
    }
}

void FieldJson::assign(rt::Array<SfxPrioPreset*>*& f, const rt::Dyn& v) {
    if (v.kind() != rt::Dyn::Kind::Array) cannot(v, u"a list of presets");
    rt::DynArray* given = v.asArray();
    if (given->isEmpty()) return;
    if (given->first().kind() != rt::Dyn::Kind::Record || !f) cannot(v, u"a list of presets");
    // Element by element into the presets there are; entries past the end are dropped.
    auto* merged = new rt::Array<SfxPrioPreset*>();
    for (SfxPrioPreset* p : *f) merged->push(p ? new SfxPrioPreset(*p) : nullptr);
    for (rt::Int i = 0; i < given->length() && i < merged->length(); i++) {
        rt::Dyn e = (*given)[i];
        if (e.kind() != rt::Dyn::Kind::Record || !(*merged)[i]) cannot(e, u"a preset");
        merge((*merged)[i], e.asRecord());
    }
    f = merged;
}

void FieldJson::assign(AssistModeData*& f, const rt::Dyn& v) {
    if (v.isNull()) {
        f = nullptr;
        return;
    }
    if (v.kind() != rt::Dyn::Kind::Record) cannot(v, u"an assisted mode");
    auto* merged = f ? new AssistModeData(*f) : new AssistModeData();
    merge(merged, v.asRecord());
    f = merged;
}

void FieldJson::mergeRecord(rt::DynRecord* target, const rt::DynRecord* source) {
    for (const auto& e : *source) {
        if (!target->exists(e.key)) continue;
        rt::Dyn current = target->get(e.key);
        switch (e.value.kind()) {
            case rt::Dyn::Kind::Record:
                if (current.kind() == rt::Dyn::Kind::Record) mergeRecord(current.asRecord(), e.value.asRecord());
                break;
            case rt::Dyn::Kind::Array: target->set(e.key, deepCopy(e.value)); break;
            default: target->set(e.key, e.value); break;
        }
    }
}

rt::Dyn FieldJson::deepCopy(const rt::Dyn& v) {
    switch (v.kind()) {
        case rt::Dyn::Kind::Array: {
            auto* a = new rt::DynArray();
            for (const rt::Dyn& e : *v.asArray()) a->push(deepCopy(e));
            return rt::Dyn(a);
        }
        case rt::Dyn::Kind::Record: {
            auto* r = new rt::DynRecord();
            for (const auto& e : *v.asRecord()) r->set(e.key, deepCopy(e.value));
            return rt::Dyn(r);
        }
        default: return v;
    }
}

}  // namespace _Options
