#pragma once
// Plays a channel or group faster and higher (value above 1) or slower and lower.
#include "gcore/snd/Effect.h"

namespace gcore::snd::effect {

class Pitch : public gcore::snd::Effect {
public:
    explicit Pitch(rt::Float value = 1);

    rt::Float value = 1;
};

}  // namespace gcore::snd::effect
