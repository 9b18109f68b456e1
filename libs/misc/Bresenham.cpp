#include "libs/misc/Bresenham.h"

#include "g2d/col/IPoint.h"

namespace libs::misc {

namespace {

void span(rt::Int y, rt::Int x0, rt::Int x1, const rt::Fn<void(rt::Int, rt::Int)>& cb) {
    for (rt::Int x = x0; x <= x1; x++) cb(x, y);
}

rt::Int iabs(rt::Int v) { return v < 0 ? -v : v; }

}  // namespace

// Midpoint circle: each octant step fills the rows it reaches. The outer rows (cy +- x) are
// filled only when the error says the next step moves x, so no row is filled twice.
void Bresenham::iterateDisc(rt::Int cx, rt::Int cy, rt::Int r, rt::Fn<void(rt::Int, rt::Int)> cb) {
    if (r < 0) return;
    rt::Int x = r;
    rt::Int y = 0;
    rt::Int e = 1 - r;
    while (x >= y) {
        bool outerRows = (r < 2 || (x != y && y != 0)) && e >= 0;
        span(cy + y, cx - x, cx + x, cb);
        if (outerRows) span(cy + x, cx - y, cx + y, cb);
        if (y != 0) span(cy - y, cx - x, cx + x, cb);
        if (outerRows) span(cy - x, cx - y, cx + y, cb);
        y++;
        if (e < 0) {
            e += 2 * y + 1;
        } else {
            x--;
            e += 2 * (y - x) + 2;
        }
    }
}

rt::Array<g2d::col::IPoint*>* Bresenham::getDisc(rt::Int cx, rt::Int cy, rt::Int r) {
    auto* out = new rt::Array<g2d::col::IPoint*>();
    iterateDisc(cx, cy, r, [out](rt::Int x, rt::Int y) { out->push(new g2d::col::IPoint(x, y)); });
    return out;
}

rt::Array<Bresenham::Cell>* Bresenham::getFatLine(rt::Int x0, rt::Int y0, rt::Int x1, rt::Int y1,
                                                  bool keepOrder) {
    bool steep = iabs(y1 - y0) > iabs(x1 - x0);
    // Work along the major axis: X is the coordinate that advances every cell.
    rt::Int ax = steep ? y0 : x0, ay = steep ? x0 : y0;
    rt::Int bx = steep ? y1 : x1, by = steep ? x1 : y1;
    bool swapped = bx < ax;
    if (swapped) {
        rt::Int tx = ax, ty = ay;
        ax = bx, ay = by;
        bx = tx, by = ty;
    }
    rt::Int dx = bx - ax;
    rt::Int dy = iabs(by - ay);
    rt::Int step = by > ay ? 1 : -1;
    rt::Int e = dx / 2;
    rt::Int y = ay;
    auto* out = new rt::Array<Cell>();
    auto add = [out, steep](rt::Int major, rt::Int minor) {
        out->push(steep ? Cell{minor, major} : Cell{major, minor});
    };
    for (rt::Int X = ax; X <= bx; X++) {
        add(X, y);
        e -= dy;
        if (e < 0) {
            // A diagonal step: fill both cells of the corner.
            if (X < bx) {
                add(X, y + step);
                add(X + 1, y);
            }
            y += step;
            e += dx;
        }
    }
    if (keepOrder && swapped) out->reverse();
    return out;
}

}  // namespace libs::misc
