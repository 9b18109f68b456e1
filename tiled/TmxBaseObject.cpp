#include "tiled/TmxBaseObject.h"

bool tiled::TmxBaseObject::hasProperty(const rt::String& name) const { return properties->exists(name); }

rt::String tiled::TmxBaseObject::getString(const rt::String& name) const { return properties->get(name); }

bool tiled::TmxBaseObject::getBool(const rt::String& name, bool def) const {
    if (!properties->exists(name)) return def;
    rt::String v = properties->get(name);
    if (v.isNull()) return false;
    return v.toLowerCase() == rt::String(u"true") || v == rt::String(u"1");
}

rt::Int tiled::TmxBaseObject::getInt(const rt::String& name, rt::Int def) const {
    if (!properties->exists(name)) return def;
    rt::String v = properties->get(name);
    return v.isNull() ? 0 : v.parseInt().value_or(0);
}

double tiled::TmxBaseObject::getFloat(const rt::String& name, double def) const {
    if (!properties->exists(name)) return def;
    rt::String v = properties->get(name);
    return v.isNull() ? rt::String(u"").parseFloat() : v.parseFloat();
}
