#pragma once
// A crow on the ground: it rests (pecking and looking back), then hops along its platform in
// series of 1 to 4 hops, turning now and then and before the platform's end, and flies up and
// away, shrinking and fading, when a member of the hero's team comes near.
#include "Critter.h"
#include "libs/Cooldown.h"
#include "rt/Array.h"

namespace gcore::res {
class Sound;
}
namespace gcore::snd::effect {
class Spatialization;
}

namespace critter {

class Crow : public Critter {
public:
    // The level cooldown that keeps crows from flapping aloud more than once in 0.66 s.
    static constexpr rt::Int LEVEL_CD_FLY_SOUND = libs::Cooldown::key(u"fleeSoundCrow");
    static_assert(LEVEL_CD_FLY_SOUND == 0xFC00000);  // other parts of the game share the key

    // -- life cycle --
    Crow(pr::Level* level, rt::Int cx, rt::Int cy) : Critter(level, cx, cy) { fixed = false; }
    // The first one loads the fly sounds.
    void init() override;
    // Asleep; a crow that flew off is sent home.
    void onLeaveScreen() override;

    // -- per frame --
    // A flying crow shrinks, fades and tilts toward its flight.
    void postUpdate() override;

    // -- per fixed step --
    void fixedUpdate() override;
    // Lands on solid ground when falling onto it.
    void onStepY() override;

    // -- flight --
    // Flies up and away toward the side of `direction`'s sign (0: the way it faces); it stays
    // awake 1 s after leaving the view. Nothing while it flies already or when it is fixed.
    void flee(rt::Int direction);

    rt::Float tang = 0;       // flight angle, radians, y downward
    rt::Float spd = 0;        // hop and flight speed factor
    rt::Float fleeDist2 = 0;  // cells², nearer team members scare it
    rt::Float fleeSpd = 0;    // flight speed ramp 0..1
    rt::Int jumps = 0;        // hops left in the series
    bool fleeing = false;
    gcore::snd::effect::Spatialization* sndSpace = nullptr;  // of its fly sound, none when silent
    bool fixed = false;  // never walks, falls or flies off

    // Loaded by the first init, kept for the program's life.
    static inline rt::Array<gcore::res::Sound*>* flySounds = nullptr;
};

}  // namespace critter
