#include "gcore/snd/effect/Pitch.h"

namespace gcore::snd::effect {

Pitch::Pitch(rt::Float value) : Effect(u"pitch"), value(value) {}

}  // namespace gcore::snd::effect
