#include "rt/Dyn.h"

#include <type_traits>

#include "rt/Error.h"

namespace rt {

static_assert(std::is_trivially_copyable_v<Dyn>, "Dyn lives in collected memory that is copied bytewise");

namespace {

Dyn::ObjectPrinter objectPrinter = nullptr;

// The containers being printed, innermost first: a chain on the C++ stack, so it costs no
// allocation and the collector sees it.
struct Seen {
    const void* container = nullptr;
    const Seen* up = nullptr;
};

bool isBeingPrinted(const Seen* s, const void* container) {
    for (; s; s = s->up)
        if (s->container == container) return true;
    return false;
}

String text(const Dyn& v, const Seen* up) {
    switch (v.kind()) {
    case Dyn::Kind::Null: return String(u"null");
    case Dyn::Kind::Bool: return String::ofBool(v.asBool());
    case Dyn::Kind::Int: return String::ofInt(v.asInt());
    case Dyn::Kind::Float: return String::ofFloat(v.asFloat());
    case Dyn::Kind::String: return v.asString();
    case Dyn::Kind::Array: {
        DynArray* a = v.asArray();
        if (isBeingPrinted(up, a)) return String(u"...");
        Seen here{a, up};
        auto* parts = new Array<String>();
        parts->reserve(a->length());
        for (const Dyn& e : *a) parts->push(text(e, &here));
        return String(u"[") + join(parts, u",") + u"]";
    }
    case Dyn::Kind::Record: {
        DynRecord* r = v.asRecord();
        if (isBeingPrinted(up, r)) return String(u"...");
        Seen here{r, up};
        auto* parts = new Array<String>();
        parts->reserve(r->size());
        for (const auto& e : *r) parts->push(e.key + u": " + text(e.value, &here));
        return String(u"{") + join(parts, u", ") + u"}";
    }
    case Dyn::Kind::Object: return objectPrinter ? objectPrinter(v.asObject()) : String(u"[object]");
    }
    return String(u"null");
}

}  // namespace

Dyn::Dyn(const String& v) : f(0) {
    if (v.isNull()) return;
    k = Kind::String;
    s = v;
}

Dyn::Dyn(DynArray* v) : f(0) {
    if (!v) return;
    k = Kind::Array;
    a = v;
}

Dyn::Dyn(DynRecord* v) : f(0) {
    if (!v) return;
    k = Kind::Record;
    r = v;
}

Dyn::Dyn(Object* v) : f(0) {
    if (!v) return;
    if (auto* arr = dynamic_cast<DynArray*>(v)) {
        k = Kind::Array;
        a = arr;
    } else if (auto* rec = dynamic_cast<DynRecord*>(v)) {
        k = Kind::Record;
        r = rec;
    } else {
        k = Kind::Object;
        o = v;
    }
}

Dyn Dyn::array() { return Dyn(new DynArray()); }

Dyn Dyn::record() { return Dyn(new DynRecord()); }

String Dyn::kindName(Kind kind) {
    switch (kind) {
    case Kind::Null: return String(u"Null");
    case Kind::Bool: return String(u"Bool");
    case Kind::Int: return String(u"Int");
    case Kind::Float: return String(u"Float");
    case Kind::String: return String(u"String");
    case Kind::Array: return String(u"Array");
    case Kind::Record: return String(u"Record");
    case Kind::Object: return String(u"Object");
    }
    return String(u"Unknown");
}

bool Dyn::asBool() const {
    if (k != Kind::Bool) wrongKind(Kind::Bool);
    return b;
}

Int Dyn::asInt() const {
    if (k != Kind::Int) wrongKind(Kind::Int);
    return i;
}

Float Dyn::asFloat() const {
    if (k == Kind::Float) return f;
    if (k == Kind::Int) return i;
    wrongKind(Kind::Float);
}

String Dyn::asString() const {
    if (k == Kind::String) return s;
    if (k == Kind::Null) return String();
    wrongKind(Kind::String);
}

DynArray* Dyn::asArray() const {
    if (k == Kind::Array) return a;
    if (k == Kind::Null) return nullptr;
    wrongKind(Kind::Array);
}

DynRecord* Dyn::asRecord() const {
    if (k == Kind::Record) return r;
    if (k == Kind::Null) return nullptr;
    wrongKind(Kind::Record);
}

Object* Dyn::asObject() const {
    if (k == Kind::Object) return o;
    if (k == Kind::Null) return nullptr;
    wrongKind(Kind::Object);
}

Dyn Dyn::field(const String& name) const {
    DynRecord* rec = asRecord();
    return rec ? rec->get(name) : Dyn();
}

bool Dyn::hasField(const String& name) const {
    DynRecord* rec = asRecord();
    return rec && rec->exists(name);
}

void Dyn::setField(const String& name, const Dyn& value) const {
    DynRecord* rec = asRecord();
    if (!rec) throwNull(u"Cannot set a field of null");
    rec->set(name, value);
}

bool operator==(const Dyn& x, const Dyn& y) {
    using Kind = Dyn::Kind;
    if (x.isNumber() && y.isNumber()) {
        if (x.k == Kind::Int && y.k == Kind::Int) return x.i == y.i;
        return x.asFloat() == y.asFloat();
    }
    if (x.k != y.k) return false;
    switch (x.k) {
    case Kind::Null: return true;
    case Kind::Bool: return x.b == y.b;
    case Kind::String: return x.s == y.s;
    case Kind::Array: return x.a == y.a;
    case Kind::Record: return x.r == y.r;
    case Kind::Object: return x.o == y.o;
    case Kind::Int:
    case Kind::Float: break;  // handled above
    }
    return false;
}

String Dyn::toString() const { return text(*this, nullptr); }

void Dyn::setObjectPrinter(ObjectPrinter printer) { objectPrinter = printer; }

void Dyn::wrongKind(Kind expected) const {
    throw Error(String(u"Expected ") + kindName(expected) + u" but got " + kindName(k));
}

}  // namespace rt
