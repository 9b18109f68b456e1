#pragma once
// The outline of a map object; the index is what the binary form stores.
namespace tiled {
enum class TmxShape { Rectangle, Point, Ellipse, Polyline, Polygon };
}
