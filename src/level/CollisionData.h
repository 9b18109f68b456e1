#pragma once
// The bits of a cell's collision word and the word each collision kind starts with. Bits 11 to
// 31 carry nothing and stay 0.
#include "level/ColType.h"
#include "rt/Types.h"

namespace level {

class CollisionData {
public:
    static constexpr rt::Int COLL_SOLID = 0x1;          // blocks movement
    static constexpr rt::Int COLL_FLOOR = 0x2;          // entities land and stand on it
    static constexpr rt::Int COLL_SEE_THROUGH = 0x4;    // does not block sight
    static constexpr rt::Int COLL_ONE_WAY = 0x8;        // a floor from above, passable from below
    static constexpr rt::Int COLL_LADDER = 0x10;        // climbable, not solid
    static constexpr rt::Int COLL_INVISIBLE = 0x20;     // solid but never a visible wall (doors)
    static constexpr rt::Int COLL_ROLL_ZONE = 0x40;     // solid but not a floor
    static constexpr rt::Int COLL_SLOPE_SUPPORT = 0x80; // the cell filled in under a slope
    static constexpr rt::Int COLL_ENTITY = 0x100;       // the collision belongs to an entity
    static constexpr rt::Int COLL_SLOPE = 0x200;        // slope: the ground height follows xr
    static constexpr rt::Int COLL_SLOPE_LEFT = 0x400;   // with COLL_SLOPE: rises toward the left

    // The word a freshly written cell of that kind holds.
    static rt::Int fromColType(ColType t) {
        switch (t) {
            case ColType::Empty: return 0x0;
            case ColType::Plain: return COLL_SOLID | COLL_FLOOR;
            case ColType::OneWay: return COLL_SOLID | COLL_FLOOR | COLL_ONE_WAY;
            case ColType::Ladder: return COLL_LADDER;
            case ColType::RollZone: return COLL_SOLID | COLL_ROLL_ZONE;
            case ColType::Invisible: return COLL_SOLID | COLL_FLOOR | COLL_INVISIBLE;
            case ColType::SlopeRight: return COLL_SLOPE;
            case ColType::SlopeLeft: return COLL_SLOPE | COLL_SLOPE_LEFT;
        }
        return 0x0;
    }
};

}  // namespace level
