#pragma once
// One of the manager's fixed driver sources: the voice a heard channel is bound to, with the
// buffers queued on it (oldest first) and the progressive decode of the next stream buffer.
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gcore::res {
class Sound;
}

namespace gcore::snd {

class Buffer;
class Channel;
class Driver;
namespace openal {
class SourceHandle;
}

class Source : public rt::Object {
public:
    // Makes the driver's source.
    explicit Source(Driver* driver);

    rt::String toString() const;

    rt::Int id = 0;
    openal::SourceHandle* handle = nullptr;
    Channel* channel = nullptr;
    rt::Array<Buffer*>* buffers = new rt::Array<Buffer*>();
    rt::Float volume = -1;   // last volume sent; -1: none yet
    bool playing = false;
    rt::Int start = 0;       // sample of the sound at which the first queued buffer starts
    // The next stream buffer, decoded a slice per frame: which sound and start it is for, its
    // bytes, and how far the decode has got (a sample of the sound).
    gcore::res::Sound* streamSound = nullptr;
    rt::Bytes* streamBuffer = nullptr;
    rt::Int streamStart = 0;
    rt::Int streamPos = 0;

    static rt::Int nextId;
};

}  // namespace gcore::snd
