#include "binser/EnumSer.h"

#include "binser/PropTypeDesc.h"
#include "binser/Serializer.h"
#include "rt/Error.h"
#include "rt/Map.h"

namespace binser {

namespace {

rt::Array<EnumSer*>* allSers = nullptr;
rt::Map<const EnumDecl*, EnumSer*>* checkedDecls = nullptr;

// Splits at the commas that are not inside brackets, trimming spaces.
rt::Array<rt::String>* splitTop(const rt::String& s) {
    auto* parts = new rt::Array<rt::String>();
    rt::Int depth = 0, start = 0;
    for (rt::Int i = 0; i <= s.length(); i++) {
        char16_t c = i < s.length() ? s.unitAt(i) : u',';
        if (c == u'(' || c == u'[') depth++;
        if (c == u')' || c == u']') depth--;
        if (c == u',' && depth == 0) {
            rt::String part = s.substring(start, i).trim();
            if (part.length() > 0) parts->push(part);
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

rt::String EnumValue::constructorName() const { return enumSer->constructors->get(index); }

rt::String EnumValue::toString() const {
    rt::String s = constructorName();
    if (!params) return s;
    s += u"(";
    for (rt::Int i = 0; i < params->length(); i++) s += (i ? rt::String(u", ") : rt::String(u"")) + (*params)[i].toString();
    return s + u")";
}

bool EnumValue::equals(const EnumValue* o) const {
    if (this == o) return true;
    if (!o || enumSer != o->enumSer || index != o->index) return false;
    if (!params || !o->params) return params == o->params;
    if (params->length() != o->params->length()) return false;
    for (rt::Int i = 0; i < params->length(); i++)
        if (!((*params)[i] == (*o->params)[i])) return false;
    return true;
}

rt::Array<EnumSer*>* EnumSer::all() {
    if (!allSers) {
        auto* list = new rt::Array<EnumSer*>();
        for (int i = 0; i < ROW_COUNT; i++) list->push(fromRow(ROWS[i]));
        allSers = list;
    }
    return allSers;
}

EnumSer* EnumSer::fromRow(const Row& row) {
    auto* e = new EnumSer();
    e->enumName = rt::String::fromUnits(row.enumName);
    e->className = classNameOf(e->enumName);
    rt::Array<rt::String>* items = splitTop(rt::String::fromUnits(row.constructors));
    for (const rt::String& item : *items) {
        auto* args = new rt::Array<PropTypeDesc*>();
        rt::Int open = item.indexOf(u"(");
        if (open < 0) {
            e->constructors->push(item);
        } else {
            e->constructors->push(item.substring(0, open));
            rt::String inside = item.substring(open + 1, item.length() - 1);
            for (const rt::String& t : *splitTop(inside)) args->push(PropTypeDesc::parse(t));
        }
        e->params->push(args);
        e->constants->push(nullptr);
    }
    return e;
}

EnumSer* EnumSer::byClassName(const rt::String& name) {
    for (EnumSer* e : *all())
        if (e->className == name) return e;
    return nullptr;
}

EnumSer* EnumSer::byEnumName(const rt::String& name) {
    for (EnumSer* e : *all())
        if (e->enumName == name) return e;
    return nullptr;
}

rt::String EnumSer::classNameOf(const rt::String& enumName) {
    rt::String joined = enumName.replace(u".", u"_");
    if (joined.length() == 0) return rt::String(u"binser.enumSer.");
    return u"binser.enumSer." + joined.substring(0, 1).toUpperCase() + joined.substring(1);
}

bool EnumSer::isSkipSerialize(const rt::String& enumName) {
    // The enumerations annotated "skipSerialize": their values are never meant to be saved.
    return enumName == u"ItemAffixesScheme";
}

EnumSer* EnumSer::forDecl(const EnumDecl& decl) {
    if (!checkedDecls) checkedDecls = new rt::Map<const EnumDecl*, EnumSer*>();
    if (EnumSer* known = checkedDecls->get(&decl)) return known;
    rt::String name = rt::String::fromUnits(decl.name);
    EnumSer* e = byEnumName(name);
    if (!e) throw rt::Error(u"No enum unserializer found for " + name);
    for (rt::Int i = 0; i < decl.count || i < e->count(); i++) {
        rt::String here = i < decl.count ? rt::String::fromUnits(decl.constructors[i]) : rt::String(u"nothing");
        rt::String saved = i < e->count() ? (*e->constructors)[i] : rt::String(u"nothing");
        if (here != saved)
            throw rt::Error(u"Enumeration " + name + u" differs from its saved order: constructor " +
                            rt::String::ofInt(i) + u" is " + here + u" here and " + saved + u" in saves");
    }
    checkedDecls->set(&decl, e);
    return e;
}

EnumValue* EnumSer::make(rt::Int index, rt::DynArray* args) {
    if (index < 0 || index >= count()) throw rt::Error(u"Invalid enum index " + rt::String::ofInt(index + 1));
    if ((*params)[index]->isEmpty()) {
        EnumValue* shared = (*constants)[index];
        if (!shared) {
            shared = new EnumValue();
            shared->enumSer = this;
            shared->index = index;
            (*constants)[index] = shared;
        }
        return shared;
    }
    auto* v = new EnumValue();
    v->enumSer = this;
    v->index = index;
    v->params = args ? args : new rt::DynArray();
    return v;
}

void EnumSer::doSerialize(Serializer* ser, const rt::Dyn& value) {
    if (value.isNull()) {
        ser->addByte(0);
        return;
    }
    auto* v = dynamic_cast<EnumValue*>(value.asObject());
    if (!v || v->enumSer != this) throw rt::Error(u"Not a value of " + enumName + u": " + value.toString());
    ser->addByte(v->index + 1);
    rt::Array<PropTypeDesc*>* args = (*params)[v->index];
    if (args->isEmpty()) return;
    Serializer::Nest nest(ser);
    for (rt::Int i = 0; i < args->length(); i++) ser->writeValue(v->params ? v->params->get(i) : rt::Dyn(), (*args)[i]);
}

rt::Dyn EnumSer::doUnserialize(Serializer* ser) {
    rt::Int b = ser->getByte();
    if (b == 0) return rt::Dyn();
    if (b > count()) throw rt::Error(u"Invalid enum index " + rt::String::ofInt(b));
    rt::Array<PropTypeDesc*>* args = (*params)[b - 1];
    if (args->isEmpty()) return rt::Dyn(make(b - 1));
    Serializer::Nest nest(ser);
    auto* values = new rt::DynArray();
    for (PropTypeDesc* t : *args) values->push(ser->readValue(t));
    return rt::Dyn(make(b - 1, values));
}

}  // namespace binser
