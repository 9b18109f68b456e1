#pragma once
// One sound request of the level, queued until the level audio resolves the frame's requests.
// Its fades, low-pass and hold settings may still be changed until the end of the frame.
#include <optional>

#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

class Entity;
namespace g2d::col {
class Point;
}
namespace gcore::res {
class Sound;
}
namespace gcore::snd {
class Channel;
}

namespace level::_LevelAudio {

class Event : public rt::Object {
public:
    // The sound lasts while cond answers true, looping or not, fading out over fadeOutTime
    // seconds once released; update runs with the channel every frame it plays.
    Event* holdWhile(rt::Fn<bool()> cond, bool loop = false, rt::Float fadeOutTime = 0,
                     rt::Fn<void(gcore::snd::Channel*)> update = nullptr);
    // Placed in the level (a pixel position or an entity to follow).
    bool isPositional() const { return pos != nullptr || target != nullptr; }
    // Played and tracked on its own instead of merged with its group.
    bool isIndividual() const { return static_cast<bool>(holdCond) || target != nullptr; }
    // The merge group of a sound file name: without its extension, and without a trailing run
    // of digits with one optional underscore before it ("use_1.wav" and "use_2.wav" give "use").
    static rt::String cleanName(const rt::String& fileName);

    Event* next = nullptr;        // in the queue of new events
    Event* nextOnHold = nullptr;  // in the list of playing individual events
    gcore::res::Sound* snd = nullptr;
    rt::String group;
    g2d::col::Point* pos = nullptr;  // pixels
    rt::Float volume = 1;
    rt::Float pitch = 1;             // 1: no pitch effect
    std::optional<rt::Float> lowPass;  // high-frequency gain
    Entity* target = nullptr;
    bool loop = false;
    rt::Float fadeInTime = 0;  // seconds
    rt::Fn<bool()> holdCond;
    rt::Float fadeOutTime = 0;  // seconds
    gcore::snd::Channel* channel = nullptr;
    rt::Fn<void(gcore::snd::Channel*)> update;
};

}  // namespace level::_LevelAudio
