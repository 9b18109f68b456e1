#pragma once
// An area of the level that produces something over time (fog banks, drips, torch sparks,
// motes). It holds no particles itself: its owner gives it handlers, usually an update handler
// that allocates particles from a pool inside the area. The emitter decides when they run: only
// while its activation condition holds (owners test the area, grown by `padding`, against the
// screen), at most once per tick period, and until its duration, when one is set, runs out.
// Owners update their emitters once per frame with their elapsed frames and drop those whose
// `destroyed` is set.
#include <optional>

#include "libs/Cooldown.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace libs {
class Delayer;
}

namespace libs::gfx {

class Emitter : public rt::Object {
public:
    // The emitter's two cooldowns.
    static constexpr rt::Int TICK_KEY = Cooldown::key(u"emitterTick");
    static constexpr rt::Int LIFE_KEY = Cooldown::key(u"emitterLife");

    // -- life cycle --
    // Active and permanent; onActivate runs once here. Cooldowns and delayed calls count frames
    // of fps.
    static Emitter* create(rt::String id, rt::Float fps) { return (new Emitter())->construct(id, fps); }
    // Final and idempotent: drops pending cooldowns and delayed calls, then calls onDispose.
    void dispose();

    // -- area --
    // Without h the area is w by w; without w only the height changes when h is given.
    void setPosition(rt::Float x, rt::Float y, std::optional<rt::Float> w = std::nullopt,
                     std::optional<rt::Float> h = std::nullopt);
    void setSize(rt::Float w, rt::Float h) {
        wid = w;
        hei = h;
    }
    rt::Float get_left() const { return x; }
    rt::Float get_top() const { return y; }
    rt::Float get_right() const { return x + wid - 1; }  // inclusive edges
    rt::Float get_bottom() const { return y + hei - 1; }

    // -- timing --
    // The emitter disposes of itself at the first active update after s seconds of active time;
    // s of 0 or less: at the next active update. Nothing once the emitter is destroyed.
    void setDurationS(rt::Float s);
    // Calls onActivate or onDeactivate when the value changes; a destroyed emitter stays as it is.
    bool set_active(bool v);

    // -- per owner frame --
    // dt in frames: the condition, then (while active) the timers, the handler and the end of
    // the duration.
    virtual void update(rt::Float dt);

    rt::String id;
    rt::Float x = 0;  // top-left corner, level pixels
    rt::Float y = 0;
    rt::Float wid = 0;
    rt::Float hei = 0;
    Cooldown* cd = nullptr;          // tick and lifetime; none once disposed
    Delayer* delayer = nullptr;      // delayed calls for the handlers
    rt::Fn<bool()> activeCond;       // none: the emitter stays as it is
    bool active = false;             // true once constructed
    rt::Float dt = 0;                // frames of the last active update, for the handlers
    bool destroyed = false;
    rt::Float tickS = 0;             // handler period in seconds; 0 or less: every update
    rt::Int padding = 0;             // margin for the owner's condition, pixels
    bool permanent = true;           // false once a duration is set
    rt::Fn<void()> onActivate;
    rt::Fn<void()> onDeactivate;
    rt::Fn<void()> onUpdate;         // the periodic work
    rt::Fn<void()> onDispose;

protected:
    // Handlers set before this runs are kept; the others get do-nothing defaults.
    Emitter* construct(rt::String id, rt::Float fps);

private:
    void changeActive(bool v);
};

}  // namespace libs::gfx
