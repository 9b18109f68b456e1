#pragma once
// What the lit layers read of the level they show and of the running game: the game time that
// drives fog, smoke, water and post effects, whether the level is plunged into darkness, and
// whether the game's VHS cooldown runs. The level implements it; a container made without a
// level sees no running game.
#include "rt/Object.h"
#include "rt/Types.h"

namespace light {

class LightedLevel : public rt::Object {
public:
    // Seconds: the running game's frame time divided by the wanted frame rate.
    virtual rt::Float getGameTime() = 0;
    // The level row's gameplay flag 3, or else the run's forced darkness outside the level
    // groups 1 and 3.
    virtual bool hasDarkness() = 0;
    // The running game's cooldown 0x4400000 is held.
    virtual bool hasVhsCooldown() = 0;
};

}  // namespace light
