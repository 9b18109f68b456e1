#include "libs/misc/Tweenie.h"

namespace libs::misc {

Tweenie::Tweenie(rt::Float fps) : baseFps(fps) {}

void Tweenie::destroy() { tlist = nullptr; }

Tween* Tweenie::create_(rt::Fn<rt::Float()> getter, rt::Fn<void(rt::Float)> setter, std::optional<rt::Float> from,
                        rt::Float to, std::optional<TType> type, std::optional<rt::Float> durationMs,
                        bool allowDuplicates) {
    if (!allowDuplicates) terminate_(getter, setter, false);
    Tween* t = new Tween(this);
    t->getter = getter;
    t->setter = setter;
    t->from = from ? *from : getter();
    t->speed = 1.0 / (durationMs.value_or(DEFAULT_DURATION) * baseFps / 1000.0);
    t->to = to;
    if (type) t->set_type(*type);
    if (from) setter(*from);
    tlist->push(t);
    return t;
}

void Tweenie::terminate_(rt::Fn<rt::Float()> getter, rt::Fn<void(rt::Float)>, bool withCallbacks) {
    for (rt::Int i = 0; tlist && i < tlist->length(); i++) {
        Tween* t = (*tlist)[i];
        if (t->done) continue;
        // The value is read again for every probe: ending a tween with its callbacks writes its
        // end value, and a value read once before would then match every tween after it.
        rt::Float v = getter();
        rt::Float old = t->getter();
        t->setter(old + 1);
        bool same = getter() != v;
        t->setter(old);
        if (!same) continue;
        if (withCallbacks) {
            t->ln = 1;
            t->complete(false);
        } else {
            t->done = true;
        }
    }
}

void Tweenie::completeAll() {
    if (!tlist) return;
    for (Tween* t : *tlist) t->ln = 1;
    update(1);
}

void Tweenie::update(rt::Float dt) {
    // Callbacks may create tweens (appended, and advanced in this update), or destroy the
    // manager: the list is read afresh at every step.
    rt::Int i = 0;
    while (tlist && i < tlist->length()) {
        Tween* t = (*tlist)[i];
        bool finished = t->internalUpdate(dt);
        if (!tlist) return;
        // A nested update (completeAll from a callback) may have moved or dropped it.
        if (tlist->get(i) != t) {
            rt::Int j = tlist->indexOf(t);
            if (j < 0) continue;
            i = j;
        }
        if (finished)
            tlist->removeAt(i);
        else
            i++;
    }
}

}  // namespace libs::misc
