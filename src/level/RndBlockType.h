#pragma once
// Whether a random block of a room template adds its cells to the room or removes them.
namespace level {
enum class RndBlockType { Add, Del };
}
