#pragma once
// How a selector compares a masked cell value with its reference.
#include "rt/Types.h"

namespace libs::tilemap {

enum class Compare : rt::Int { Always, Never, Equal, NotEqual, Greater, GreaterEqual, Less, LessEqual };

}  // namespace libs::tilemap
