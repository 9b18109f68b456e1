#pragma once
// The tween manager that every process owns (and the boot object once more, for real-time
// tweens): its owner advances it every frame by its `tmod`, so tweens slow down and pause with
// their process. Durations in milliseconds become frames at the rate given at construction.
#include <optional>

#include "libs/misc/TType.h"
#include "libs/misc/Tween.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"

namespace libs::misc {

class Tweenie : public rt::Object {
public:
    static constexpr rt::Float DEFAULT_DURATION = 1000;  // ms, for a tween made without one

    // -- life cycle --
    explicit Tweenie(rt::Float fps);
    // Forgets every tween.
    void destroy();

    // -- tweens --
    // Starts a tween of the value behind getter/setter toward `to`. Without `from` the tween
    // starts from the current value; with it, that value is written at once. Unless duplicates
    // are allowed, tweens already driving the same value stop silently where they are.
    Tween* create_(rt::Fn<rt::Float()> getter, rt::Fn<void(rt::Float)> setter, std::optional<rt::Float> from,
                   rt::Float to, std::optional<TType> type = std::nullopt,
                   std::optional<rt::Float> durationMs = std::nullopt, bool allowDuplicates = false);
    // The same for a double field of an object: `tw->create(mask, &g2d::Object::alpha, 1.0)`.
    template <class C>
    Tween* create(C* obj, rt::Float C::*field, std::optional<rt::Float> from, rt::Float to,
                  std::optional<TType> type = std::nullopt, std::optional<rt::Float> durationMs = std::nullopt,
                  bool allowDuplicates = false) {
        return create_([obj, field] { return obj->*field; }, [obj, field](rt::Float v) { obj->*field = v; }, from,
                       to, type, durationMs, allowDuplicates);
    }
    // Ends every running tween that drives the same value as `getter`: with callbacks it jumps
    // to its end value and runs its end callbacks, without it just stops. The tweens are found
    // by writing through their setters and reading `getter` back, so any two getter/setter
    // pairs over one field match. `setter` is not used.
    void terminate_(rt::Fn<rt::Float()> getter, rt::Fn<void(rt::Float)> setter, bool withCallbacks);
    // Every tween writes its end value and runs its end callbacks.
    void completeAll();
    rt::Int count() const { return tlist ? tlist->length() : 0; }

    // -- per frame --
    // Advances every tween once (also those made by callbacks during the update) and drops the
    // finished ones.
    void update(rt::Float dt = 1);

    rt::Array<Tween*>* tlist = new rt::Array<Tween*>();  // running tweens, in order of creation
    rt::Float baseFps = 60;
};

}  // namespace libs::misc
