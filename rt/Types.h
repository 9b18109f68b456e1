#pragma once
// The runtime's number types: Int is 32-bit and wraps (the build uses -fwrapv), Float is a double.
#include <cstddef>
#include <cstdint>

namespace rt {

using Int = std::int32_t;
using UInt = std::uint32_t;
using Float = double;

}  // namespace rt
