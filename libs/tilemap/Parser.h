#pragma once
// Reads shapes out of a row-major grid of integers (index x + y * wid): the edges where cells of
// one kind meet cells of another, how far such an edge goes on, and the outlines of areas. It
// keeps a reference to the grid, so later changes of the grid are seen.
#include "libs/tilemap/Polygon.h"
#include "libs/tilemap/Segment.h"
#include "libs/tilemap/Selector.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {

class Parser : public rt::Object {
public:
    Parser(rt::Array<rt::Int>* grid, rt::Int wid, rt::Int hei) : grid(grid), wid(wid), hei(hei) {}

    // The maximal straight runs of cell edges with a cell matching `a` on one side and a cell
    // matching `b` on the other: normal 3 vertical edges with a on the right, 1 vertical with a
    // on the left, 2 horizontal with a above, 0 horizontal with a below. Vertical edges are
    // scanned for x = 0 .. wid, rows top to bottom; horizontal edges for y = 0 .. hei, columns
    // left to right.
    rt::Array<Segment*>* getTransitionSegments(rt::Int normal, Selector* a, Selector* b) const;
    // Steps from the edge position (x, y) in direction dir (0 up, 1 right, 2 down, 3 left) while
    // `a` matches the first cell and `b` the second across the edge: (x, y-1) and (x, y) when
    // moving sideways, (x-1, y) and (x, y) when moving up or down. Stops at the first mismatch
    // or when the position leaves the grid.
    rt::Int scanTransition(rt::Int x, rt::Int y, rt::Int dir, Selector* a, Selector* b) const;
    // The outlines of the connected areas of cells matching the selector, with only their turning
    // corners, each keeping its area on its right (clockwise with y down; a hole's outline runs
    // the other way) and starting at its first edge met scanning rows top to bottom. Holes are
    // outlines of their own; areas touching at a corner only are separate.
    rt::Array<Polygon*>* getCollisionPolygons(Selector* s) const;

    rt::Array<rt::Int>* grid = nullptr;
    rt::Int wid = 0;
    rt::Int hei = 0;

private:
    bool at(Selector* s, rt::Int x, rt::Int y) const {
        bool in = x >= 0 && y >= 0 && x < wid && y < hei;
        return s->matches(in ? grid->get(x + y * wid) : s->outsideVal);
    }
};

}  // namespace libs::tilemap
