#pragma once
// Where the bites of a consumed sprite start: Down eats the top row first, Up the bottom row,
// Left starts on the right side and moves left, Right starts on the left side.
namespace tool {

enum class ConsumeDir { Down, Up, Left, Right };

}  // namespace tool
