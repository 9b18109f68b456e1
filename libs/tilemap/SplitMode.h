#pragma once
// How a region with holes is cut into rectangles: fewest rectangles (chords between concave
// corners, then the shorter cut), or every cut in one direction.
namespace libs::tilemap {
enum class SplitMode { MinRects, Vertical, Horizontal };
}
