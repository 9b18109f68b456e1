#pragma once
// Carries a pitch effect to the sources it is bound to.
#include "gcore/snd/EffectDriver.h"

namespace gcore::snd::openal {

class PitchDriver : public gcore::snd::EffectDriver {
public:
    // The source's pitch becomes the effect's value.
    void apply(Effect* effect, Source* source) override;
    // Back to normal pitch.
    void unbind(Effect* effect, Source* source) override;
};

}  // namespace gcore::snd::openal
