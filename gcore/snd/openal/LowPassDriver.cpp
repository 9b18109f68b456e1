#include "gcore/snd/openal/LowPassDriver.h"

#include <AL/efx.h>

#include "gcore/snd/effect/LowPass.h"

namespace gcore::snd::openal {

namespace {

// The effect extension's entry points, inert on this platform.
void filterf(rt::Int, int, rt::Float) {}
void deleteFilter(rt::Int) {}

}  // namespace

void LowPassDriver::update(Effect* effect) {
    auto* e = dynamic_cast<gcore::snd::effect::LowPass*>(effect);
    if (!e) return;
    filterf(inst, AL_LOWPASS_GAIN, 1.0);
    filterf(inst, AL_LOWPASS_GAINHF, e->gainHF);
}

void LowPassDriver::release(Effect*) { deleteFilter(inst); }

}  // namespace gcore::snd::openal
