#pragma once
// Reads a rectangular grid of cell values (shared with the caller, never changed) and extracts,
// for the cells a selector picks: closed outlines (marching squares with the selected cells on
// the right of travel, so outer outlines run clockwise and holes counter-clockwise), outlines
// grouped with their holes, covering rectangles, straight boundary runs between two kinds of
// cells, single-cell corners, and rectangles swept from a boundary run. The level map keeps one
// over its decoration flags; the level displays place walls, lights and decorations with it.
#include "libs/tilemap/Polygon.h"
#include "libs/tilemap/Segment.h"
#include "libs/tilemap/Selector.h"
#include "libs/tilemap/SplitMode.h"
#include "libs/tilemap/Vertex.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {

class PiercedPolygon;
class Rectangle;
class Corner;

class Parser : public rt::Object {
public:
    // Grid points where an outline arriving to the right turns: a trace may begin there.
    static constexpr bool START_MATRIX[16] = {false, false, false, false, false, false, false, false,
                                              true,  false, true,  false, false, false, true,  false};
    // STEP_MATRIX[d][s]: the direction an outline leaves a point of sample s reached moving in d.
    static const rt::Int STEP_MATRIX[4][16];
    // The 16 leaving directions for arrival direction d; fails with "cannot create a dir matrix
    // for the null direction" for -1. Only the saddles depend on d.
    static rt::Array<rt::Int>* createStepMatrix(rt::Int d);

    Parser(rt::Array<rt::Int>* grid, rt::Int wid, rt::Int hei) : grid(grid), wid(wid), hei(hei) {}

    // -- cells --
    // The value of a cell: the selector's outside value off the grid, 0 past a short array.
    rt::Int getCell(rt::Int cx, rt::Int cy, const Selector* selector) const;
    bool isSelected(rt::Int cx, rt::Int cy, const Selector* selector) const;
    // The 4-bit sample of grid point (x, y).
    rt::Int getSample(rt::Int x, rt::Int y, const Selector* selector) const;

    // -- outlines and rectangles --
    rt::Array<Polygon*>* getCollisionPolygons(Selector* selector);
    rt::Array<PiercedPolygon*>* getPiercedPolygons(Selector* selector);
    rt::Array<Rectangle*>* getCoveringRectangles(Selector* selector, SplitMode mode);

    // -- boundaries --
    // Maximal runs of grid lines with a selectorA cell on one side and a selectorB cell on the
    // side `normal` points to, in scan order; "invalid direction" for -1.
    rt::Array<Segment*>* getTransitionSegments(rt::Int normal, Selector* selectorA, Selector* selectorB);
    // Points where one selectorA cell meets three selectorB cells; measured: the lengths of the
    // two boundary runs that leave each corner.
    rt::Array<Corner*>* getCorners(Selector* selectorA, Selector* selectorB, bool measure = false);
    // Length of a boundary run from one cell along one grid line; "invalid normal" outside 0..3.
    rt::Int scanTransition(rt::Int x, rt::Int y, rt::Int normal, Selector* selector1, Selector* selector2);
    // The rectangle of fill cells swept from a boundary segment in dir between side cells (no
    // side test when side is null), or null when not one row or column fits; "invalid dir".
    Rectangle* scanRectangle(Segment* segment, rt::Int dir, Selector* fill, Selector* side);
    // The swept rectangle grown on through the openings of its far line, cut into pieces.
    rt::Array<Rectangle*>* scanRectangles(Segment* segment, rt::Int dir, Selector* fill, Selector* side);

    rt::Array<rt::Int>* grid = nullptr;  // row-major, index y * wid + x
    rt::Int wid = 0;
    rt::Int hei = 0;
};

}  // namespace libs::tilemap
