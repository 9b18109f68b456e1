#include "tool/CollideUtils.h"

#include "g2d/col/Bounds.h"
#include "g2d/col/Circle.h"

namespace {

using g2d::col::Bounds;
using g2d::col::Circle;

bool circleBounds(const Circle* c, const Bounds* b) {
    rt::Float cx = c->x, cy = c->y, r = c->ray;
    if (cx < b->xMin - r || cx > b->xMax + r || cy < b->yMin - r || cy > b->yMax + r) return false;
    // Beyond a corner diagonally, only the corner itself can be reached.
    auto farFrom = [&](rt::Float px, rt::Float py) { return (cx - px) * (cx - px) + (cy - py) * (cy - py) > r * r; };
    if (cx < b->xMin && cy < b->yMin && farFrom(b->xMin, b->yMin)) return false;
    if (cx > b->xMax && cy < b->yMin && farFrom(b->xMax, b->yMin)) return false;
    if (cx < b->xMin && cy > b->yMax && farFrom(b->xMin, b->yMax)) return false;
    if (cx > b->xMax && cy > b->yMax && farFrom(b->xMax, b->yMax)) return false;
    return true;
}

}  // namespace

bool tool::CollideUtils::collide(rt::Object* a, rt::Object* b) {
    auto* ca = dynamic_cast<Circle*>(a);
    auto* cb = dynamic_cast<Circle*>(b);
    auto* ba = dynamic_cast<Bounds*>(a);
    auto* bb = dynamic_cast<Bounds*>(b);
    if (ca && cb) {
        rt::Float dx = ca->x - cb->x, dy = ca->y - cb->y, rr = ca->ray + cb->ray;
        return dx * dx + dy * dy < rr * rr;
    }
    if (ba && bb) return !(bb->xMax < ba->xMin || bb->yMax < ba->yMin || ba->xMax < bb->xMin || ba->yMax < bb->yMin);
    if (ca && bb) return circleBounds(ca, bb);
    if (ba && cb) return circleBounds(cb, ba);
    return false;
}
