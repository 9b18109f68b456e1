#include "gcore/TextSerializer.h"

#include <cmath>

#include "rt/Bytes.h"
#include "rt/Error.h"

namespace gcore {

namespace {

// The byte alphabet of "s" values: base 64 with "%" and ":" in place of "+" and "/", unpadded.
const char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%:";

bool keptInUrl(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

}  // namespace

rt::String TextSerializer::run(const rt::Dyn& value, bool useCache, bool useEnumIndex) {
    auto* s = new TextSerializer();
    s->useCache = useCache;
    s->useEnumIndex = useEnumIndex;
    s->serialize(value);
    return s->toString();
}

rt::String TextSerializer::toString() const { return rt::String::fromUnits(buf->begin(), buf->length()); }

void TextSerializer::add(const char16_t* s) {
    for (; *s; s++) buf->push(*s);
}

void TextSerializer::add(const rt::String& s) {
    for (rt::Int i = 0; i < s.length(); i++) buf->push(s.unitAt(i));
}

void TextSerializer::addInt(rt::Int v) { add(rt::String::ofInt(v)); }

void TextSerializer::serializeString(const rt::String& s) {
    if (rt::Int* known = strings->getPtr(s)) {
        add(u"R");
        addInt(*known);
        return;
    }
    strings->set(s, strings->size());
    rt::Bytes* utf8 = rt::Bytes::ofText(s);
    rt::Int encoded = 0;
    for (rt::Int i = 0; i < utf8->length(); i++) encoded += keptInUrl(utf8->data()[i]) ? 1 : 3;
    add(u"y");
    addInt(encoded);
    add(u":");
    static const char16_t* HEX = u"0123456789ABCDEF";
    for (rt::Int i = 0; i < utf8->length(); i++) {
        unsigned char c = utf8->data()[i];
        if (keptInUrl(c)) {
            buf->push(c);
        } else {
            buf->push(u'%');
            buf->push(HEX[c >> 4]);
            buf->push(HEX[c & 15]);
        }
    }
}

bool TextSerializer::serializeRef(rt::Object* o) {
    if (rt::Int* known = objects->getPtr(o)) {
        add(u"r");
        addInt(*known);
        return true;
    }
    objects->set(o, objectCount++);
    return false;
}

void TextSerializer::serializeFields(rt::DynRecord* r) {
    for (const auto& e : *r) {
        serializeString(e.key);
        serialize(e.value);
    }
    add(u"g");
}

void TextSerializer::serialize(const rt::Dyn& v) {
    if (++depth > MAX_DEPTH) {
        depth = 0;
        throw rt::Error(u"Cannot serialize a value nested this deep");
    }
    switch (v.kind()) {
        case rt::Dyn::Kind::Null: add(u"n"); break;
        case rt::Dyn::Kind::Bool: add(v.asBool() ? u"t" : u"f"); break;
        case rt::Dyn::Kind::Int:
            if (v.asInt() == 0) {
                add(u"z");
            } else {
                add(u"i");
                addInt(v.asInt());
            }
            break;
        case rt::Dyn::Kind::Float: {
            double f = v.asFloat();
            if (std::isnan(f))
                add(u"k");
            else if (std::isinf(f))
                add(f < 0 ? u"m" : u"p");
            else {
                add(u"d");
                add(rt::String::ofFloat(f));
            }
            break;
        }
        case rt::Dyn::Kind::String: serializeString(v.asString()); break;
        case rt::Dyn::Kind::Array: {
            rt::DynArray* a = v.asArray();
            if (useCache && serializeRef(a)) break;
            add(u"a");
            rt::Int nulls = 0;
            for (const rt::Dyn& e : *a) {
                if (e.isNull()) {
                    nulls++;
                    continue;
                }
                if (nulls == 1) add(u"n");
                if (nulls > 1) {
                    add(u"u");
                    addInt(nulls);
                }
                nulls = 0;
                serialize(e);
            }
            if (nulls == 1) add(u"n");
            if (nulls > 1) {
                add(u"u");
                addInt(nulls);
            }
            add(u"h");
            break;
        }
        case rt::Dyn::Kind::Record: {
            rt::DynRecord* r = v.asRecord();
            if (useCache && serializeRef(r)) break;
            if (dynamic_cast<SerialStringMap*>(r)) {
                add(u"b");
                for (const auto& e : *r) {
                    serializeString(e.key);
                    serialize(e.value);
                }
                add(u"h");
            } else {
                add(u"o");
                serializeFields(r);
            }
            break;
        }
        case rt::Dyn::Kind::Object: serializeObject(v.asObject(), v); break;
    }
    depth--;
}

void TextSerializer::serializeObject(rt::Object* o, const rt::Dyn& value) {
    if (auto* e = dynamic_cast<SerialEnum*>(o)) {
        // Enumeration values are never numbered nor written as references.
        add(useEnumIndex ? u"j" : u"w");
        serializeString(e->enumName);
        if (useEnumIndex) {
            add(u":");
            addInt(e->index);
        } else {
            serializeString(e->constructor);
        }
        add(u":");
        addInt(e->args->length());
        for (const rt::Dyn& a : *e->args) serialize(a);
        return;
    }
    if (auto* t = dynamic_cast<SerialTypeName*>(o)) {
        add(t->isEnum ? u"B" : u"A");
        serializeString(t->name);
        return;
    }
    if (useCache && serializeRef(o)) return;
    if (auto* b = dynamic_cast<rt::Bytes*>(o)) {
        rt::Int n = b->length();
        const std::uint8_t* d = b->data();
        add(u"s");
        addInt(n / 3 * 4 + (n % 3 ? n % 3 + 1 : 0));  // unpadded: 2 or 3 characters for a short group
        add(u":");
        for (rt::Int i = 0; i < n; i += 3) {
            rt::UInt chunk = static_cast<rt::UInt>(d[i]) << 16;
            if (i + 1 < n) chunk |= static_cast<rt::UInt>(d[i + 1]) << 8;
            if (i + 2 < n) chunk |= d[i + 2];
            rt::Int chars = i + 2 < n ? 4 : i + 1 < n ? 3 : 2;
            for (rt::Int k = 0; k < chars; k++) buf->push(static_cast<char16_t>(BASE64[(chunk >> (18 - 6 * k)) & 63]));
        }
        return;
    }
    if (auto* m = dynamic_cast<SerialIntMap*>(o)) {
        add(u"q");
        for (const auto& e : *m) {
            add(u":");
            addInt(e.key);
            serialize(e.value);
        }
        add(u"h");
        return;
    }
    if (auto* m = dynamic_cast<SerialObjectMap*>(o)) {
        add(u"M");
        for (const auto& e : *m) {
            serialize(rt::Dyn(e.key));
            serialize(e.value);
        }
        add(u"h");
        return;
    }
    if (auto* d = dynamic_cast<SerialDate*>(o)) {
        add(u"v");
        add(rt::String::ofFloat(d->date.getTime()));
        return;
    }
    if (auto* s = dynamic_cast<SerialObject*>(o)) {
        if (s->serialIsCustom()) {
            add(u"C");
            serializeString(s->serialClassName());
            s->serialWriteCustom(this);
            add(u"g");
            return;
        }
        add(u"c");
        serializeString(s->serialClassName());
        auto* names = new rt::Array<rt::String>();
        auto* values = new rt::Array<rt::Dyn>();
        s->serialGetFields(names, values);
        for (rt::Int i = 0; i < names->length(); i++) {
            serializeString((*names)[i]);
            serialize(values->get(i));
        }
        add(u"g");
        return;
    }
    throw rt::Error(rt::String(u"Cannot serialize ") + value.toString());
}

}  // namespace gcore
