#pragma once
// Carries one sound effect to the audio back end: made by the driver for each effect, updated
// once a frame while the effect is bound to some source, applied to each source that has it,
// unbound when a source lets it go and released when no source has used it for its retain
// time. This base does nothing: it serves effect kinds the back end cannot render.
#include "rt/Object.h"

namespace gcore::snd {

class Effect;
class Source;

class EffectDriver : public rt::Object {
public:
    virtual void release(Effect* effect);
    virtual void update(Effect* effect);
    virtual void apply(Effect* effect, Source* source);
    virtual void unbind(Effect* effect, Source* source);
};

}  // namespace gcore::snd
