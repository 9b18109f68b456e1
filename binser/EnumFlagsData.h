#pragma once
// A set of constructors of an enumeration held as a 32-bit word (constructor index i is bit i):
// the profile's flags and other flag sets. Saved as one compact integer. EnumFlags<E> is the
// same set typed by its enumeration, which a saved field needs to name its type.
#include "binser/BaseProxy.h"
#include "rt/Types.h"

namespace binser {

class EnumFlagsData : public BaseProxy {
public:
    explicit EnumFlagsData(rt::Int value = 0) : value(value) {}

    rt::Int value = 0;
};

template <class E>
class EnumFlags : public EnumFlagsData {
public:
    explicit EnumFlags(rt::Int value = 0) : EnumFlagsData(value) {}

    bool has(E e) const { return (static_cast<rt::UInt>(value) >> static_cast<int>(e)) & 1u; }
    void set(E e) {
        value = static_cast<rt::Int>(static_cast<rt::UInt>(value) | (1u << static_cast<int>(e)));
        networkSetBit();
    }
    void unset(E e) {
        value = static_cast<rt::Int>(static_cast<rt::UInt>(value) & ~(1u << static_cast<int>(e)));
        networkSetBit();
    }
};

}  // namespace binser
