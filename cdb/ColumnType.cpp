#include "cdb/ColumnType.h"

namespace cdb {

namespace {

// Texts over literals: no allocation, so these are ready before anything runs.
const rt::String KIND_NAMES[ColumnType::KIND_COUNT] = {
    u"Id",     u"String", u"Bool",  u"Int",   u"Float", u"Enum",    u"Ref",       u"Image",   u"List",
    u"Custom", u"Flags",  u"Color", u"Layer", u"File",  u"TilePos", u"TileLayer", u"Dynamic", u"Properties",
};

// One shared value per case: static storage, which the collector scans.
ColumnType* shared[ColumnType::KIND_COUNT] = {};

}  // namespace

ColumnType* ColumnType::of(Kind kind) {
    ColumnType*& slot = shared[kind];
    if (!slot) slot = new ColumnType(kind);
    return slot;
}

ColumnType* ColumnType::makeEnum(rt::Array<rt::String>* values) {
    auto* t = new ColumnType(TEnum);
    t->values = values;
    return t;
}

ColumnType* ColumnType::makeFlags(rt::Array<rt::String>* values) {
    auto* t = new ColumnType(TFlags);
    t->values = values;
    return t;
}

ColumnType* ColumnType::makeRef(const rt::String& sheet) {
    auto* t = new ColumnType(TRef);
    t->name = sheet;
    return t;
}

ColumnType* ColumnType::makeCustom(const rt::String& name) {
    auto* t = new ColumnType(TCustom);
    t->name = name;
    return t;
}

ColumnType* ColumnType::makeLayer(const rt::String& type) {
    auto* t = new ColumnType(TLayer);
    t->name = type;
    return t;
}

rt::String ColumnType::kindName(Kind kind) {
    return KIND_NAMES[kind];
}

ColumnType* ColumnType::ofColumn(const rt::DynRecord* column) {
    rt::Dyn t = column ? column->get(u"type") : rt::Dyn();
    if (t.kind() != rt::Dyn::Kind::Object) return nullptr;
    return dynamic_cast<ColumnType*>(t.asObject());
}

rt::String ColumnType::idColumnOf(rt::DynRecord* sheet) {
    if (rt::DynArray* columns = sheet->get(u"columns").asArray()) {
        for (const rt::Dyn& c : *columns) {
            ColumnType* t = ofColumn(c.asRecord());
            if (t && t->kind == TId) return c.asRecord()->get(u"name").asString();
        }
    }
    return rt::String();
}

}  // namespace cdb
