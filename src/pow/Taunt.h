#pragma once
// The taunt: a power that provokes monsters (it sets their cooldown `taunted` and the status
// `Taunted`). So far the factors a taunted monster's skills run with; the power itself comes with
// the active powers.
#include "rt/Types.h"

namespace pow {

class Taunt {
public:
    static constexpr rt::Float CASTSPEEDMULT = 1.5;     // charge speed of a taunted monster
    static constexpr rt::Float COOLDOWNSPEEDMULT = 2;   // cooldown speed of a taunted monster
};

}  // namespace pow
