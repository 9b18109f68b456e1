#pragma once
// Muffles a channel or group by cutting its high frequencies: gainHF 1 leaves it alone.
#include "gcore/snd/Effect.h"

namespace gcore::snd::effect {

class LowPass : public gcore::snd::Effect {
public:
    LowPass();

    rt::Float gainHF = 1;
};

}  // namespace gcore::snd::effect
