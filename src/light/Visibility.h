#pragma once
// 2D lighting's shadow geometry. The lit layers keep one Visibility: the set of light-blocking
// walls of the level (static level geometry, plus dynamic walls that doors and breakable blocks
// move and release). A point light asks it for the region it reaches: the part of its range
// disc that no wall hides, written as an indexed triangle mesh into the light's volume, so the
// light's shader only lights what the light can see.
//
// A build looks only at the walls in range and in the light's mask. Their ends, pulled onto the
// range circle when outside, are sorted by angle around the light; ends hidden behind a nearer
// wall are dropped, and each end past which the light goes on casts a projection onto the next
// wall behind it (or onto the circle). Consecutive ends then bound fan triangles from the
// light, quads out to the projections, and arcs of the circle where nothing blocks. The region
// changes course only at wall ends, so walls are expected not to cross one another, as the
// sides of level geometry never do.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d::col {
class Ray;
}
namespace light::_Visibility {
class Edge;
class IPoint;
}  // namespace light::_Visibility

namespace light {

class LightGraphics;
class Wall;

class Visibility : public rt::Object {
public:
    // -- life cycle --
    Visibility();

    // -- walls --
    Wall* addStaticWall(rt::Float x1, rt::Float y1, rt::Float x2, rt::Float y2, rt::Int mask = -1);
    // A wall of no length, placed later with setValues.
    Wall* createDynamicWall(rt::Int mask = -1);
    // Throws "this wall is not a a dynamic wall" for a wall that is not dynamic. The wall stops
    // blocking at once and stays `changed` until the frame's postUpdate, so lights near it
    // rebuild once.
    void releaseDynamicWall(Wall* wall);
    void clear();

    // -- per frame --
    // After every light synced: forgets released walls and lowers `changed`.
    void postUpdate();

    // -- polygon build --
    // The region a light at (x, y) with `range` reaches, written into `target`'s mesh (replacing
    // it). Only walls sharing a bit with `mask` block it. Vertices are relative to (x, y) unless
    // `absolute`.
    void drawPolygon(LightGraphics* target, bool absolute, rt::Int mask, rt::Float x, rt::Float y, rt::Float range);
    // The arc sector between two consecutive ends lying on the circle; false when the arc is too
    // short to need one.
    bool drawPie(LightGraphics* target, _Visibility::Edge* from, _Visibility::Edge* to, bool absolute);
    // Sorts the working list by angle, merges ends at the same point; returns the new head.
    _Visibility::Edge* sortAndRemoveDuplicateEdges(_Visibility::Edge* list);
    // Drops the ends hidden behind a nearer wall and projects the others; returns the new head.
    _Visibility::Edge* projectAndRemoveOccludedEdges(_Visibility::Edge* edges, Wall* walls);

    rt::Array<Wall*>* walls = new rt::Array<Wall*>();         // static and dynamic, in insertion order
    rt::Array<Wall*>* dynamicWalls = new rt::Array<Wall*>();
    _Visibility::IPoint* center = nullptr;
    rt::Float range = 0;
    _Visibility::IPoint* tmpPoint = nullptr;
    _Visibility::IPoint* tmpPoint2 = nullptr;
    g2d::col::Ray* tmpRay = nullptr;

private:
    // The point's vertex in the current mesh, written on first use.
    rt::Int vertex(LightGraphics* target, _Visibility::IPoint* p, bool absolute);
    void triangle(LightGraphics* target, _Visibility::IPoint* a, _Visibility::IPoint* b, _Visibility::IPoint* c,
                  bool absolute);
    void drawDisc(LightGraphics* target, bool absolute);
};

}  // namespace light
