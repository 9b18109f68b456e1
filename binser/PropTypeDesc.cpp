#include "binser/PropTypeDesc.h"

#include "rt/Error.h"

namespace binser {

namespace {

constexpr const char16_t* KIND_NAMES[PropTypeDesc::COUNT] = {
    u"PInt",   u"PFloat", u"PBool",  u"PString",  u"PBytes",   u"PSerializable", u"PEnum",  u"PMap",   u"PArray",
    u"PObj",   u"PAlias", u"PVector", u"PNull",   u"PUnknown", u"PDynamic",      u"PInt64", u"PFlags", u"PStruct",
};

bool takesParameters(PropTypeDesc::Kind k) {
    using K = PropTypeDesc::Kind;
    switch (k) {
        case K::PSerializable: case K::PEnum: case K::PMap: case K::PArray: case K::PObj: case K::PAlias:
        case K::PVector: case K::PNull: case K::PFlags:
            return true;
        default:
            return false;
    }
}

PropTypeDesc* make(PropTypeDesc::Kind k) {
    auto* t = new PropTypeDesc();
    t->kind = k;
    return t;
}

PropTypeDesc* wrap(PropTypeDesc::Kind k, PropTypeDesc* inner) {
    PropTypeDesc* t = make(k);
    t->a = inner;
    return t;
}

// Recursive descent over the text form; positions count code units.
class Parser {
public:
    explicit Parser(const rt::String& text) : s(text) {}

    PropTypeDesc* parseAll() {
        PropTypeDesc* t = type();
        skipSpaces();
        if (pos != s.length()) fail();
        return t;
    }

private:
    PropTypeDesc* type() {
        rt::String word = identifier();
        for (int k = 0; k < PropTypeDesc::COUNT; k++) {
            if (word != rt::String::fromUnits(KIND_NAMES[k])) continue;
            auto kind = static_cast<PropTypeDesc::Kind>(k);
            using K = PropTypeDesc::Kind;
            if (!takesParameters(kind)) return PropTypeDesc::constant(kind);
            expect(u'(');
            PropTypeDesc* t = nullptr;
            switch (kind) {
                case K::PSerializable: t = PropTypeDesc::PSerializable(identifier()); break;
                case K::PEnum: t = PropTypeDesc::PEnum(identifier()); break;
                case K::PMap: {
                    PropTypeDesc* key = type();
                    expect(u',');
                    t = PropTypeDesc::PMap(key, type());
                    break;
                }
                case K::PObj: t = PropTypeDesc::PObj(fieldList()); break;
                default: t = wrap(kind, type()); break;
            }
            expect(u')');
            return t;
        }
        fail();
    }

    rt::Array<PObjField*>* fieldList() {
        auto* fields = new rt::Array<PObjField*>();
        expect(u'[');
        skipSpaces();
        if (peek() == u']') {
            pos++;
            return fields;
        }
        for (;;) {
            skipSpaces();
            bool opt = false;
            if (peek() == u'?') {
                opt = true;
                pos++;
            }
            rt::String name = identifier();
            expect(u':');
            fields->push(new PObjField(name, type(), opt));
            skipSpaces();
            if (peek() == u']') {
                pos++;
                return fields;
            }
            expect(u',');
        }
    }

    rt::String identifier() {
        skipSpaces();
        rt::Int start = pos;
        while (pos < s.length()) {
            char16_t c = s.unitAt(pos);
            bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                      c == u'.';
            if (!ok) break;
            pos++;
        }
        if (pos == start) fail();
        return s.substring(start, pos);
    }

    void expect(char16_t c) {
        skipSpaces();
        if (peek() != c) fail();
        pos++;
    }
    char16_t peek() const { return pos < s.length() ? s.unitAt(pos) : u'\0'; }
    void skipSpaces() {
        while (pos < s.length() && s.unitAt(pos) == u' ') pos++;
    }
    [[noreturn]] void fail() const {
        throw rt::Error(u"Invalid type text at " + rt::String::ofInt(pos) + u": " + s);
    }

