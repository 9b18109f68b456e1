#pragma once
// The taunt: a power that provokes monsters (it sets their cooldown `taunted` and the status
// `Taunted`). So far its tuning: the factors a taunted monster's skills run with and what its hits
// deal and receive; the power itself comes with the active powers.
#include "rt/Types.h"

namespace pow {

class Taunt {
public:
    static constexpr rt::Float VOLTEDIVIDER = 4;
    static constexpr rt::Float SPEEDMULTIPLIER = 1.5;
    static constexpr rt::Float TPCHARGE = 0.25;
    static constexpr rt::Float CASTSPEEDMULT = 1.5;     // charge speed of a taunted monster
    static constexpr rt::Float COOLDOWNSPEEDMULT = 2;   // cooldown speed of a taunted monster
    static constexpr rt::Float DMGMULT = 0.5;           // bonus of melee hits between two taunted entities
};

}  // namespace pow
