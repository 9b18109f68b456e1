#pragma once
// How each C++ type of a saved field is written, read, named in a schema and seen as a dynamic
// value. One Codec<T> per kind of type; a saved field of a type without one does not compile.
//
//   C++ field type                         schema type             absent
//   rt::Int, double (or float), bool       PInt, PFloat, PBool     -
//   std::int64_t                           PInt64                  -
//   rt::String, rt::Bytes*                 PString, PBytes         null
//   T* (T a saved class)                   PSerializable(T)        nullptr
//   E (VV_ENUM), std::optional<E>          PEnum(E)                - / nullopt
//   E* (enumeration class, VV_ENUM_KINDS)  PEnum(E)                nullptr
//   rt::Array<T>*, binser::Vector<T>*      PArray(T), PVector(T)   nullptr
//   rt::Map<K, V>*                         PMap(K, V)              nullptr
//   std::optional<T> (other T)             PNull(T)                nullopt
//   R* (R an rt::Object with visitFields)  PObj(R's fields)        nullptr
//   rt::Dyn                                PDynamic                Null
//   binser::EnumFlags<E>*                  PFlags(PEnum(E))        nullptr
//
// Reading an absent value into a field that cannot be absent (a plain enum) leaves the field at
// its declared initial value.
#include <concepts>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "binser/ClassInfo.h"
#include "binser/EnumDecl.h"
#include "binser/EnumFlagsData.h"
#include "binser/EnumSer.h"
#include "binser/FieldFlags.h"
#include "binser/PropTypeDesc.h"
#include "binser/Serializable.h"
#include "binser/Serializer.h"
#include "binser/Vector.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Dyn.h"
#include "rt/Error.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace binser {

template <class T, class Enable = void>
struct Codec;

template <class T>
concept SavedClass = std::is_base_of_v<Serializable, T>;
template <class E>
concept SimpleEnum = std::is_enum_v<E> && requires(E e) {
    { vvEnumDecl(e) } -> std::same_as<const EnumDecl&>;
};
template <class E>
concept EnumClass = requires {
    typename E::Kind;
    { E::vvEnumDecl() } -> std::same_as<const EnumDecl&>;
};

namespace detail {

// Counts the fields (or arguments) a visit lists.
struct Counter {
    rt::Int count = 0;
    template <std::size_t N, class T>
    void operator()(const char16_t (&)[N], T&, FieldFlags = {}) {
        count++;
    }
};

struct Writer {
    Serializer* ser;
    template <std::size_t N, class T>
    void operator()(const char16_t (&)[N], T& f, FieldFlags = {}) {
        Codec<T>::write(ser, f);
    }
};

struct Reader {
    Serializer* ser;
    template <std::size_t N, class T>
    void operator()(const char16_t (&)[N], T& f, FieldFlags = {}) {
        Codec<T>::read(ser, f);
    }
};

// The field list of an anonymous structure or the arguments of an enumeration constructor.
struct FieldTypes {
    rt::Array<PObjField*>* fields = new rt::Array<PObjField*>();
    template <std::size_t N, class T>
    void operator()(const char16_t (&name)[N], T&, FieldFlags flags = {}) {
        fields->push(new PObjField(rt::String(name), Codec<T>::type(), flags.opt));
    }
};

// Values as the type-driven reader gives them, and back.
struct ToValues {
    rt::DynArray* values = new rt::DynArray();
    template <std::size_t N, class T>
    void operator()(const char16_t (&)[N], T& f, FieldFlags = {}) {
        values->push(Codec<T>::toValue(f));
    }
};
struct FromValues {
    rt::DynArray* values;
    rt::Int next = 0;
    template <std::size_t N, class T>
    void operator()(const char16_t (&)[N], T& f, FieldFlags = {}) {
        Codec<T>::fromValue(values->get(next++), f);
    }
};

// Anonymous structures: bit j of the mask says whether the j-th field whose type may be absent
// is present.
struct MaskOf {
    rt::UInt mask = 0;
    rt::Int nullable = 0;
    template <std::size_t N, class T>
    void operator()(const char16_t (&)[N], T& f, FieldFlags = {}) {
        if (!Codec<T>::NULLABLE) return;
        if (nullable >= 31) throw rt::Error(u"Anonymous structure with more than 31 fields that may be absent");
        if (Codec<T>::present(f)) mask |= 1u << nullable;
        nullable++;
    }
};
struct MaskedWriter {
    Serializer* ser;
    template <std::size_t N, class T>
    void operator()(const char16_t (&)[N], T& f, FieldFlags = {}) {
        if (!Codec<T>::NULLABLE || Codec<T>::present(f)) Codec<T>::write(ser, f);
    }
};
struct MaskedReader {
    Serializer* ser;
    rt::UInt mask;
    rt::Int nullable = 0;
    template <std::size_t N, class T>
    void operator()(const char16_t (&)[N], T& f, FieldFlags = {}) {
        if (Codec<T>::NULLABLE) {
            bool present = nullable < 32 && ((mask >> nullable) & 1u);
            nullable++;
            if (!present) return;
        }
        Codec<T>::read(ser, f);
    }
};
struct ToRecord {
    rt::DynRecord* record = new rt::DynRecord();
    template <std::size_t N, class T>
    void operator()(const char16_t (&name)[N], T& f, FieldFlags = {}) {
        if (!Codec<T>::NULLABLE || Codec<T>::present(f)) record->set(rt::String(name), Codec<T>::toValue(f));
    }
};
struct FromRecord {
    rt::DynRecord* record;
    template <std::size_t N, class T>
    void operator()(const char16_t (&name)[N], T& f, FieldFlags = {}) {
        rt::String key(name);
        if (record->exists(key)) Codec<T>::fromValue(record->get(key), f);
    }
};

[[noreturn]] void wrongValue(const rt::String& expected, const rt::Dyn& v);
template <class T>
T* objectOf(const rt::Dyn& v, const rt::String& expected) {
    if (v.isNull()) return nullptr;
    auto* o = dynamic_cast<T*>(v.asObject());
    if (!o) wrongValue(expected, v);
    return o;
}
// The value of a C++ enumeration seen through its saved enumeration.
EnumValue* enumValueOf(const EnumDecl& decl, const rt::Dyn& v);
// Fails unless the C++ arguments of constructor i have the saved argument types.
void checkEnumArgs(EnumSer* e, rt::Int i, rt::Array<PropTypeDesc*>* types);

}  // namespace detail

