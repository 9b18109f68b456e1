#pragma once
// Grid rasterisation: filled discs span by span, and lines whose consecutive cells always share
// a side (no diagonal gaps, so nothing slips through a corner).
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Types.h"

namespace g2d::col {
class IPoint;
}

namespace libs::misc {

class Bresenham {
public:
    // A cell of a fat line.
    struct Cell {
        rt::Int x = 0;
        rt::Int y = 0;
        bool operator==(const Cell&) const = default;
    };

    // Calls back for each cell of the disc, row span by row span from left to right. Every cell
    // once for r >= 1; radius 0 gives the centre three times; a negative radius gives nothing.
    static void iterateDisc(rt::Int cx, rt::Int cy, rt::Int r, rt::Fn<void(rt::Int, rt::Int)> cb);
    // The cells of iterateDisc, in its order.
    static rt::Array<g2d::col::IPoint*>* getDisc(rt::Int cx, rt::Int cy, rt::Int r);
    // From the end with the lower major coordinate, unless keepOrder asks to start at (x0, y0).
    static rt::Array<Cell>* getFatLine(rt::Int x0, rt::Int y0, rt::Int x1, rt::Int y1, bool keepOrder = false);
};

}  // namespace libs::misc
