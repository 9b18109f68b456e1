#include "binser/Convert.h"

#include "binser/PropTypeDesc.h"
#include "binser/Schema.h"
#include "binser/Serializer.h"
#include "rt/Error.h"

namespace binser {

rt::Map<rt::String, rt::Fn<rt::Dyn(rt::Dyn)>>* Convert::convFuns = nullptr;

namespace {

using K = PropTypeDesc::Kind;

rt::Int fieldCount(Schema* s) {
    rt::Int names = s->fieldsNames ? s->fieldsNames->length() : 0;
    rt::Int types = s->fieldsTypes ? s->fieldsTypes->length() : 0;
    if (names != types) throw rt::Error(u"Invalid schema: " + rt::String::ofInt(names) + u" names for " +
                                        rt::String::ofInt(types) + u" types");
    return names;
}

rt::Fn<rt::Dyn(rt::Dyn)> registeredConversion(const rt::String& path) {
    return Convert::convFuns ? Convert::convFuns->get(path) : rt::Fn<rt::Dyn(rt::Dyn)>();
}

}  // namespace

Convert::Convert(const rt::String& className, Schema* current, Schema* stored) {
    rt::Int currentCount = fieldCount(current);
    rt::Int storedCount = fieldCount(stored);
    auto* currentTypes = new rt::Map<rt::String, PropTypeDesc*>();
    for (rt::Int i = 0; i < currentCount; i++) currentTypes->set((*current->fieldsNames)[i], (*current->fieldsTypes)[i]);
    hadCID = !stored->isFinal;
    hasCID = !current->isFinal;

    auto* byName = new rt::Map<rt::String, ConvertField*>();
    for (rt::Int i = 0; i < storedCount; i++) {
        rt::String name = (*stored->fieldsNames)[i];
        auto* f = new ConvertField(className + u"." + name, (*stored->fieldsTypes)[i], currentTypes->get(name));
        if (f->to) {
            if (sameType(f->from, f->to)) {
                f->same = true;
            } else {
                f->conv = registeredConversion(f->path);
                f->defaultValue = getDefault(f->to);
            }
        }
        f->index = read->length();
        read->push(f);
        byName->set(name, f);
    }
    for (rt::Int i = 0; i < currentCount; i++) {
        rt::String name = (*current->fieldsNames)[i];
        ConvertField* f = byName->get(name);
        if (!f) {
            f = new ConvertField(rt::String(), nullptr, (*current->fieldsTypes)[i]);
            f->defaultValue = getDefault(f->to);
        }
        write->push(f);
    }
}

bool Convert::sameType(PropTypeDesc* a, PropTypeDesc* b) {
    if (!a || !b) return a == b;
    if (b->kind == K::PAlias) return sameType(a, b->a);
    if (a->kind == K::PAlias) return sameType(a->a, b);
    bool aInt = a->kind == K::PInt || a->kind == K::PFlags;
    bool bInt = b->kind == K::PInt || b->kind == K::PFlags;
    if (aInt && bInt && (a->kind != b->kind || a->kind == K::PInt)) return true;
    if (a->kind != b->kind) return false;
    switch (a->kind) {
        case K::PMap:
            return sameType(a->a, b->a) && sameType(a->b, b->b);
        case K::PArray:
        case K::PVector:
        case K::PNull:
            return sameType(a->a, b->a);
        case K::PObj: {
            if (!a->fields || !b->fields) return a->fields == b->fields;
            if (a->fields->length() != b->fields->length()) return false;
            for (rt::Int i = 0; i < a->fields->length(); i++) {
                PObjField* f = (*a->fields)[i];
                PObjField* g = (*b->fields)[i];
                if (!f || !g) {
                    if (f != g) return false;
                    continue;
                }
                if (f->name != g->name || f->opt != g->opt || !sameType(f->type, g->type)) return false;
            }
            return true;
        }
        default:
            return a->equals(b);
    }
}

rt::Dyn Convert::getDefault(PropTypeDesc* t) {
    if (!t) return rt::Dyn();
    switch (t->kind) {
        case K::PInt:
        case K::PFlags:
            return rt::Dyn(0);
        case K::PFloat:
            return rt::Dyn(0.0);
        case K::PBool:
            return rt::Dyn(false);
        case K::PInt64:
            return rt::Dyn(static_cast<rt::Object*>(new Int64Value(0)));
        case K::PMap:
            return rt::Dyn(static_cast<rt::Object*>(new ValueMap()));
        case K::PArray:
        case K::PVector:
            return rt::Dyn(new rt::DynArray());
        case K::PAlias:
            return getDefault(t->a);
        default:
            return rt::Dyn();
    }
}

}  // namespace binser
