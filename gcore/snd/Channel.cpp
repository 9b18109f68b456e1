#include "gcore/snd/Channel.h"

#include "gcore/snd/ChannelGroup.h"
#include "gcore/snd/Manager.h"
#include "gcore/snd/SoundGroup.h"
#include "rt/Clock.h"

namespace gcore::snd {

rt::Int Channel::nextId = 0;

Channel::Channel() : id(nextId++) {}

rt::Float Channel::set_position(rt::Float v) {
    if (v > duration) v = duration;
    if (!(v >= 0)) v = 0;
    position = v;
    positionChanged = true;
    lastStamp = rt::Clock::stamp();
    return v;
}

bool Channel::set_pause(bool v) {
    if (pause && !v) lastStamp = rt::Clock::stamp();
    return pause = v;
}

void Channel::queueSound(gcore::res::Sound* s) { queue->push(s); }

void Channel::stop() {
    if (manager) manager->releaseChannel(this);
}

void Channel::updateCurrentVolume(rt::Float now) {
    // A paused channel keeps its fade for later: the fade goes on by the clock once unpaused.
    if (pause && currentFade) {
        currentVolume = volume;
    } else {
        ChannelBase::updateCurrentVolume(now);
    }
    channelGroup->updateCurrentVolume(now);
    currentVolume *= channelGroup->currentVolume * soundGroup->volume;
    if (!manager) return;
    for (Effect* e : *channelGroup->effects) currentVolume *= e->getVolumeModifier();
    for (Effect* e : *effects) currentVolume *= e->getVolumeModifier();
}

void Channel::calcAudibleVolume(rt::Float now) {
    updateCurrentVolume(now);
    audibleVolume = currentVolume;
    if (!manager) return;
    for (Effect* e : *channelGroup->effects) audibleVolume = e->applyAudibleVolumeModifier(audibleVolume);
    for (Effect* e : *effects) audibleVolume = e->applyAudibleVolumeModifier(audibleVolume);
}

}  // namespace gcore::snd
