#include "binser/Codec.h"

namespace binser {

namespace detail {

void wrongValue(const rt::String& expected, const rt::Dyn& v) {
    throw rt::Error(u"Expected " + expected + u", got " + v.toString());
}

EnumValue* enumValueOf(const EnumDecl& decl, const rt::Dyn& v) {
    if (v.isNull()) return nullptr;
    EnumSer* ser = EnumSer::forDecl(decl);
    auto* e = dynamic_cast<EnumValue*>(v.asObject());
    if (!e || e->enumSer != ser) wrongValue(ser->enumName, v);
    return e;
}

void checkEnumArgs(EnumSer* e, rt::Int i, rt::Array<PropTypeDesc*>* types) {
    rt::Array<PropTypeDesc*>* saved = e->argsOf(i);
    bool same = saved->length() == types->length();
    for (rt::Int k = 0; same && k < types->length(); k++) same = (*saved)[k]->equals((*types)[k]);
    if (same) return;
    auto text = [](rt::Array<PropTypeDesc*>* list) {
        rt::String s = u"(";
        for (rt::Int k = 0; k < list->length(); k++) s += (k ? rt::String(u", ") : rt::String(u"")) + (*list)[k]->toString();
        return s + u")";
    };
    throw rt::Error(u"Enumeration " + e->enumName + u" differs from its saved order: constructor " + (*e->constructors)[i] +
                    u" takes " + text(types) + u" here and " + text(saved) + u" in saves");
}

}  // namespace detail

namespace {

using K = PropTypeDesc::Kind;

EnumSer* descriptorSer() {
    static EnumSer* ser = EnumSer::byEnumName(u"binser.PropTypeDesc");
    return ser;
}

}  // namespace

void Codec<PropTypeDesc*>::write(Serializer* s, PropTypeDesc* const& t) {
    if (!t) {
        s->addByte(0);
        return;
    }
    s->addByte(static_cast<rt::Int>(t->kind) + 1);
    switch (t->kind) {
        case K::PSerializable:
        case K::PEnum:
            s->addString(t->name);
            return;
        case K::PMap: {
            Serializer::Nest nest(s);
            write(s, t->a);
            write(s, t->b);
            return;
        }
        case K::PArray:
        case K::PAlias:
        case K::PVector:
        case K::PNull:
        case K::PFlags: {
            Serializer::Nest nest(s);
            write(s, t->a);
            return;
        }
        case K::PObj: {
            if (!t->fields) {
                s->addByte(0);
                return;
            }
            Serializer::Nest nest(s);
            s->addLength(t->fields->length());
            for (PObjField* f : *t->fields) {
                // A field record: an anonymous structure (name, opt, type) of which name and type
                // may be absent.
                if (!f) {
                    s->addByte(0);
                    continue;
                }
                bool hasName = !f->name.isNull();
                bool hasType = f->type != nullptr;
                s->addInt(1 + (hasName ? 1 : 0) + (hasType ? 2 : 0));
                if (hasName) s->addString(f->name);
                s->addBool(f->opt);
                if (hasType) write(s, f->type);
            }
            return;
        }
        default:
            return;
    }
}

void Codec<PropTypeDesc*>::read(Serializer* s, PropTypeDesc*& out) {
    rt::Int b = s->getByte();
    if (b == 0) {
        out = nullptr;
        return;
    }
    if (b > PropTypeDesc::COUNT) throw rt::Error(u"Invalid enum index " + rt::String::ofInt(b));
    auto kind = static_cast<K>(b - 1);
    PropTypeDesc* t = PropTypeDesc::blank(kind);
    switch (kind) {
        case K::PSerializable:
        case K::PEnum:
            t->name = s->getString();
            break;
        case K::PMap: {
            Serializer::Nest nest(s);
            read(s, t->a);
            read(s, t->b);
            break;
        }
        case K::PArray:
        case K::PAlias:
        case K::PVector:
        case K::PNull:
        case K::PFlags: {
            Serializer::Nest nest(s);
            read(s, t->a);
            break;
        }
        case K::PObj: {
            rt::Int n = s->getLength();
            if (n < 0) break;
            Serializer::Nest nest(s);
            t->fields = new rt::Array<PObjField*>();
            for (rt::Int i = 0; i < n; i++) {
                rt::Int m = s->getInt();
                if (m == 0) {
                    t->fields->push(nullptr);
                    continue;
                }
                auto mask = static_cast<rt::UInt>(m) - 1u;
                auto* f = new PObjField();
                if (mask & 1u) f->name = s->getString();
                f->opt = s->getBool();
                if (mask & 2u) read(s, f->type);
                t->fields->push(f);
            }
            break;
        }
        default:
            break;
    }
    out = t;
}

rt::Dyn Codec<PropTypeDesc*>::toValue(PropTypeDesc* const& t) {
    if (!t) return rt::Dyn();
    auto index = static_cast<rt::Int>(t->kind);
    auto* args = new rt::DynArray();
    switch (t->kind) {
        case K::PSerializable:
        case K::PEnum:
            args->push(rt::Dyn(t->name));
            break;
        case K::PMap:
            args->push(toValue(t->a));
            args->push(toValue(t->b));
            break;
        case K::PArray:
        case K::PAlias:
        case K::PVector:
        case K::PNull:
        case K::PFlags:
            args->push(toValue(t->a));
            break;
        case K::PObj: {
            if (!t->fields) {
                args->push(rt::Dyn());
                break;
            }
            auto* records = new rt::DynArray();
            for (PObjField* f : *t->fields) {
                if (!f) {
                    records->push(rt::Dyn());
                    continue;
                }
                auto* r = new rt::DynRecord();
                if (!f->name.isNull()) r->set(u"name", rt::Dyn(f->name));
                r->set(u"opt", rt::Dyn(f->opt));
                if (f->type) r->set(u"type", toValue(f->type));
                records->push(rt::Dyn(r));
            }
            args->push(rt::Dyn(records));
            break;
        }
        default:
            return rt::Dyn(static_cast<rt::Object*>(descriptorSer()->make(index)));
    }
    return rt::Dyn(static_cast<rt::Object*>(descriptorSer()->make(index, args)));
}

void Codec<PropTypeDesc*>::fromValue(const rt::Dyn& d, PropTypeDesc*& out) {
    if (d.isNull()) {
        out = nullptr;
        return;
    }
    auto* e = dynamic_cast<EnumValue*>(d.asObject());
    if (!e || e->enumSer != descriptorSer()) detail::wrongValue(u"binser.PropTypeDesc", d);
    auto kind = static_cast<K>(e->index);
    PropTypeDesc* t = PropTypeDesc::blank(kind);
    rt::DynArray* args = e->params;
    auto arg = [&](rt::Int i) { return args ? args->get(i) : rt::Dyn(); };
    switch (kind) {
        case K::PSerializable:
        case K::PEnum:
            t->name = arg(0).asString();
            break;
        case K::PMap:
            fromValue(arg(0), t->a);
            fromValue(arg(1), t->b);
            break;
        case K::PArray:
        case K::PAlias:
        case K::PVector:
        case K::PNull:
        case K::PFlags:
            fromValue(arg(0), t->a);
            break;
        case K::PObj: {
            rt::DynArray* records = arg(0).asArray();
            if (!records) break;
            t->fields = new rt::Array<PObjField*>();
            for (const rt::Dyn& r : *records) {
                if (r.isNull()) {
                    t->fields->push(nullptr);
                    continue;
                }
                auto* f = new PObjField();
                f->name = r.field(u"name").asString();
                f->opt = r.field(u"opt").isNull() ? false : r.field(u"opt").asBool();
                fromValue(r.field(u"type"), f->type);
                t->fields->push(f);
            }
            break;
        }
        default:
            break;
    }
    out = t;
}

}  // namespace binser
