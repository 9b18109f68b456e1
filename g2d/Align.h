#pragma once
// How a text lays out its lines. Right and Center align each line inside the wrapping width (at
// 0 when the text does not wrap, so a right-aligned line ends at the text's origin); the
// multiline forms align each line inside the widest line.
#include "rt/Types.h"

namespace g2d {

enum class Align : rt::Int { Left, Right, Center, MultilineRight, MultilineCenter };

}  // namespace g2d
