#include "tool/mv/MvFly.h"

#include <cmath>

#include "Entity.h"
#include "binser/SavedClass.h"

template <class V>
void tool::mv::MvFly::visitFields(V& v) {
    v(u"target", target);
    v(u"linear", linear);
    v(u"tx", tx);
    v(u"ty", ty);
}
VV_CLASS(tool::mv::MvFly, tool::AutoMove);

tool::mv::MvFly* tool::mv::MvFly::construct(Entity* parent) {
    AutoMove::construct(parent);
    tx = (parent->cx + parent->xr) * 24;
    ty = (parent->cy + parent->yr) * 24 - parent->hei * 0.5;
    return this;
}

bool tool::mv::MvFly::goto_(rt::Int cx, rt::Int cy) { return gotoPixel(cx * 24.0, cy * 24.0, false); }

bool tool::mv::MvFly::gotoPixel(rt::Float x, rt::Float y, bool linear) {
    this->linear = linear;
    rt::Int cx = static_cast<rt::Int>(x / 24), cy = static_cast<rt::Int>(y / 24);
    if (target) {
        target->cx = cx;
        target->cy = cy;
    } else {
        target = new tool::CPoint(cx, cy);
    }
    tx = x;
    ty = y;
    return true;
}

void tool::mv::MvFly::update() {
    if (!target) return;
    rt::Float px = (parent->cx + parent->xr) * 24;
    rt::Float py = (parent->cy + parent->yr) * 24 - parent->hei * 0.5;
    rt::Float a = std::atan2(ty - py, tx - px);
    rt::Float d2 = (tx - px) * (tx - px) + (ty - py) * (ty - py);
    if (d2 >= 64) {
        if (linear) {
            parent->dx = speed * std::cos(a);
            parent->dy = speed * std::sin(a);
        } else {
            parent->dx += speed * 0.04 * std::cos(a);
            parent->dy += speed * 0.04 * std::sin(a);
        }
    } else {
        onTargetReached();
    }
}