template <class T>
concept AnonRecord = !SavedClass<T> && !EnumClass<T> && std::is_base_of_v<rt::Object, T> &&
                     requires(T& t, detail::Counter& c) { t.visitFields(c); };

// -- numbers and text --

template <>
struct Codec<rt::Int> {
    static constexpr bool NULLABLE = false;
    static void write(Serializer* s, const rt::Int& v) { s->addInt(v); }
    static void read(Serializer* s, rt::Int& v) { v = s->getInt(); }
    static PropTypeDesc* type() { return PropTypeDesc::PInt(); }
    static bool present(const rt::Int&) { return true; }
    static rt::Dyn toValue(const rt::Int& v) { return rt::Dyn(v); }
    static void fromValue(const rt::Dyn& d, rt::Int& v) { v = d.isNull() ? 0 : d.asInt(); }
};

template <class F>
    requires std::is_floating_point_v<F>
struct Codec<F> {
    static constexpr bool NULLABLE = false;
    static void write(Serializer* s, const F& v) { s->addFloat(static_cast<rt::Float>(v)); }
    static void read(Serializer* s, F& v) { v = static_cast<F>(s->getFloat()); }
    static PropTypeDesc* type() { return PropTypeDesc::PFloat(); }
    static bool present(const F&) { return true; }
    static rt::Dyn toValue(const F& v) { return rt::Dyn(static_cast<rt::Float>(v)); }
    static void fromValue(const rt::Dyn& d, F& v) { v = d.isNull() ? F(0) : static_cast<F>(d.asFloat()); }
};

template <>
struct Codec<bool> {
    static constexpr bool NULLABLE = false;
    static void write(Serializer* s, const bool& v) { s->addBool(v); }
    static void read(Serializer* s, bool& v) { v = s->getBool(); }
    static PropTypeDesc* type() { return PropTypeDesc::PBool(); }
    static bool present(const bool&) { return true; }
    static rt::Dyn toValue(const bool& v) { return rt::Dyn(v); }
    static void fromValue(const rt::Dyn& d, bool& v) { v = !d.isNull() && d.asBool(); }
};

