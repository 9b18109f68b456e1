#include "tool/Area.h"

#include "Entity.h"
#include "Fx.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "ui/Console.h"

namespace tool {

Area::Area(rt::Float widPx, std::optional<rt::Float> heiPx) {
    if (heiPx) {
        this->widPx = widPx;
        this->heiPx = *heiPx;
    } else {
        this->widPx = this->heiPx = widPx * 2;
        isCircle = true;
    }
    if (ui::Console::hasFlag(u"area")) debugDraw(0x07AAF8);
}

void Area::setAbsolutePos(rt::Float x, rt::Float y) {
    relativeTo = nullptr;
    this->x = x;
    this->y = y;
}

void Area::setRelativePos(Entity* e, rt::Float x, rt::Float y) {
    relativeTo = e;
    this->x = x;
    this->y = y;
}

rt::Float Area::getAnchorX() const {
    if (!relativeTo) return x;
    return (relativeTo->cx + relativeTo->xr) * 24 + x * relativeTo->dir;
}

rt::Float Area::getAnchorY() const {
    if (!relativeTo) return y;
    return (relativeTo->cy + relativeTo->yr) * 24 - relativeTo->hei / 2 + y;
}

bool Area::touches(const Entity* e) const {
    rt::Float ax = getAnchorX();
    rt::Float ay = getAnchorY();
    rt::Float ex = (e->cx + e->xr) * 24;
    rt::Float ey = (e->cy + e->yr) * 24 - e->hei / 2;
    rt::Float rad = e->radius;
    if (e->useRectHitbox) {
        rt::Float h = e->hei / 2;
        // Half-sizes of the area as a box: a circle counts as a square of 0.75 × its radius.
        rt::Float hw = isCircle ? 0.75 * widPx / 2 : widPx / 2;
        rt::Float hh = isCircle ? 0.75 * widPx / 2 : heiPx / 2;
        return ex - rad - hw <= ax && ax < ex + rad + hw && ey - h - hh <= ay && ay < ey + h + hh;
    }
    if (isCircle) {
        rt::Float reach = rad + widPx / 2;
        return (ax - ex) * (ax - ex) + (ay - ey) * (ay - ey) <= reach * reach;
    }
    rt::Float m = 0.75 * rad;
    return ax - widPx / 2 - m <= ex && ex < ax + widPx / 2 + m && ay - heiPx / 2 - m <= ey && ey < ay + heiPx / 2 + m;
}

void Area::debugDraw(rt::Int colour) const {
    pr::Game* g = pr::Game::ME;
    Fx* fx = g && g->curLevel ? g->curLevel->fx : nullptr;
    if (fx) fx->debugArea(getAnchorX(), getAnchorY(), widPx, heiPx, isCircle, colour);
}

}  // namespace tool
