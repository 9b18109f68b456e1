#pragma once
// One playing sound: a logical voice with its own position, volume, loop flag and queue of
// follow-up sounds. The manager binds it to a driver source while it ranks among the heard
// channels; otherwise it runs virtual, its position moving with the clock, so that it resumes
// where it would have been when it gains a source again.
#include "gcore/snd/ChannelBase.h"
#include "rt/Array.h"
#include "rt/Fn.h"

namespace gcore::res {
class Sound;
}

namespace gcore::snd {

class ChannelGroup;
class Manager;
class SoundGroup;
class Source;

class Channel : public ChannelBase {
public:
    Channel();

    // -- playback --
    // Clamped to [0, duration]; the source restarts there at the next update.
    rt::Float set_position(rt::Float v);
    // Paused time does not count towards the position.
    bool set_pause(bool v);
    // Plays after the current sound, in order.
    void queueSound(gcore::res::Sound* sound);
    // The manager releases the channel.
    void stop();

    // -- volume --
    void updateCurrentVolume(rt::Float now) override;
    // currentVolume passed through the effects' audible hooks, into audibleVolume.
    void calcAudibleVolume(rt::Float now);

    Channel* next = nullptr;          // next in the manager's list
    Manager* manager = nullptr;       // null once released
    Source* source = nullptr;         // null while virtual
    rt::Int id = 0;                   // newer channels have higher ids
    gcore::res::Sound* sound = nullptr;
    rt::Float duration = 0;           // seconds of `sound`
    SoundGroup* soundGroup = nullptr;
    ChannelGroup* channelGroup = nullptr;
    rt::Float position = 0;           // seconds into `sound`
    bool pause = false;
    bool loop = false;
    bool allowVirtual = true;         // may go virtual for being too quiet
    rt::Float audibleVolume = 1;
    rt::Float lastStamp = 0;          // clock at which `position` was last valid
    bool isVirtual = false;
    bool isLoading = false;
    bool positionChanged = false;     // the source must restart at `position`
    rt::Array<gcore::res::Sound*>* queue = new rt::Array<gcore::res::Sound*>();
    rt::Fn<void()> onEnd;             // each time the current sound reaches its end; unset does nothing

    static rt::Int nextId;
};

}  // namespace gcore::snd
