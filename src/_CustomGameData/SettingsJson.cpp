#include "_CustomGameData/SettingsJson.h"

#include <cmath>

#include "rt/Error.h"
#include "rt/Num.h"

namespace _CustomGameData {

rt::Dyn SettingsJson::out(CustomGameData::ForcedItem* v) {
    if (!v) return rt::Dyn();
    auto* r = new rt::DynRecord();
    r->set(u"forgeLevel", rt::Dyn(v->forgeLevel));
    r->set(u"id", rt::Dyn(v->id));
    return rt::Dyn(r);
}

bool SettingsJson::toBool(const rt::Dyn& v) {
    switch (v.kind()) {
        case rt::Dyn::Kind::Bool: return v.asBool();
        case rt::Dyn::Kind::Int: return v.asInt() != 0;
        case rt::Dyn::Kind::Float: return v.asFloat() != 0 && !std::isnan(v.asFloat());
        default: cannot(v, u"a boolean");
    }
}

rt::Int SettingsJson::toInt(const rt::Dyn& v) {
    switch (v.kind()) {
        case rt::Dyn::Kind::Int: return v.asInt();
        case rt::Dyn::Kind::Float: return rt::toInt(v.asFloat());
        default: cannot(v, u"an integer");
    }
}

rt::Float SettingsJson::toFloat(const rt::Dyn& v) {
    if (!v.isNumber()) cannot(v, u"a number");
    return v.asFloat();
}

rt::String SettingsJson::toString(const rt::Dyn& v) {
    if (v.kind() != rt::Dyn::Kind::String && !v.isNull()) cannot(v, u"a string");
    return v.asString();
}

void SettingsJson::assign(CustomGameData::ForcedItem*& f, const rt::Dyn& v) {
    if (v.isNull()) {
        f = nullptr;
        return;
    }
    if (v.kind() != rt::Dyn::Kind::Record) cannot(v, u"a forced item");
    auto* item = new CustomGameData::ForcedItem();
    rt::DynRecord* r = v.asRecord();
    if (r->exists(u"forgeLevel")) assign(item->forgeLevel, r->get(u"forgeLevel"));
    if (r->exists(u"id")) assign(item->id, r->get(u"id"));
    f = item;
}

void SettingsJson::cannot(const rt::Dyn& v, const char16_t* type) {
    throw rt::Error(u"Cannot read " + rt::Dyn::kindName(v.kind()) + u" as " + rt::String::fromUnits(type));
}

}  // namespace _CustomGameData
