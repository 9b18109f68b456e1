#pragma once
// Flags of a CPU pixel buffer; a buffer's `flags` holds them as bits by constructor index.
#include "rt/Types.h"

namespace gcore {

enum class Flags : rt::Int {
    ReadOnly,            // shared bytes: copy before any change
    AlphaPremultiplied,
    FlipY,               // rows stored bottom-up
};

inline constexpr rt::Int flagBit(Flags f) { return 1 << static_cast<rt::Int>(f); }

}  // namespace gcore
