#pragma once
// A block of cells of the quad tree: containment includes both edges, intersection excludes them.
#include "rt/Object.h"
#include "rt/Types.h"
#include "tool/quadTree/QtPoint.h"

namespace tool::quadTree {

class QtRectangle : public rt::Object {
public:
    QtRectangle(rt::Int x, rt::Int y, rt::Int w, rt::Int h) : x(x), y(y), w(w), h(h) {}

    bool contains(rt::Int cx, rt::Int cy) const { return x <= cx && cx <= x + w && y <= cy && cy <= y + h; }
    bool contains(const QtPoint* p) const { return contains(p->cx, p->cy); }
    bool intersects(const QtRectangle* o) const { return o->x < x + w && x < o->x + o->w && o->y < y + h && y < o->y + o->h; }

    rt::Int x = 0;
    rt::Int y = 0;
    rt::Int w = 0;
    rt::Int h = 0;
};

}  // namespace tool::quadTree
