#pragma once
// The ambient critters of levels: bats, crows and rats, black silhouettes drawn in the level's
// critter batch (see `Critter`). They touch nothing and nothing touches them; members of the
// hero's team scare them: a bat flies off and wakes the bats round it, a crow flies up and
// away, shrinking and fading, a rat runs away along its platform.
//
// A bat sleeps hanging under a ceiling and flies away when a member of the hero's team within
// 7 cells sees it; 0.3 to 0.5 s later it scares every other bat within 10 cells, once.
#include "Critter.h"
#include "libs/Cooldown.h"
#include "rt/Array.h"

class Entity;
namespace gcore::res {
class Sound;
}
namespace gcore::snd::effect {
class Spatialization;
}

namespace critter {

class Bat : public Critter {
public:
    // The level cooldown that keeps bats from flapping aloud more than twice a second.
    static constexpr rt::Int LEVEL_CD_FLY_SOUND = libs::Cooldown::key(u"fleeSound");
    static_assert(LEVEL_CD_FLY_SOUND == 0x31C00000);  // other parts of the game share the key

    // -- life cycle --
    Bat(pr::Level* level, rt::Int cx, rt::Int cy) : Critter(level, cx, cy) {}
    // Hangs under the first ceiling at most 11 cells above its cell (none within reach: it keeps
    // its cell). The first one loads the fly sounds.
    void init() override;
    // Back home, silent.
    void reset() override;
    // Asleep; a bat that was scared is sent home.
    void onLeaveScreen() override;

    // -- per fixed step --
    void fixedUpdate() override;

    // -- flight --
    // Starts the flight: it drops, then flies off toward the side of `foe` and up (without a
    // foe, to the left). Nothing while it flees already.
    void flee(Entity* foe);

    rt::Float spd = 0;  // cells per fixed step
    bool fleeing = false;
    rt::Float ang = 0;    // flight angle, radians, y downward
    rt::Float tang = 0;   // the angle it turns toward
    rt::Float accel = 0;  // speed ramp 0..1
    rt::Float delayF = 0;  // fixed steps left of the drop that starts a flight
    Entity* foe = nullptr;
    gcore::snd::effect::Spatialization* sndSpace = nullptr;  // of its fly sound, none when silent

    // Loaded by the first init, kept for the program's life.
    static inline rt::Array<gcore::res::Sound*>* flySounds = nullptr;
};

}  // namespace critter
