#pragma once
// How a C++ enumeration declares itself savable. The constructor order is the save format, so the
// declaration lists the constructors once and the macro makes both the C++ enumeration and the
// name list from that one list; the first save or load of the enumeration compares the list with
// the enumeration's saved order (EnumSer) and refuses to go on when they differ.
//
// An enumeration without arguments:
//     VV_ENUM(Direction, u"Direction", Up, Down, Left, Right)
// declares `enum class Direction : std::uint8_t { Up, Down, Left, Right }`; a field of type
// Direction (or std::optional<Direction>, which may be absent) is then savable.
//
// An enumeration whose constructors take arguments is a class (a value of it is a pointer,
// nullptr being absent). Inside its body:
//     VV_ENUM_KINDS(u"LootType", MoneyGold, MoneyGem, GenericCell, ...)
// declares `enum class Kind`, the field `Kind kind`, and the declaration; the class then lists
// the arguments of the constructor in `kind`, in order:
//     template <class V> void visitArgs(V& v) {
//         switch (kind) { case Kind::MoneyGold: v(u"v0", amount); break; ... default: break; }
//     }
// A constructor without arguments has one shared value: binser::EnumConstants<LootType>::of(k).
#include <cstdint>

#include "rt/Types.h"

namespace binser {

// The name and constructor names of a C++ enumeration, in declaration order.
struct EnumDecl {
    const char16_t* name;
    const char16_t* const* constructors;
    rt::Int count;
};

// The shared value of each constructor without arguments of an enumeration class.
template <class E>
class EnumConstants {
public:
    static E* of(typename E::Kind k) {
        static E* shared[256] = {};  // static storage: the collector sees these
        E*& slot = shared[static_cast<int>(k)];
        if (!slot) {
            slot = new E();
            slot->kind = k;
        }
        return slot;
    }
};

}  // namespace binser

// -- one macro applied to each argument (up to 342) --
#define VV_PARENS ()
#define VV_EXPAND(...) VV_EXPAND3(VV_EXPAND3(VV_EXPAND3(VV_EXPAND3(__VA_ARGS__))))
#define VV_EXPAND3(...) VV_EXPAND2(VV_EXPAND2(VV_EXPAND2(VV_EXPAND2(__VA_ARGS__))))
#define VV_EXPAND2(...) VV_EXPAND1(VV_EXPAND1(VV_EXPAND1(VV_EXPAND1(__VA_ARGS__))))
#define VV_EXPAND1(...) __VA_ARGS__
#define VV_FOR_EACH(macro, ...) __VA_OPT__(VV_EXPAND(VV_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define VV_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(VV_FOR_EACH_AGAIN VV_PARENS(macro, __VA_ARGS__))
#define VV_FOR_EACH_AGAIN() VV_FOR_EACH_HELPER
#define VV_ENUM_NAME(x) u"" #x,

// At namespace scope: the enumeration and its declaration (found by argument-dependent lookup).
#define VV_ENUM(E, NAME, ...)                                                                         \
    enum class E : std::uint8_t { __VA_ARGS__ };                                                      \
    inline const ::binser::EnumDecl& vvEnumDecl(E) {                                                  \
        static constexpr const char16_t* names[] = {VV_FOR_EACH(VV_ENUM_NAME, __VA_ARGS__)};          \
        static constexpr ::binser::EnumDecl decl{NAME, names, sizeof(names) / sizeof(names[0])};      \
        return decl;                                                                                  \
    }

// Inside the body of an enumeration class whose constructors take arguments.
#define VV_ENUM_KINDS(NAME, ...)                                                                      \
public:                                                                                               \
    enum class Kind : std::uint8_t { __VA_ARGS__ };                                                   \
    Kind kind = Kind(0);                                                                              \
    static const ::binser::EnumDecl& vvEnumDecl() {                                                   \
        static constexpr const char16_t* names[] = {VV_FOR_EACH(VV_ENUM_NAME, __VA_ARGS__)};          \
        static constexpr ::binser::EnumDecl decl{NAME, names, sizeof(names) / sizeof(names[0])};      \
        return decl;                                                                                  \
    }
