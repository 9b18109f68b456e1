#pragma once
// A named kind of sounds with a volume, a cap on how many of them may be heard at once, and an
// option that folds stereo sounds to one channel.
#include "rt/Object.h"
#include "rt/Types.h"
#include "rt/String.h"

namespace gcore::snd {

class SoundGroup : public rt::Object {
public:
    explicit SoundGroup(const rt::String& name) : name(name) {}

    rt::String name;
    rt::Float volume = 1;
    rt::Int maxAudible = -1;   // -1: no limit
    bool mono = false;         // stereo sounds of the group are played on one channel
    rt::Int numAudible = 0;    // heard so far in the current frame
    rt::Float lastUpdate = 0;  // the frame's clock at which numAudible was last reset
    // The manager's update pass that last reset numAudible: two passes at one clock reading
    // still count apart.
    rt::Int lastPass = -1;
};

}  // namespace gcore::snd
