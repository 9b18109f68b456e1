#include "gcore/snd/openal/SpatializationDriver.h"

#include <AL/al.h>

#include <cfloat>

#include "gcore/snd/Source.h"
#include "gcore/snd/effect/Spatialization.h"
#include "gcore/snd/openal/Driver.h"
#include "gcore/snd/openal/SourceHandle.h"

namespace gcore::snd::openal {

namespace {

void mirrored(ALuint id, ALenum param, const g3d::Vector* v) {
    alSource3f(id, param, static_cast<ALfloat>(-v->x), static_cast<ALfloat>(v->y), static_cast<ALfloat>(v->z));
}

}  // namespace

void SpatializationDriver::apply(Effect* effect, Source* source) {
    auto* e = dynamic_cast<gcore::snd::effect::Spatialization*>(effect);
    if (!e) return;
    driver->makeCurrent();
    ALuint id = static_cast<ALuint>(source->handle->inst);
    alSourcei(id, AL_SOURCE_RELATIVE, AL_FALSE);
    mirrored(id, AL_POSITION, e->position);
    mirrored(id, AL_VELOCITY, e->velocity);
    mirrored(id, AL_DIRECTION, e->direction);
    alSourcef(id, AL_REFERENCE_DISTANCE, static_cast<ALfloat>(e->referenceDistance));
    alSourcef(id, AL_ROLLOFF_FACTOR, static_cast<ALfloat>(e->rollOffFactor));
    alSourcef(id, AL_MAX_DISTANCE, e->maxDistance ? static_cast<ALfloat>(*e->maxDistance) : FLT_MAX);
}

void SpatializationDriver::unbind(Effect*, Source* source) {
    driver->makeCurrent();
    ALuint id = static_cast<ALuint>(source->handle->inst);
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0, 0, 0);
    alSource3f(id, AL_VELOCITY, 0, 0, 0);
    alSource3f(id, AL_DIRECTION, 0, 0, 0);
}

}  // namespace gcore::snd::openal
