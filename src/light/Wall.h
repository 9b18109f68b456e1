#pragma once
// A segment that blocks light: static level geometry, or a dynamic wall that doors, breakable
// grounds and hidden blocks move and release. `mask` tells which lights it blocks.
#include "g2d/col/Segment.h"

namespace light::_Visibility {
class Edge;
}

namespace light {

class Wall : public g2d::col::Segment {
public:
    // -- life cycle --
    // From (x1, y1) to (x2, y2); takes the next id.
    Wall(rt::Float x1, rt::Float y1, rt::Float x2, rt::Float y2, rt::Int mask = -1);

    // -- placing --
    // Moves the wall; lights near it rebuild at their next sync.
    void setValues(rt::Float x1, rt::Float y1, rt::Float x2, rt::Float y2);

    // -- polygon build --
    // Places both ends for a light at `center` with `range`, pulled onto the circle when
    // outside; false when both ends are seen at the same angle (the wall hides nothing).
    bool updateEdges(const g2d::col::Point* center, rt::Float range);
    // Squared distance from (px, py) to the nearest point of the wall.
    rt::Float distSqTo(rt::Float px, rt::Float py) const;

    // -- geometry helpers --
    // Moves the ends of segment a->b that lie outside the circle onto it.
    static void clampInCircle(const g2d::col::Point* center, _Visibility::Edge* a, _Visibility::Edge* b,
                              rt::Float radius);
    // Whether the direction code `dir` is one of the two codes packed in `pair`.
    static bool isSameDir(rt::Int pair, rt::Int dir);
    // The codes of the edge on its wall (bits 0-7) and on its merged wall (bits 8-15).
    static rt::Int getEdgeDir(const _Visibility::Edge* edge);
    // For an axis-aligned wall: 1 at its lower-coordinate end, 2 at its higher one; else 0.
    static rt::Int getDir(const g2d::col::Point* point, const Wall* wall);
    // Angle from (ax, ay) to (bx, by), in [0, 2 pi).
    static rt::Float getAngleBetween(rt::Float ax, rt::Float ay, rt::Float bx, rt::Float by);
    // Ascending angle; on equal angles the farther point first.
    static rt::Int compareEdge(const _Visibility::Edge* a, const _Visibility::Edge* b);

    static rt::Int ID;  // the id the next wall takes

    rt::Int mask = -1;  // light groups it blocks
    rt::Int id = 0;
    _Visibility::Edge* e1 = nullptr;  // start
    _Visibility::Edge* e2 = nullptr;  // end
    bool changed = true;   // created or moved since the last frame's end
    bool deleted = false;  // released
    Wall* next = nullptr;  // next wall of the build's list
};

}  // namespace light
