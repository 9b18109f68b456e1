#include "gcore/TextUnserializer.h"

#include <cmath>

#include "rt/Bytes.h"
#include "rt/Error.h"

namespace gcore {

struct TextUnserializer::EnumDecl : public rt::Object {
    rt::Array<rt::String>* constructors = nullptr;
    rt::Fn<rt::Dyn(rt::Int, rt::Array<rt::Dyn>*)> make;
};

namespace {

rt::Map<rt::String, rt::Fn<rt::Object*()>>* classes() {
    static auto* m = new rt::Map<rt::String, rt::Fn<rt::Object*()>>();  // static data is a collector root
    return m;
}

template <class D>
rt::Map<rt::String, D*>* enums() {
    static auto* m = new rt::Map<rt::String, D*>();
    return m;
}

rt::Int base64Code(rt::Int c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '%') return 62;
    if (c == ':') return 63;
    return -1;
}

rt::Int hexValue(rt::Int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX sequences back to bytes, "+" to a space, then the bytes as UTF-8.
rt::String urlDecode(const rt::String& s) {
    auto* bytes = new rt::Array<std::uint8_t>();
    for (rt::Int i = 0; i < s.length(); i++) {
        rt::Int c = s.unitAt(i);
        if (c == '%' && i + 2 < s.length() && hexValue(s.unitAt(i + 1)) >= 0 && hexValue(s.unitAt(i + 2)) >= 0) {
            bytes->push(static_cast<std::uint8_t>(hexValue(s.unitAt(i + 1)) << 4 | hexValue(s.unitAt(i + 2))));
            i += 2;
        } else if (c == '+') {
            bytes->push(' ');
        } else if (c < 0x80) {
            bytes->push(static_cast<std::uint8_t>(c));
        } else {
            rt::Bytes* u = rt::Bytes::ofText(rt::String::fromUnits(s.data() + i, 1));
            for (rt::Int k = 0; k < u->length(); k++) bytes->push(u->data()[k]);
        }
    }
    return rt::Bytes::ofData(bytes->begin(), static_cast<std::size_t>(bytes->length()))->toText();
}

}  // namespace

rt::Dyn TextUnserializer::run(const rt::String& text) { return (new TextUnserializer(text))->unserialize(); }

void TextUnserializer::registerClass(const rt::String& name, rt::Fn<rt::Object*()> makeBlank) {
    classes()->set(name, makeBlank);
}

void TextUnserializer::registerEnum(const rt::String& name, rt::Array<rt::String>* constructors,
                                    rt::Fn<rt::Dyn(rt::Int, rt::Array<rt::Dyn>*)> make) {
    auto* d = new EnumDecl();
    d->constructors = constructors;
    d->make = make;
    enums<EnumDecl>()->set(name, d);
}

rt::Int TextUnserializer::readDigits() {
    rt::Int k = 0;
    bool neg = false;
    rt::Int start = pos;
    if (get(pos) == '-') {
        neg = true;
        pos++;
    }
    for (;;) {
        rt::Int c = get(pos);
        if (c < '0' || c > '9') break;
        k = k * 10 + (c - '0');
        pos++;
    }
    if (neg) k = -k;
    (void)start;
    return k;
}

rt::Float TextUnserializer::readFloat() {
    rt::Int p1 = pos;
    for (;;) {
        rt::Int c = get(pos);
        if ((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E')
            pos++;
        else
            break;
    }
    return buf.substring(p1, pos).parseFloat();
}

void TextUnserializer::invalidChar(rt::Int at) {
    throw rt::Error(rt::String(u"Invalid char ") + buf.charAt(at) + u" at position " + rt::String::ofInt(at));
}

rt::Dyn TextUnserializer::unserialize() {
    // Texts come from files: a run of opening letters must not exhaust the stack.
    if (++depth > MAX_DEPTH) throw rt::Error(u"Invalid object");
    rt::Dyn v = unserializeValue();
    depth--;
    return v;
}

rt::String TextUnserializer::readStringValue() {
    rt::Dyn k = unserialize();
    if (k.kind() != rt::Dyn::Kind::String) throw rt::Error(u"Invalid object key");
    return k.asString();
}

void TextUnserializer::unserializeObject(rt::DynRecord* o) {
    for (;;) {
        if (pos >= buf.length()) throw rt::Error(u"Invalid object");
        if (get(pos) == 'g') break;
        rt::String k = readStringValue();
        o->set(k, unserialize());
    }
    pos++;
}

void TextUnserializer::unserializeInstance(rt::Object*, SerialObject* s) {
    for (;;) {
        if (pos >= buf.length()) throw rt::Error(u"Invalid object");
        if (get(pos) == 'g') break;
        rt::String k = readStringValue();
        s->serialSetField(k, unserialize());
    }
    pos++;
}

rt::Dyn TextUnserializer::unserializeEnum(const rt::String& name, rt::Int index) {
    EnumDecl* d = enums<EnumDecl>()->get(name);
    if (get(pos++) != ':') throw rt::Error(u"Invalid enum format");
    rt::Int nargs = readDigits();
    if (nargs < 0 || nargs > buf.length() - pos) throw rt::Error(u"Invalid enum format");
    auto* args = new rt::Array<rt::Dyn>();
    for (rt::Int i = 0; i < nargs; i++) args->push(unserialize());
    if (d->make) return d->make(index, args);
    return rt::Dyn(static_cast<rt::Object*>(new SerialEnum(name, index, (*d->constructors)[index], args)));
}

rt::Bytes* TextUnserializer::readBytes(rt::Int len) {
    if (len < 0 || len > buf.length() - pos || (len & 3) == 1) throw rt::Error(u"Invalid bytes length");
    rt::Int rest = len & 3;
    rt::Int size = (len >> 2) * 3 + (rest >= 2 ? rest - 1 : 0);
    rt::Bytes* b = rt::Bytes::alloc(size);
    rt::Int out = 0;
    rt::UInt acc = 0;
    rt::Int bits = 0;
    for (rt::Int i = 0; i < len; i++) {
        rt::Int c = base64Code(get(pos + i));
        if (c < 0) throw rt::Error(u"Invalid bytes length");
        acc = acc << 6 | static_cast<rt::UInt>(c);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            if (out < size) b->data()[out++] = static_cast<std::uint8_t>(acc >> bits);
        }
    }
    pos += len;
    return b;
}

rt::Dyn TextUnserializer::unserializeValue() {
    rt::Int at = pos;
    rt::Int c = get(pos++);
    switch (c) {
        case 'n': return rt::Dyn();
        case 't': return rt::Dyn(true);
        case 'f': return rt::Dyn(false);
        case 'z': return rt::Dyn(0);
        case 'i': return rt::Dyn(readDigits());
        case 'd': return rt::Dyn(readFloat());
        case 'k': return rt::Dyn(std::nan(""));
        case 'm': return rt::Dyn(-HUGE_VAL);
        case 'p': return rt::Dyn(HUGE_VAL);
        case 'y': {
            rt::Int len = readDigits();
            if (get(pos++) != ':' || len < 0 || len > buf.length() - pos) throw rt::Error(u"Invalid string length");
            rt::String s = urlDecode(buf.substr(pos, len));
            pos += len;
            scache->push(s);
            return rt::Dyn(s);
        }
        case 'R': {
            rt::Int n = readDigits();
            if (n < 0 || n >= scache->length()) throw rt::Error(u"Invalid string reference");
            return rt::Dyn((*scache)[n]);
        }
        case 'a': {
            auto* a = new rt::DynArray();
            cache->push(rt::Dyn(a));
            for (;;) {
                rt::Int ch = get(pos);
                if (ch == 'h') {
                    pos++;
                    break;
                }
                if (pos >= buf.length()) throw rt::Error(u"Invalid object");
                if (ch == 'u') {
                    pos++;
                    rt::Int n = readDigits();
                    if (n < 0 || n > buf.length()) throw rt::Error(u"Invalid object");
                    a->resize(a->length() + n);
                } else {
                    a->push(unserialize());
                }
            }
            return rt::Dyn(a);
        }
        case 'o': {
            auto* o = new rt::DynRecord();
            cache->push(rt::Dyn(o));
            unserializeObject(o);
            return rt::Dyn(o);
        }
        case 'r': {
            rt::Int n = readDigits();
            if (n < 0 || n >= cache->length()) throw rt::Error(u"Invalid reference");
            return (*cache)[n];
        }
        case 'c':
        case 'C': {
            rt::String name = readStringValue();
            rt::Fn<rt::Object*()> make = classes()->get(name);
            if (!make) throw rt::Error(rt::String(u"Class not found ") + name);
            rt::Object* o = make();
            auto* s = dynamic_cast<SerialObject*>(o);
            if (!s) throw rt::Error(rt::String(u"Class not found ") + name);
            cache->push(rt::Dyn(o));
            if (c == 'c') {
                unserializeInstance(o, s);
            } else {
                s->serialReadCustom(this);
                if (get(pos++) != 'g') throw rt::Error(u"Invalid custom data");
            }
            return rt::Dyn(o);
        }
        case 'w': {
            rt::String name = readStringValue();
            EnumDecl* d = enums<EnumDecl>()->get(name);
            if (!d) throw rt::Error(rt::String(u"Enum not found ") + name);
            rt::String tag = readStringValue();
            rt::Int index = d->constructors->indexOf(tag);
            if (index < 0) throw rt::Error(rt::String(u"Unknown enum index ") + name + u"@" + tag);
            return unserializeEnum(name, index);
        }
        case 'j': {
            rt::String name = readStringValue();
            EnumDecl* d = enums<EnumDecl>()->get(name);
            if (!d) throw rt::Error(rt::String(u"Enum not found ") + name);
            pos++;  // ':'
            rt::Int index = readDigits();
            if (index < 0 || index >= d->constructors->length())
                throw rt::Error(rt::String(u"Unknown enum index ") + name + u"@" + rt::String::ofInt(index));
            return unserializeEnum(name, index);
        }
        case 'l': {
            auto* l = new rt::DynArray();
            cache->push(rt::Dyn(l));
            while (get(pos) != 'h') {
                if (pos >= buf.length()) throw rt::Error(u"Invalid object");
                l->push(unserialize());
            }
            pos++;
            return rt::Dyn(l);
        }
        case 'b': {
            auto* h = new SerialStringMap();
            cache->push(rt::Dyn(static_cast<rt::Object*>(h)));
            while (get(pos) != 'h') {
                if (pos >= buf.length()) throw rt::Error(u"Invalid object");
                rt::String k = readStringValue();
                h->set(k, unserialize());
            }
            pos++;
            return rt::Dyn(static_cast<rt::Object*>(h));
        }
        case 'q': {
            auto* h = new SerialIntMap();
            cache->push(rt::Dyn(static_cast<rt::Object*>(h)));
            rt::Int ch = get(pos++);
            while (ch == ':') {
                rt::Int k = readDigits();
                h->set(k, unserialize());
                ch = get(pos++);
            }
            if (ch != 'h') throw rt::Error(u"Invalid IntMap format");
            return rt::Dyn(static_cast<rt::Object*>(h));
        }
        case 'M': {
            auto* h = new SerialObjectMap();
            cache->push(rt::Dyn(static_cast<rt::Object*>(h)));
            while (get(pos) != 'h') {
                if (pos >= buf.length()) throw rt::Error(u"Invalid object");
                rt::Dyn k = unserialize();
                rt::Object* key = k.kind() == rt::Dyn::Kind::Object ? k.asObject()
                                  : k.kind() == rt::Dyn::Kind::Array ? static_cast<rt::Object*>(k.asArray())
                                  : k.kind() == rt::Dyn::Kind::Record ? static_cast<rt::Object*>(k.asRecord())
                                                                     : nullptr;
                if (!key) throw rt::Error(u"Invalid object key");
                h->set(key, unserialize());
            }
            pos++;
            return rt::Dyn(static_cast<rt::Object*>(h));
        }
        case 'v': {
            rt::Date d;
            // Older texts hold "YYYY-MM-DD hh:mm:ss", newer ones the time in milliseconds.
            if (get(pos) >= '0' && get(pos) <= '9' && get(pos + 4) == '-') {
                d = rt::Date::fromString(buf.substr(pos, 19));
                pos += 19;
            } else {
                d = rt::Date::fromTime(readFloat());
            }
            auto* box = new SerialDate(d);
            cache->push(rt::Dyn(static_cast<rt::Object*>(box)));
            return rt::Dyn(static_cast<rt::Object*>(box));
        }
        case 's': {
            rt::Int len = readDigits();
            if (get(pos++) != ':') throw rt::Error(u"Invalid bytes length");
            rt::Bytes* b = readBytes(len);
            cache->push(rt::Dyn(static_cast<rt::Object*>(b)));
            return rt::Dyn(static_cast<rt::Object*>(b));
        }
        case 'x': {
            rt::Dyn raised = unserialize();
            throw rt::Error(rt::ErrorKind::Value, raised.toString());
        }
        case 'A':
        case 'B': {
            rt::String name = readStringValue();
            bool isEnum = c == 'B';
            if (isEnum ? !enums<EnumDecl>()->exists(name) : !classes()->exists(name))
                throw rt::Error((isEnum ? rt::String(u"Enum not found ") : rt::String(u"Class not found ")) + name);
            return rt::Dyn(static_cast<rt::Object*>(new SerialTypeName(isEnum, name)));
        }
        default: invalidChar(at);
    }
}

}  // namespace gcore
