#pragma once
// One running tween: moves a value from `from` to `to` along an easing curve, reaching the value
// through a getter and a setter so that any field of any object can be tweened. Made by
// `Tweenie::create_`, advanced by its Tweenie once per update.
#include <optional>

#include "libs/misc/TType.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::misc {

class Tweenie;

class Tween : public rt::Object {
public:
    // -- life cycle --
    explicit Tween(Tweenie* tweenie);

    // -- callbacks (each returns the tween, so calls can follow one another) --
    Tween* end(rt::Fn<void()> cb);            // when a play ends
    Tween* start(rt::Fn<void()> cb);          // once, at the first update after the delay
    Tween* update(rt::Fn<void()> cb);         // after every written value
    Tween* updateT(rt::Fn<void(rt::Float)> cb);  // same, with the linear progress

    // -- timing --
    // Waits that many milliseconds, counted in updates at the manager's frame rate, before
    // starting.
    Tween* delayMs(rt::Float ms);
    // A second tween of the same value toward `to`, started when this one ends, from the value
    // this one ended on.
    Tween* chainMs(rt::Float to, std::optional<TType> type = std::nullopt,
                   std::optional<rt::Float> durationMs = std::nullopt);
    // Also sets `interpolate` to the curve of the type.
    void set_type(TType t);

    // -- ending --
    // Stops where it is: the manager drops it at its next update, writing and calling nothing.
    void endWithoutCallbacks();
    // Writes the end value and runs the end callbacks; from an update, a tween with plays left
    // starts its next play instead of finishing.
    void complete(bool fromUpdate = false);
    // Advances by dt frames; answers whether the tween is finished.
    bool internalUpdate(rt::Float dt);

    // The easing function of a type, as a function of the linear progress.
    static rt::Float ease(TType type, rt::Float t);

    Tweenie* tw = nullptr;
    bool done = false;
    bool paused = false;
    rt::Fn<rt::Float()> getter;
    rt::Fn<void(rt::Float)> setter;
    rt::Float n = 0;       // last curve value
    rt::Float ln = 0;      // linear progress, 0 to 1
    rt::Float speed = 1;   // progress per frame
    rt::Float from = 0;
    rt::Float to = 0;
    TType type = TType::TEase;  // set through set_type
    rt::Int plays = 1;          // -1 plays for ever
    bool pixelSnap = false;     // round every written value to a whole number
    rt::Int delay = 0;          // updates to wait before starting
    rt::Fn<void()> onUpdate;
    rt::Fn<void(rt::Float)> onUpdateT;
    rt::Fn<void()> onEnd;
    rt::Fn<void()> onStart;     // cleared once called
    rt::Fn<void()> chainedEvent;
    rt::Fn<rt::Float(rt::Float)> interpolate;

private:
    void write(rt::Float v);
};

}  // namespace libs::misc
