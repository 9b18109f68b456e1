#pragma once
// Helpers around the engine's Voronoi diagrams for scattering things evenly: well-spread random
// points in a box, a relaxation step that evens the cells out, and a cell's area and centroid.
#include "rt/Array.h"
#include "rt/Types.h"

namespace g2d::col {
class Bounds;
class Cell;
class Diagram;
class Point;
class Voronoi;
}  // namespace g2d::col
namespace libs {
class Rand;
}

namespace tool {

class VoronoiExt {
public:
    // count points in [xMin, xMax) x [yMin, yMax), every pair farther apart than minDist. Each
    // try draws the whole set from rnd (x, then y, point after point); after maxTries failed
    // tries it traces the box and throws "could not generate a valid set of points".
    static rt::Array<g2d::col::Point*>* genPoints(libs::Rand* rnd, rt::Float minDist, rt::Float xMin, rt::Float yMin,
                                                  rt::Float xMax, rt::Float yMax, rt::Int count,
                                                  rt::Int maxTries = 128);
    // Whether every pair is strictly farther apart than minDist.
    static bool checkMinDist(rt::Array<g2d::col::Point*>* points, rt::Float minDist);
    // One step of relaxation: each site moves halfway toward its cell's centroid (when that is
    // more than 2 pixels away); the diagram of the moved sites, by the same builder and box.
    static g2d::col::Diagram* relax(g2d::col::Voronoi* voronoi, g2d::col::Diagram* diagram, g2d::col::Bounds* bounds);
    // The centroid of the cell's polygon; its site when the polygon has no area.
    static g2d::col::Point* cellCentroid(g2d::col::Cell* cell);
    // The signed area of the cell's polygon.
    static rt::Float cellArea(g2d::col::Cell* cell);
};

}  // namespace tool
