#include "platform/UserDefaults.h"

#include <cstdio>

#include "mobile/FS.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Json.h"
#include "rt/Num.h"

namespace platform {

namespace {

rt::String filePath;
rt::DynRecord* values = nullptr;

rt::Dyn lookup(rt::DynRecord* r, const rt::String& key) {
    if (key.isNull()) rt::throwNull(u"Null key");
    return r->get(key);
}

}  // namespace

rt::String UserDefaults::path() {
    if (filePath.isNull()) filePath = mobile::FS::getDocumentPath() + u"/preferences.json";
    return filePath;
}

void UserDefaults::useFile(const rt::String& p) {
    filePath = p;
    values = nullptr;
}

rt::DynRecord* UserDefaults::store() {
    if (values) return values;
    values = new rt::DynRecord();
    rt::String p = path();
    if (!rt::File::exists(p)) return values;
    try {
        rt::Dyn d = rt::Json::parse(rt::File::getText(p));
        if (d.kind() == rt::Dyn::Kind::Record) values = d.asRecord();
    } catch (const rt::Error& e) {
        // A damaged preferences file costs the stored counters, never the start of the game.
        std::fprintf(stderr, "preferences: %s unreadable (%s), starting empty\n", p.utf8(), e.what());
    }
    return values;
}

rt::Int UserDefaults::readInt(const rt::String& key, rt::Int def) {
    rt::Dyn v = lookup(store(), key);
    switch (v.kind()) {
        case rt::Dyn::Kind::Int: return v.asInt();
        case rt::Dyn::Kind::Float: return rt::toInt(v.asFloat());
        case rt::Dyn::Kind::Bool: return v.asBool() ? 1 : 0;
        default: return def;
    }
}

bool UserDefaults::readBool(const rt::String& key, bool def) {
    rt::Dyn v = lookup(store(), key);
    switch (v.kind()) {
        case rt::Dyn::Kind::Bool: return v.asBool();
        case rt::Dyn::Kind::Int: return v.asInt() != 0;
        case rt::Dyn::Kind::Float: return v.asFloat() != 0;
        default: return def;
    }
}

rt::Float UserDefaults::readFloat(const rt::String& key, rt::Float def) {
    rt::Dyn v = lookup(store(), key);
    switch (v.kind()) {
        case rt::Dyn::Kind::Int:
        case rt::Dyn::Kind::Float: return v.asFloat();
        case rt::Dyn::Kind::Bool: return v.asBool() ? 1 : 0;
        default: return def;
    }
}

void UserDefaults::save(const rt::String& key, const rt::Dyn& value) {
    if (key.isNull()) rt::throwNull(u"Null key");
    store()->set(key, value);
    rt::File::saveText(path(), rt::Json::stringify(rt::Dyn(store()), u"\t"));
}

void UserDefaults::saveInt(const rt::String& key, rt::Int value) { save(key, rt::Dyn(value)); }

void UserDefaults::saveBool(const rt::String& key, bool value) { save(key, rt::Dyn(value)); }

void UserDefaults::saveFloat(const rt::String& key, rt::Float value) { save(key, rt::Dyn(value)); }

}  // namespace platform
