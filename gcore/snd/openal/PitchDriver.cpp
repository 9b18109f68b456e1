#include "gcore/snd/openal/PitchDriver.h"

#include <AL/al.h>

#include "gcore/snd/Source.h"
#include "gcore/snd/effect/Pitch.h"
#include "gcore/snd/openal/SourceHandle.h"

namespace gcore::snd::openal {

void PitchDriver::apply(Effect* effect, Source* source) {
    auto* pitch = dynamic_cast<gcore::snd::effect::Pitch*>(effect);
    if (!pitch) return;
    alSourcef(static_cast<ALuint>(source->handle->inst), AL_PITCH, static_cast<ALfloat>(pitch->value));
}

void PitchDriver::unbind(Effect*, Source* source) {
    alSourcef(static_cast<ALuint>(source->handle->inst), AL_PITCH, 1.0f);
}

}  // namespace gcore::snd::openal
