#pragma once
// Would carry a reverb effect to OpenAL's effect extension through an auxiliary slot. That
// extension is not bound on this platform (its entry points do nothing), so nothing is heard;
// what the driver keeps for real is the effect's retain time, which holds the reverb's tail,
// and each source's bookkeeping of auxiliary sends.
#include "gcore/snd/EffectDriver.h"
#include "rt/Types.h"

namespace gcore::snd::effect {
class LowPass;
class Reverb;
}  // namespace gcore::snd::effect

namespace gcore::snd::openal {

class Driver;

class ReverbDriver : public gcore::snd::EffectDriver {
public:
    explicit ReverbDriver(Driver* driver);

    // Sends the reverb's parameters and the slot gain wetDryMix / 100; the effect is then
    // retained for decayTime + reflectionsDelay + reverbDelay after its last source.
    void update(Effect* effect) override;
    // Finds the source's auxiliary send for the effect (0 when none).
    void apply(Effect* effect, Source* source) override;
    // Gives the effect's send back to the source's free sends.
    void unbind(Effect* effect, Source* source) override;
    // Empties the slot and deletes it and the effect.
    void release(Effect* effect) override;

    // The value sent for an extension reverb parameter number: 1 density, 2 diffusion, 3 gain,
    // 4 high-frequency gain, 5 decay time, 6 decay high-frequency ratio, 7 reflections gain,
    // 8 reflections delay, 9 late reverberation gain, 10 late reverberation delay, 12 room
    // rolloff factor. Gains in millibels become linear, percentages fractions.
    static rt::Float parameter(gcore::snd::effect::Reverb* reverb, rt::Int number);

    Driver* driver = nullptr;
    rt::Int inst = 0;  // the extension effect's name; 0: none made
    rt::Int slot = 0;  // the auxiliary slot's name; 0: none made
    gcore::snd::effect::LowPass* dryFilter = nullptr;
};

}  // namespace gcore::snd::openal