template <>
struct Codec<std::int64_t> {
    static constexpr bool NULLABLE = true;
    static void write(Serializer* s, const std::int64_t& v) { s->addInt64(v); }
    static void read(Serializer* s, std::int64_t& v) { v = s->getInt64(); }
    static PropTypeDesc* type() { return PropTypeDesc::PInt64(); }
    static bool present(const std::int64_t&) { return true; }
    static rt::Dyn toValue(const std::int64_t& v) { return rt::Dyn(static_cast<rt::Object*>(new Int64Value(v))); }
    static void fromValue(const rt::Dyn& d, std::int64_t& v) {
        if (d.isNull()) v = 0;
        else if (d.kind() == rt::Dyn::Kind::Int) v = d.asInt();
        else v = detail::objectOf<Int64Value>(d, u"a 64-bit integer")->value;
    }
};

template <>
struct Codec<rt::String> {
    static constexpr bool NULLABLE = true;
    static void write(Serializer* s, const rt::String& v) { s->addString(v); }
    static void read(Serializer* s, rt::String& v) { v = s->getString(); }
    static PropTypeDesc* type() { return PropTypeDesc::PString(); }
    static bool present(const rt::String& v) { return !v.isNull(); }
    static rt::Dyn toValue(const rt::String& v) { return rt::Dyn(v); }
    static void fromValue(const rt::Dyn& d, rt::String& v) { v = d.asString(); }
};

template <>
struct Codec<rt::Bytes*> {
    static constexpr bool NULLABLE = true;
    static void write(Serializer* s, rt::Bytes* const& v) { s->addBytes(v); }
    static void read(Serializer* s, rt::Bytes*& v) { v = s->getBytes(); }
    static PropTypeDesc* type() { return PropTypeDesc::PBytes(); }
    static bool present(rt::Bytes* const& v) { return v != nullptr; }
    static rt::Dyn toValue(rt::Bytes* const& v) { return rt::Dyn(static_cast<rt::Object*>(v)); }
    static void fromValue(const rt::Dyn& d, rt::Bytes*& v) { v = detail::objectOf<rt::Bytes>(d, u"bytes"); }
};

template <>
struct Codec<rt::Dyn> {
    static constexpr bool NULLABLE = true;
    static void write(Serializer* s, const rt::Dyn& v) { s->addDynamic(v); }
    static void read(Serializer* s, rt::Dyn& v) { v = s->getDynamic(); }
    static PropTypeDesc* type() { return PropTypeDesc::PDynamic(); }
    static bool present(const rt::Dyn& v) { return !v.isNull(); }
    static rt::Dyn toValue(const rt::Dyn& v) { return v; }
    static void fromValue(const rt::Dyn& d, rt::Dyn& v) { v = d; }
};

// -- references to saved objects --

template <SavedClass T>
struct Codec<T*> {
    static constexpr bool NULLABLE = true;
    static void write(Serializer* s, T* const& v) { s->addKnownRef(v); }
    static void read(Serializer* s, T*& v) { v = s->getRefOf<T>(); }
    static PropTypeDesc* type() { return PropTypeDesc::PSerializable(T::__class.name()); }
    static bool present(T* const& v) { return v != nullptr; }
    static rt::Dyn toValue(T* const& v) { return rt::Dyn(v ? v->asObject() : nullptr); }
    static void fromValue(const rt::Dyn& d, T*& v) { v = detail::objectOf<T>(d, T::__class.name()); }
};

// -- enumerations --

template <SimpleEnum E>
struct Codec<E> {
    static constexpr bool NULLABLE = true;
    static EnumSer* ser() {
        static EnumSer* checked = EnumSer::forDecl(vvEnumDecl(E{}));
        return checked;
    }
    static void write(Serializer* s, const E& v) {
        ser();
        s->addByte(static_cast<rt::Int>(v) + 1);
    }
    // An absent value leaves the field as it is.
    static void read(Serializer* s, E& v) {
        rt::Int b = s->getByte();
        if (b != 0) v = fromByte(b);
    }
    static E fromByte(rt::Int b) {
        if (b > ser()->count()) throw rt::Error(u"Invalid enum index " + rt::String::ofInt(b));
        return static_cast<E>(b - 1);
    }
    static PropTypeDesc* type() { return PropTypeDesc::PEnum(rt::String::fromUnits(vvEnumDecl(E{}).name)); }
    static bool present(const E&) { return true; }
    static rt::Dyn toValue(const E& v) { return rt::Dyn(static_cast<rt::Object*>(ser()->make(static_cast<rt::Int>(v)))); }
    static void fromValue(const rt::Dyn& d, E& v) {
        if (EnumValue* e = detail::enumValueOf(vvEnumDecl(E{}), d)) v = static_cast<E>(e->index);
    }
};

