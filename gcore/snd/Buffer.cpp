#include "gcore/snd/Buffer.h"

#include "gcore/res/Sound.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/Driver.h"
#include "rt/Clock.h"

namespace gcore::snd {

Buffer::Buffer(Driver* driver) : driver(driver) {
    handle = driver->createBuffer();
    lastStop = rt::Clock::stamp();
}

void Buffer::dispose() {
    disposed = true;
    if (sound) {
        if (sound->channel) sound->channel->stop();
        sound->data = nullptr;
    }
    driver->destroyBuffer(handle);
}

}  // namespace gcore::snd
