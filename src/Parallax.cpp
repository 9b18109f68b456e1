#include "Parallax.h"

#include <algorithm>
#include <cmath>

#include "g2d/col/Bounds.h"

rt::Float Parallax::project(rt::Float v, rt::Float c, rt::Float V, rt::Float W, rt::Float s) {
    rt::Float a = c + V * (v / W) - V / 2;
    return std::floor(a + (v - a) * s + 0.5);
}

void Parallax::calcAbsPos() {
    rt::Float ox = x, oy = y;
    bool changed = posChanged;
    rt::Float px = project(x, view->x, vwid, bounds->xMax - bounds->xMin, scrollX);
    rt::Float py = project(y, view->y, vhei, bounds->yMax - bounds->yMin, scrollY);
    if (limitBounds) {
        px = std::min(std::max(px, limitBounds->xMin), limitBounds->xMax);
        py = std::min(std::max(py, limitBounds->yMin), limitBounds->yMax);
    }
    x = px;
    y = py;
    posChanged = true;
    g2d::Object::calcAbsPos();
    x = ox;
    y = oy;
    posChanged = changed;
}

Parallax* Parallax::construct(g2d::col::Bounds* bounds, Viewport* view, g2d::Object* parent,
                              g2d::col::Bounds* limitBounds) {
    g2d::Object::construct(parent);
    this->bounds = bounds;
    this->view = view;
    this->limitBounds = limitBounds;
    vwid = Viewport::get_NATIVE_WIDTH();
    vhei = Viewport::get_NATIVE_HEIGHT();
    return this;
}
