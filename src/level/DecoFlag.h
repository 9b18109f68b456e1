#pragma once
// What kind of place a cell is for decoration: one bit per flag (1 << index) in the level map's
// decoration grid. The level map sets the structural ones; the level display adds its own marks
// (decorated, stamped, used, holes) while it dresses the level. Never saved.
#include "rt/Types.h"

namespace level {

enum class DecoFlag : rt::Int {
    Tmp,
    NoDeco,
    Decorated,
    BgWall,
    BgWallHole,
    NoBgWallHole,
    Collision,
    OneWay,
    Invisible,
    OnGround,
    NearCliff,
    OnOneWay,
    UnderOneWay,
    OnInvisible,
    Ladder,
    LadderTop,
    NearWall,
    Door,
    WallUsed,
    GroundUsed,
    StonePlatform,
    Water,
    Ceiling,
    WallStamped,
    FloorStamped,
    CeilingStamped,
    FatalFall,
    NoSmoke,
    NoFrontDeco,
    OverStructure,
    Slope,
};

// The flag's bit in a decoration word.
constexpr rt::Int decoBit(DecoFlag f) { return static_cast<rt::Int>(1u << static_cast<rt::Int>(f)); }

}  // namespace level
