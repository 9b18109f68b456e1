#pragma once
// Delayed calls counted in frames: the owner (a process, or the boot object for real-time work)
// advances the delayer every frame by its own `tmod`, so a paused or slowed process delays its
// calls with it. Delays in seconds or milliseconds become frames at the rate given at
// construction.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace libs {

class Delayer : public rt::Object {
public:
    // One pending call (the system's `libs._Delayer.Task`).
    struct Task : rt::Object {
        rt::Float t = 0;          // due frame, on the `now` scale
        rt::String id;            // null for a call without id
        rt::Fn<void()> cb;        // cleared once run
    };

    // -- life cycle --
    explicit Delayer(rt::Float fps);
    // Drops the pending calls; nothing may be added afterwards.
    void destroy();

    // -- adding --
    void addMs(rt::String id, rt::Fn<void()> cb, rt::Float ms);
    void addS(rt::String id, rt::Fn<void()> cb, rt::Float seconds);
    void addF(rt::String id, rt::Fn<void()> cb, rt::Float frames);

    // -- querying and cancelling (a null id means the calls without id) --
    bool hasId(rt::String id) const;
    void cancelById(rt::String id);
    void cancelEverything();
    // Frames left until the earliest call with this id, or of all calls when id is null;
    // -1 when there is none.
    rt::Float getNextDelayF(rt::String id = rt::String()) const;
    // Moves every pending call by `frames` (negative: sooner).
    void modifyDelayF(rt::Float frames);

    // -- per frame --
    // Runs every call due at `now` (before it advances), then adds dt to `now`. A call added
    // with a delay of 0 therefore runs at the next update, and a call added by a callback that
    // is already due runs in this one.
    void update(rt::Float dt);

    rt::Array<Task*>* delays = new rt::Array<Task*>();  // by due frame; ties in order of addition
    rt::Float now = 0;                                  // frames since construction
    rt::Float fps = 60;

private:
    void add(rt::String id, rt::Fn<void()> cb, rt::Float dueFrame);
};

}  // namespace libs
