#pragma once
// Grid geometry of the level maps: the package turns a grid of integer cells (collisions or
// decoration flags) into outlines, boundary runs, corners and covering rectangles. Coordinates
// are cells, x to the right and y downward; cell (cx, cy) is the unit square whose top-left grid
// point is (cx, cy). Directions are codes: -1 none, 0 up, 1 right, 2 down, 3 left.
//
// The sample of a grid point is a 4-bit code of its selected neighbour cells: 1 top-left,
// 2 top-right, 4 bottom-right, 8 bottom-left. 7, 11, 13 and 14 are concave corners of a selected
// region, 5 and 10 the two saddles.
//
// A Vertex is a grid point; segments and polygons share vertex objects rather than copy them,
// and the rectangle cutting keys its graph by vertex identity.
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {

class Vertex : public rt::Object {
public:
    Vertex(rt::Int x, rt::Int y, rt::Int sample = 0) : x(x), y(y), sample(sample) {}

    // Samples with three selected cells: the concave corners.
    static constexpr bool CONCAVE_MATRIX[16] = {false, false, false, false, false, false, false, true,
                                                false, false, false, true,  false, true,  true,  false};

    // -- comparators for stable sorts --
    static rt::Int xSort(const Vertex* a, const Vertex* b) { return a->x - b->x; }
    static rt::Int ySort(const Vertex* a, const Vertex* b) { return a->y - b->y; }

    rt::Int x = 0;
    rt::Int y = 0;
    rt::Int sample = 0;  // of the point when made; 0 for the ends of boundary runs
};

}  // namespace libs::tilemap
