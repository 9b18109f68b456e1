#pragma once
// The classes of screen shapes the touch-control layouts are made for.

namespace tool {

enum class AspectRatio { ThreeByTwo, FourByThree, SixteenByNine, SixteenByTen, EighteenByNine, TwentyOneByNine };

}  // namespace tool
