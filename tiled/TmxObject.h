#pragma once
// One object of an object layer: a rectangle, point, ellipse, polyline or polygon in pixels, or a
// tile object (gid set, without its flip flags, which go to flipX and flipY).
#include "rt/Array.h"
#include "tiled/TmxBaseObject.h"
#include "tiled/TmxShape.h"

namespace tiled {

// One point of a polyline or polygon, relative to the object's top-left corner.
struct TmxPoint {
    double x = 0;
    double y = 0;
};

class TmxObject : public TmxBaseObject {
public:
    rt::String type;
    rt::Int gid = -1;
    double x = 0;  // pixels
    double y = 0;
    double width = 0;
    double height = 0;
    double rotationDegrees = 0;
    bool flipX = false;
    bool flipY = false;
    TmxShape shape = TmxShape::Rectangle;
    rt::Array<TmxPoint>* points = nullptr;  // polylines and polygons only
};

}  // namespace tiled
