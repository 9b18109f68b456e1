#pragma once
// A driver buffer of decoded samples: a whole short sound, shared through the manager's cache
// by every source that plays it, or one second of a streamed sound, recycled through the
// manager's free list.
#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore::res {
class Sound;
}

namespace gcore::snd {

class Driver;
namespace openal {
class BufferHandle;
}

class Buffer : public rt::Object {
public:
    // Makes the driver's buffer.
    explicit Buffer(Driver* driver);

    // Stops the sound's last channel, drops its decoded data (decoded again on next use) and
    // destroys the driver's buffer.
    void dispose();

    openal::BufferHandle* handle = nullptr;
    gcore::res::Sound* sound = nullptr;
    bool isEnd = false;        // holds the end of the sound
    bool isStream = false;
    rt::Int refs = 0;          // sources holding it queued
    rt::Float lastStop = 0;    // clock when refs last fell to 0
    rt::Int start = 0;         // first sample held
    rt::Int samples = 0;       // samples held
    rt::Int sampleRate = 0;
    bool disposed = false;

private:
    Driver* driver = nullptr;
};

}  // namespace gcore::snd
