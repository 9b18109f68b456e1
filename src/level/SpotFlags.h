#pragma once
// The spot kinds one cell of the level map has: bit k of `low` for kinds 0 to 31, bit k-32 of
// `high` for the kinds from 32 on. Once made for a cell a record stays, even with no bit left:
// ceiling and headroom tests count its mere presence.
#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace level {

class SpotFlags : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    SpotFlags() = default;
    SpotFlags(rt::Int high, rt::Int low) : low(low), high(high) {}

    bool has(rt::Int kind) const {
        if (kind < 32) return (static_cast<rt::UInt>(low) >> kind) & 1u;
        return kind < 64 && ((static_cast<rt::UInt>(high) >> (kind - 32)) & 1u);
    }

    rt::Int low = 0;
    rt::Int high = 0;
};

}  // namespace level
