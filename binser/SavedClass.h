#pragma once
// VV_CLASS: the one registration line of a saved class, in its .cpp at global scope, after the
// definition of its `visitFields`:
//
//     template <class V> void en::mob::Zombie::visitFields(V& v) { v(u"wakeRadius", wakeRadius); }
//     VV_CLASS(en::mob::Zombie, en::Mob);
//
// It defines the class descriptor (`__class`: dotted name "en.mob.Zombie", saved base class,
// blank-instance factory) and the protocol of Serializable, each the base class's part first and
// then the class's own fields as visitFields lists them. The base is the nearest saved base class;
// a class with none is VV_CLASS(T). VV_CLASS_NAMED(T, u"name"[, Base]) gives the saved name
// explicitly where it cannot be spelled in C++.
#include <new>
#include <type_traits>

#include "binser/ClassInfo.h"
#include "binser/Codec.h"
#include "binser/FieldAccess.h"
#include "binser/Schema.h"
#include "binser/Serializable.h"
#include "binser/Serializer.h"

namespace binser::detail {

// A new T with only its declared initial values set and no object id taken.
template <class T>
Serializable* makeBlank() {
    void* memory = T::operator new(sizeof(T));
    Serializable::beginBlank(memory, sizeof(T));
    T* obj = nullptr;
    try {
        obj = new (memory) T();
    } catch (...) {
        Serializable::endBlank();
        throw;
    }
    Serializable::endBlank();
    return obj;
}

// Appends each field to a schema.
struct SchemaFields {
    Schema* schema;
    template <std::size_t N, class T>
    void operator()(const char16_t (&name)[N], T&, FieldFlags = {}) {
        schema->fieldsNames->push(rt::String(name));
        schema->fieldsTypes->push(Codec<T>::type());
    }
};

// The base class's part of each operation; a class without saved base has none.
template <class T, class Base>
struct Chain {
    static_assert(std::is_base_of_v<Base, T>, "the saved base must be a base class");
    static_assert(std::is_base_of_v<Serializable, Base>, "the saved base must be a saved class");
    static const ClassInfo* super() { return &Base::__class; }
    static void serialize(T* o, Serializer* s) { o->Base::serialize(s); }
    static void unserialize(T* o, Serializer* s) { o->Base::unserialize(s); }
    static Schema* schema(T* o) { return o->Base::getSerializeSchema(); }
    static void access(T* o, FieldAccess& a) { o->Base::accessFields(a); }
};

template <class T>
struct Chain<T, void> {
    static const ClassInfo* super() { return nullptr; }
    static void serialize(T*, Serializer*) {}
    static void unserialize(T*, Serializer*) {}
    static Schema* schema(T*) { return new Schema(); }
    static void access(T*, FieldAccess&) {}
};

}  // namespace binser::detail

#define VV_CLASS_DEFINE(T, NAME, BASE)                                                                     \
    ::binser::ClassInfo T::__class{#T, NAME, ::binser::detail::Chain<T, BASE>::super(),                    \
                                   &::binser::detail::makeBlank<T>};                                       \
    ::rt::Int T::getCLID() { return __class.clid; }                                                        \
    const ::binser::ClassInfo* T::getClassInfo() const { return &__class; }                                \
    ::rt::Object* T::asObject() { return this; }                                                           \
    void T::serialize(::binser::Serializer* ser) {                                                         \
        ::binser::detail::Chain<T, BASE>::serialize(this, ser);                                            \
        ::binser::detail::Writer w{ser};                                                                   \
        visitFields(w);                                                                                    \
    }                                                                                                      \
    void T::unserialize(::binser::Serializer* ser) {                                                       \
        ::binser::detail::Chain<T, BASE>::unserialize(this, ser);                                          \
        ::binser::detail::Reader r{ser};                                                                   \
        visitFields(r);                                                                                    \
    }                                                                                                      \
    ::binser::Schema* T::getSerializeSchema() {                                                            \
        ::binser::Schema* schema = ::binser::detail::Chain<T, BASE>::schema(this);                         \
        ::binser::detail::SchemaFields f{schema};                                                          \
        visitFields(f);                                                                                    \
        schema->isFinal = ::binser::Serializer::isClassFinal(__class.clid);                                \
        return schema;                                                                                     \
    }                                                                                                      \
    void T::accessFields(::binser::FieldAccess& access) {                                                  \
        ::binser::detail::Chain<T, BASE>::access(this, access);                                            \
        visitFields(access);                                                                               \
    }                                                                                                      \
    static_assert(std::is_base_of_v<::binser::Serializable, T>, "a saved class derives from binser::Serializable")

#define VV_CLASS_PICK(_1, _2, MACRO, ...) MACRO
#define VV_CLASS_ROOT(T) VV_CLASS_DEFINE(T, nullptr, void)
#define VV_CLASS_SUB(T, BASE) VV_CLASS_DEFINE(T, nullptr, BASE)
#define VV_CLASS(...) VV_CLASS_PICK(__VA_ARGS__, VV_CLASS_SUB, VV_CLASS_ROOT, _)(__VA_ARGS__)

#define VV_CLASS_NAMED_PICK(_1, _2, _3, MACRO, ...) MACRO
#define VV_CLASS_NAMED_ROOT(T, NAME) VV_CLASS_DEFINE(T, NAME, void)
#define VV_CLASS_NAMED_SUB(T, NAME, BASE) VV_CLASS_DEFINE(T, NAME, BASE)
#define VV_CLASS_NAMED(...) VV_CLASS_NAMED_PICK(__VA_ARGS__, VV_CLASS_NAMED_SUB, VV_CLASS_NAMED_ROOT, _)(__VA_ARGS__)
