#pragma once
// A point of a visibility polygon that remembers the vertex it became in the mesh being built,
// so that triangles sharing it reuse one vertex.
#include "g2d/col/Point.h"

namespace light::_Visibility {

class IPoint : public g2d::col::Point {
public:
    explicit IPoint(rt::Float x = 0, rt::Float y = 0) : g2d::col::Point(x, y) {}

    rt::Int index = -1;  // vertex number in the current mesh, -1 when not written yet
};

}  // namespace light::_Visibility
