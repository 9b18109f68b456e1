#pragma once
// How the runtime's maps hash and compare keys: integers and enums by value, strings by their
// code units, object pointers by identity (the collector never moves objects).
#include <cstdint>
#include <type_traits>

#include "rt/String.h"

namespace rt {

inline UInt mixHash(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<UInt>(x);
}

template <class K, class Enable = void>
struct KeyHash;

template <class K>
struct KeyHash<K, std::enable_if_t<std::is_integral_v<K> || std::is_enum_v<K>>> {
    static UInt hash(K k) { return mixHash(static_cast<std::uint64_t>(k)); }
};

template <class K>
struct KeyHash<K*> {
    static UInt hash(K* k) { return mixHash(reinterpret_cast<std::uintptr_t>(k)); }
};

template <>
struct KeyHash<String> {
    static UInt hash(const String& k) { return k.hash(); }
};

}  // namespace rt
