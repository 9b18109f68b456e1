#pragma once
// A driver source as the manager holds it: the back end's source name, the samples already
// played from buffers taken off its queue since the stream began, and the auxiliary sends of
// the reverbs bound to it.
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/Object.h"

namespace gcore::snd {
class Effect;
}

namespace gcore::snd::openal {

class SourceHandle : public rt::Object {
public:
    rt::Int inst = 0;          // the OpenAL source name
    rt::Int sampleOffset = 0;  // samples of the buffers unqueued since the stream began
    bool playing = false;
    rt::Int nextAuxiliarySend = 0;
    rt::Array<rt::Int>* freeAuxiliarySends = new rt::Array<rt::Int>();
    rt::Map<gcore::snd::Effect*, rt::Int>* effectToAuxiliarySend = new rt::Map<gcore::snd::Effect*, rt::Int>();
};

}  // namespace gcore::snd::openal