template <SimpleEnum E>
struct Codec<std::optional<E>> {
    static constexpr bool NULLABLE = true;
    static void write(Serializer* s, const std::optional<E>& v) {
        if (v) Codec<E>::write(s, *v);
        else s->addByte(0);
    }
    static void read(Serializer* s, std::optional<E>& v) {
        rt::Int b = s->getByte();
        if (b == 0) v.reset();
        else v = Codec<E>::fromByte(b);
    }
    static PropTypeDesc* type() { return Codec<E>::type(); }
    static bool present(const std::optional<E>& v) { return v.has_value(); }
    static rt::Dyn toValue(const std::optional<E>& v) { return v ? Codec<E>::toValue(*v) : rt::Dyn(); }
    static void fromValue(const rt::Dyn& d, std::optional<E>& v) {
        if (EnumValue* e = detail::enumValueOf(vvEnumDecl(E{}), d)) v = static_cast<E>(e->index);
        else v.reset();
    }
};

template <EnumClass E>
struct Codec<E*> {
    static constexpr bool NULLABLE = true;
    static EnumSer* ser() {
        static EnumSer* checked = checkArgs(EnumSer::forDecl(E::vvEnumDecl()));
        return checked;
    }
    // The arguments each constructor lists must be those of the saved order, type for type.
    static EnumSer* checkArgs(EnumSer* e) {
        for (rt::Int i = 0; i < e->count(); i++) {
            detail::FieldTypes t;
            EnumConstants<E>::of(static_cast<typename E::Kind>(i))->visitArgs(t);
            auto* types = new rt::Array<PropTypeDesc*>();
            for (PObjField* f : *t.fields) types->push(f->type);
            detail::checkEnumArgs(e, i, types);
        }
        return e;
    }
    static bool hasArgs(typename E::Kind k) {
        detail::Counter c;
        EnumConstants<E>::of(k)->visitArgs(c);
        return c.count > 0;
    }
    static void write(Serializer* s, E* const& v) {
        ser();
        if (!v) {
            s->addByte(0);
            return;
        }
        s->addByte(static_cast<rt::Int>(v->kind) + 1);
        if (!hasArgs(v->kind)) return;
        Serializer::Nest nest(s);
        detail::Writer w{s};
        v->visitArgs(w);
    }
    static void read(Serializer* s, E*& v) {
        rt::Int b = s->getByte();
        if (b == 0) {
            v = nullptr;
            return;
        }
        if (b > ser()->count()) throw rt::Error(u"Invalid enum index " + rt::String::ofInt(b));
        auto k = static_cast<typename E::Kind>(b - 1);
        if (!hasArgs(k)) {
            v = EnumConstants<E>::of(k);
            return;
        }
        Serializer::Nest nest(s);
        E* e = new E();
        e->kind = k;
        detail::Reader r{s};
        e->visitArgs(r);
        v = e;
    }
    static PropTypeDesc* type() { return PropTypeDesc::PEnum(rt::String::fromUnits(E::vvEnumDecl().name)); }
    static bool present(E* const& v) { return v != nullptr; }
    static rt::Dyn toValue(E* const& v) {
        if (!v) return rt::Dyn();
        rt::Int index = static_cast<rt::Int>(v->kind);
        if (!hasArgs(v->kind)) return rt::Dyn(static_cast<rt::Object*>(ser()->make(index)));
        detail::ToValues t;
        v->visitArgs(t);
        return rt::Dyn(static_cast<rt::Object*>(ser()->make(index, t.values)));
    }
    static void fromValue(const rt::Dyn& d, E*& v) {
        EnumValue* e = detail::enumValueOf(E::vvEnumDecl(), d);
        if (!e) {
            v = nullptr;
            return;
        }
        auto k = static_cast<typename E::Kind>(e->index);
        if (!hasArgs(k)) {
            v = EnumConstants<E>::of(k);
            return;
        }
        E* made = new E();
        made->kind = k;
        detail::FromValues f{e->params};
        made->visitArgs(f);
        v = made;
    }
};

