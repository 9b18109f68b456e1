#pragma once
// A circle or rectangle, attached to an entity or placed in level pixels: the hit area of monster
// attacks and weapon strikes, and the reach of automatic target choices. An attached area follows
// its entity: its centre is the entity's position (`cx` + `xr`) × 24 plus `x` mirrored by the
// entity's facing, and the entity's middle height plus `y` (not mirrored), read at each test.
#include <optional>

#include "rt/Object.h"
#include "rt/Types.h"

class Entity;

namespace tool {

class Area : public rt::Object {
public:
    // -- life cycle --
    // A rectangle widPx × heiPx, or without a height a circle of radius widPx.
    explicit Area(rt::Float widPx, std::optional<rt::Float> heiPx = std::nullopt);
    void setAbsolutePos(rt::Float x, rt::Float y);
    void setRelativePos(Entity* e, rt::Float x, rt::Float y);

    // -- geometry --
    // The centre in level pixels.
    rt::Float getAnchorX() const;
    rt::Float getAnchorY() const;
    // Whether the area reaches e's hit box. A circle against a rectangular hit box counts as a
    // square of half-size 0.75 × its radius, and a round entity against a rectangle as a square
    // of half-size 0.75 × the entity's radius; lower bounds are included, upper ones excluded.
    bool touches(const Entity* e) const;
    // Draws the area with the effects' debug display (nothing without a running level).
    void debugDraw(rt::Int colour) const;

    Entity* relativeTo = nullptr;  // none: x, y are level pixels
    rt::Float x = 0;               // pixels, centre (an offset from the anchor when attached)
    rt::Float y = 0;
    rt::Float widPx = 0;           // a circle's diameter
    rt::Float heiPx = 0;
    bool isCircle = false;
};

}  // namespace tool
