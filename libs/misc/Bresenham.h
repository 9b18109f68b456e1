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
    // Whether pass(x, y) holds on every cell of the thin line between the two cells, both ends
    // included, walked from the end with the lower major coordinate (the sight rays' walk). Stops
    // at the first refusal; allocates nothing.
    template <class F>
    static bool checkThinLine(rt::Int x0, rt::Int y0, rt::Int x1, rt::Int y1, F pass) {
        bool steep = (y1 > y0 ? y1 - y0 : y0 - y1) > (x1 > x0 ? x1 - x0 : x0 - x1);
        if (steep) {
            rt::Int t = x0;
            x0 = y0, y0 = t, t = x1, x1 = y1, y1 = t;
        }
        if (x0 > x1) {
            rt::Int t = x0;
            x0 = x1, x1 = t, t = y0, y0 = y1, y1 = t;
        }
        rt::Int deltaX = x1 - x0, deltaY = y1 > y0 ? y1 - y0 : y0 - y1;
        rt::Int err = deltaX / 2;
        rt::Int ystep = y0 < y1 ? 1 : -1;
        rt::Int y = y0;
        for (rt::Int x = x0; x <= x1; x++) {
            if (!(steep ? pass(y, x) : pass(x, y))) return false;
            err -= deltaY;
            if (err < 0) {
                y += ystep;
                err += deltaX;
            }
        }
        return true;
    }
};

}  // namespace libs::misc
