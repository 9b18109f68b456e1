#pragma once
// A driver buffer as the manager holds it: the back end's buffer name, and whether it was last
// queued as the end of its stream.
#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore::snd::openal {

class BufferHandle : public rt::Object {
public:
    rt::Int inst = 0;  // the OpenAL buffer name
    bool isEnd = false;
};

}  // namespace gcore::snd::openal
