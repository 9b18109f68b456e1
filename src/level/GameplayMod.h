#pragma once
// The gameplay modifiers a run can carry. The case order is the saved form and never changes.
#include "rt/Types.h"

namespace level {

enum class GameplayMod : rt::Int {
    ForcedDarkness,
    DeathBombs,
    ExplodingDoors,
    BloodThirst,
    FullPoison,
    ChickenLightning,
    ExtraFlyingBois,
    InvisibleMobs,
    BulletHell,
    SpikedMushrooms,
    SuperJumps,
    RandomEquipment,
};

}  // namespace level
