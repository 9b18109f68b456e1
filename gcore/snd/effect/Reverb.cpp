#include "gcore/snd/effect/Reverb.h"

namespace gcore::snd::effect {

Reverb::Reverb(const ReverbPreset& preset) : Effect(u"reverb") { loadPreset(preset); }

void Reverb::loadPreset(const ReverbPreset& p) {
    room = p.room;
    roomHF = p.roomHF;
    roomRolloffFactor = p.roomRolloffFactor;
    decayTime = p.decayTime;
    decayHFRatio = p.decayHFRatio;
    reflections = p.reflections;
    reflectionsDelay = p.reflectionsDelay;
    reverb = p.reverb;
    reverbDelay = p.reverbDelay;
    diffusion = p.diffusion;
    density = p.density;
    hfReference = p.hfReference;
}

}  // namespace gcore::snd::effect
