#pragma once
// Gives a channel group the echo of a place (a cave, a hall): the twelve values of a reverb
// preset and the mix of the reverberated sound. Its tail outlives the last source: the driver
// keeps it for decay time plus delays after it is unbound.
#include "gcore/snd/Effect.h"
#include "gcore/snd/effect/ReverbPreset.h"

namespace gcore::snd::effect {

class Reverb : public gcore::snd::Effect {
public:
    explicit Reverb(const ReverbPreset& preset = ReverbPreset::DEFAULT);

    // Copies the preset's twelve values into the effect.
    void loadPreset(const ReverbPreset& preset);

    rt::Float wetDryMix = 100;  // percent of the reverberated sound
    rt::Float room = 0;
    rt::Float roomHF = 0;
    rt::Float roomRolloffFactor = 0;
    rt::Float decayTime = 0;
    rt::Float decayHFRatio = 0;
    rt::Float reflections = 0;
    rt::Float reflectionsDelay = 0;
    rt::Float reverb = 0;
    rt::Float reverbDelay = 0;
    rt::Float diffusion = 0;
    rt::Float density = 0;
    rt::Float hfReference = 0;
};

}  // namespace gcore::snd::effect
