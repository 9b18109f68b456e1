#include "gcore/snd/EffectDriver.h"

namespace gcore::snd {

void EffectDriver::release(Effect*) {}

void EffectDriver::update(Effect*) {}

void EffectDriver::apply(Effect*, Source*) {}

void EffectDriver::unbind(Effect*, Source*) {}

}  // namespace gcore::snd