template <class E>
struct Codec<EnumFlags<E>*> {
    static constexpr bool NULLABLE = true;
    static void write(Serializer* s, EnumFlags<E>* const& v) { s->addInt(v ? v->value : 0); }
    static void read(Serializer* s, EnumFlags<E>*& v) { v = new EnumFlags<E>(s->getInt()); }
    static PropTypeDesc* type() {
        return PropTypeDesc::PFlags(PropTypeDesc::PEnum(rt::String::fromUnits(vvEnumDecl(E{}).name)));
    }
    static bool present(EnumFlags<E>* const& v) { return v != nullptr; }
    static rt::Dyn toValue(EnumFlags<E>* const& v) { return rt::Dyn(v ? v->value : 0); }
    static void fromValue(const rt::Dyn& d, EnumFlags<E>*& v) { v = new EnumFlags<E>(d.isNull() ? 0 : d.asInt()); }
};

// -- containers --

template <class T>
struct Codec<rt::Array<T>*> {
    static constexpr bool NULLABLE = true;
    static void write(Serializer* s, rt::Array<T>* const& v) {
        if (!v) {
            s->addByte(0);
            return;
        }
        s->addLength(v->length());
        for (T& e : *v) Codec<T>::write(s, e);
    }
    static void read(Serializer* s, rt::Array<T>*& v) {
        rt::Int n = s->getLength();
        if (n < 0) {
            v = nullptr;
            return;
        }
        auto* a = new rt::Array<T>();
        for (rt::Int i = 0; i < n; i++) {
            T e{};
            Codec<T>::read(s, e);
            a->push(e);
        }
        v = a;
    }
    static PropTypeDesc* type() { return PropTypeDesc::PArray(Codec<T>::type()); }
    static bool present(rt::Array<T>* const& v) { return v != nullptr; }
    static rt::Dyn toValue(rt::Array<T>* const& v) {
        if (!v) return rt::Dyn();
        auto* out = new rt::DynArray();
        for (T& e : *v) out->push(Codec<T>::toValue(e));
        return rt::Dyn(out);
    }
    static void fromValue(const rt::Dyn& d, rt::Array<T>*& v) {
        rt::DynArray* in = d.asArray();
        if (!in) {
            v = nullptr;
            return;
        }
        auto* a = new rt::Array<T>();
        for (const rt::Dyn& e : *in) {
            T x{};
            Codec<T>::fromValue(e, x);
            a->push(x);
        }
        v = a;
    }
};

template <class T>
struct Codec<Vector<T>*> {
    static constexpr bool NULLABLE = true;
    static void write(Serializer* s, Vector<T>* const& v) {
        rt::Array<T>* a = v;
        Codec<rt::Array<T>*>::write(s, a);
    }
    static void read(Serializer* s, Vector<T>*& v) {
        rt::Int n = s->getLength();
        if (n < 0) {
            v = nullptr;
            return;
        }
        // A vector has its size before its elements are stored.
        auto* vec = new Vector<T>(n);
        for (rt::Int i = 0; i < n; i++) Codec<T>::read(s, (*vec)[i]);
        v = vec;
    }
    static PropTypeDesc* type() { return PropTypeDesc::PVector(Codec<T>::type()); }
    static bool present(Vector<T>* const& v) { return v != nullptr; }
    static rt::Dyn toValue(Vector<T>* const& v) {
        rt::Array<T>* a = v;
        return Codec<rt::Array<T>*>::toValue(a);
    }
    static void fromValue(const rt::Dyn& d, Vector<T>*& v) {
        rt::DynArray* in = d.asArray();
        if (!in) {
            v = nullptr;
            return;
        }
        auto* vec = new Vector<T>(in->length());
        for (rt::Int i = 0; i < in->length(); i++) Codec<T>::fromValue((*in)[i], (*vec)[i]);
        v = vec;
    }
};

