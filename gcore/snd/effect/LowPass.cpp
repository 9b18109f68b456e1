#include "gcore/snd/effect/LowPass.h"

namespace gcore::snd::effect {

LowPass::LowPass() : Effect(u"lowpass") { priority = 100; }

}  // namespace gcore::snd::effect