    rt::String s;
    rt::Int pos = 0;
};

}  // namespace

PropTypeDesc* PropTypeDesc::PInt() { return constant(Kind::PInt); }
PropTypeDesc* PropTypeDesc::PFloat() { return constant(Kind::PFloat); }
PropTypeDesc* PropTypeDesc::PBool() { return constant(Kind::PBool); }
PropTypeDesc* PropTypeDesc::PString() { return constant(Kind::PString); }
PropTypeDesc* PropTypeDesc::PBytes() { return constant(Kind::PBytes); }

PropTypeDesc* PropTypeDesc::PSerializable(rt::String className) {
    PropTypeDesc* t = make(Kind::PSerializable);
    t->name = className;
    return t;
}

PropTypeDesc* PropTypeDesc::PEnum(rt::String enumName) {
    PropTypeDesc* t = make(Kind::PEnum);
    t->name = enumName;
    return t;
}

PropTypeDesc* PropTypeDesc::PMap(PropTypeDesc* key, PropTypeDesc* value) {
    PropTypeDesc* t = make(Kind::PMap);
    t->a = key;
    t->b = value;
    return t;
}

PropTypeDesc* PropTypeDesc::PArray(PropTypeDesc* element) { return wrap(Kind::PArray, element); }

PropTypeDesc* PropTypeDesc::PObj(rt::Array<PObjField*>* fields) {
    PropTypeDesc* t = make(Kind::PObj);
    t->fields = fields;
    return t;
}

PropTypeDesc* PropTypeDesc::PAlias(PropTypeDesc* type) { return wrap(Kind::PAlias, type); }
PropTypeDesc* PropTypeDesc::PVector(PropTypeDesc* element) { return wrap(Kind::PVector, element); }
PropTypeDesc* PropTypeDesc::PNull(PropTypeDesc* type) { return wrap(Kind::PNull, type); }
PropTypeDesc* PropTypeDesc::PUnknown() { return constant(Kind::PUnknown); }
PropTypeDesc* PropTypeDesc::PDynamic() { return constant(Kind::PDynamic); }
PropTypeDesc* PropTypeDesc::PInt64() { return constant(Kind::PInt64); }
PropTypeDesc* PropTypeDesc::PFlags(PropTypeDesc* enumType) { return wrap(Kind::PFlags, enumType); }
PropTypeDesc* PropTypeDesc::PStruct() { return constant(Kind::PStruct); }

PropTypeDesc* PropTypeDesc::constant(Kind kind) {
    // Static storage: the collector scans it, so the shared values live as long as the program.
    static PropTypeDesc* shared[COUNT] = {};
    if (takesParameters(kind)) return nullptr;
    PropTypeDesc*& slot = shared[static_cast<int>(kind)];
    if (!slot) slot = make(kind);
    return slot;
}

PropTypeDesc* PropTypeDesc::blank(Kind kind) { return takesParameters(kind) ? make(kind) : constant(kind); }

PropTypeDesc* PropTypeDesc::parse(const rt::String& text) { return Parser(text).parseAll(); }

rt::String PropTypeDesc::kindName(Kind kind) { return rt::String::fromUnits(KIND_NAMES[static_cast<int>(kind)]); }

bool PropTypeDesc::equals(const PropTypeDesc* o) const {
    if (this == o) return true;
    if (!o || kind != o->kind || name != o->name) return false;
    auto same = [](const PropTypeDesc* x, const PropTypeDesc* y) { return x == y || (x && x->equals(y)); };
    if (!same(a, o->a) || !same(b, o->b)) return false;
    if (!fields || !o->fields) return fields == o->fields;
    if (fields->length() != o->fields->length()) return false;
    for (rt::Int i = 0; i < fields->length(); i++) {
        PObjField* f = (*fields)[i];
        PObjField* g = (*o->fields)[i];
        if (f == g) continue;
        if (!f || !g || f->name != g->name || f->opt != g->opt || !same(f->type, g->type)) return false;
    }
    return true;
}

rt::String PropTypeDesc::toString() const {
    auto text = [](const PropTypeDesc* t) { return t ? t->toString() : rt::String(u"null"); };
    rt::String head = kindName(kind);
    switch (kind) {
        case Kind::PSerializable:
        case Kind::PEnum:
            return head + u"(" + name + u")";
        case Kind::PMap:
            return head + u"(" + text(a) + u", " + text(b) + u")";
        case Kind::PObj: {
            if (!fields) return head + u"(null)";
            rt::String s = head + u"([";
            for (rt::Int i = 0; i < fields->length(); i++) {
                PObjField* f = (*fields)[i];
                if (i > 0) s += u", ";
                if (!f) {
                    s += u"null";
                    continue;
                }
                s += (f->opt ? rt::String(u"?") : rt::String(u"")) + f->name + u":" + text(f->type);
            }
            return s + u"])";
        }
        case Kind::PArray:
        case Kind::PAlias:
        case Kind::PVector:
        case Kind::PNull:
        case Kind::PFlags:
            return head + u"(" + text(a) + u")";
        default:
            return head;
    }
}

}  // namespace binser