template <class K, class V>
struct Codec<rt::Map<K, V>*> {
    static constexpr bool NULLABLE = true;
    static void write(Serializer* s, rt::Map<K, V>* const& m) {
        if (!m) {
            s->addByte(0);
            return;
        }
        s->addLength(m->size());
        for (const auto& e : *m) {
            K k = e.key;
            V v = e.value;
            Codec<K>::write(s, k);
            Codec<V>::write(s, v);
        }
    }
    static void read(Serializer* s, rt::Map<K, V>*& m) {
        rt::Int n = s->getLength();
        if (n < 0) {
            m = nullptr;
            return;
        }
        auto* map = new rt::Map<K, V>();
        for (rt::Int i = 0; i < n; i++) {
            K k{};
            V v{};
            Codec<K>::read(s, k);
            Codec<V>::read(s, v);
            map->set(k, v);
        }
        m = map;
    }
    static PropTypeDesc* type() { return PropTypeDesc::PMap(Codec<K>::type(), Codec<V>::type()); }
    static bool present(rt::Map<K, V>* const& m) { return m != nullptr; }
    static rt::Dyn toValue(rt::Map<K, V>* const& m) {
        if (!m) return rt::Dyn();
        auto* out = new ValueMap();
        for (const auto& e : *m) {
            K k = e.key;
            V v = e.value;
            out->keys->push(Codec<K>::toValue(k));
            out->values->push(Codec<V>::toValue(v));
        }
        return rt::Dyn(static_cast<rt::Object*>(out));
    }
    static void fromValue(const rt::Dyn& d, rt::Map<K, V>*& m) {
        ValueMap* in = detail::objectOf<ValueMap>(d, u"a map");
        if (!in) {
            m = nullptr;
            return;
        }
        auto* map = new rt::Map<K, V>();
        for (rt::Int i = 0; i < in->keys->length(); i++) {
            K k{};
            V v{};
            Codec<K>::fromValue((*in->keys)[i], k);
            Codec<V>::fromValue(in->values->get(i), v);
            map->set(k, v);
        }
        m = map;
    }
};

template <class T>
    requires(!SimpleEnum<T>)
struct Codec<std::optional<T>> {
    static constexpr bool NULLABLE = true;
    static void write(Serializer* s, const std::optional<T>& v) {
        if (!v) {
            s->addByte(0);
            return;
        }
        s->addByte(1);
        Codec<T>::write(s, *v);
    }
    static void read(Serializer* s, std::optional<T>& v) {
        if (s->getByte() == 0) {
            v.reset();
            return;
        }
        T x{};
        Codec<T>::read(s, x);
        v = x;
    }
    static PropTypeDesc* type() { return PropTypeDesc::PNull(Codec<T>::type()); }
    static bool present(const std::optional<T>& v) { return v.has_value(); }
    static rt::Dyn toValue(const std::optional<T>& v) { return v ? Codec<T>::toValue(*v) : rt::Dyn(); }
    static void fromValue(const rt::Dyn& d, std::optional<T>& v) {
        if (d.isNull()) {
            v.reset();
            return;
        }
        T x{};
        Codec<T>::fromValue(d, x);
        v = x;
    }
};

// -- anonymous structures --

template <AnonRecord R>
struct Codec<R*> {
    static constexpr bool NULLABLE = true;
    static void write(Serializer* s, R* const& v) {
        if (!v) {
            s->addByte(0);
            return;
        }
        Serializer::Nest nest(s);
        detail::MaskOf m;
        v->visitFields(m);
        s->addInt(static_cast<rt::Int>(m.mask + 1));
        detail::MaskedWriter w{s};
        v->visitFields(w);
    }
    static void read(Serializer* s, R*& v) {
        rt::Int m = s->getInt();
        if (m == 0) {
            v = nullptr;
            return;
        }
        Serializer::Nest nest(s);
        R* r = new R();
        detail::MaskedReader reader{s, static_cast<rt::UInt>(m) - 1u};
        r->visitFields(reader);
        v = r;
    }
    static PropTypeDesc* type() {
        detail::FieldTypes t;
        R probe;
        probe.visitFields(t);
        return PropTypeDesc::PObj(t.fields);
    }
    static bool present(R* const& v) { return v != nullptr; }
    static rt::Dyn toValue(R* const& v) {
        if (!v) return rt::Dyn();
        detail::ToRecord t;
        v->visitFields(t);
        return rt::Dyn(t.record);
    }
    static void fromValue(const rt::Dyn& d, R*& v) {
        rt::DynRecord* rec = d.asRecord();
        if (!rec) {
            v = nullptr;
            return;
        }
        R* r = new R();
        detail::FromRecord f{rec};
        r->visitFields(f);
        v = r;
    }
};

// -- type descriptors (inside schemas) --

template <>
struct Codec<PropTypeDesc*> {
    static constexpr bool NULLABLE = true;
    static void write(Serializer* s, PropTypeDesc* const& v);
    static void read(Serializer* s, PropTypeDesc*& v);
    static PropTypeDesc* type() { return PropTypeDesc::PEnum(u"binser.PropTypeDesc"); }
    static bool present(PropTypeDesc* const& v) { return v != nullptr; }
    static rt::Dyn toValue(PropTypeDesc* const& v);
    static void fromValue(const rt::Dyn& d, PropTypeDesc*& v);
};

}  // namespace binser
