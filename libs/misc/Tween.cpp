#include "libs/misc/Tween.h"

#include <cmath>

#include "libs/misc/Tweenie.h"
#include "rt/Num.h"
#include "rt/Random.h"

namespace libs::misc {

namespace {

rt::Float bezier(rt::Float t, rt::Float p0, rt::Float p1, rt::Float p2, rt::Float p3) {
    rt::Float u = 1 - t;
    return u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3;
}

// Halves away from zero: -2.5 gives -3, 2.5 gives 3.
rt::Float roundHalfAway(rt::Float v) { return std::round(v); }

// Every tween starts with the same empty callbacks; sharing them keeps a new tween cheap.
const rt::Fn<void()>& emptyCallback() {
    static const rt::Fn<void()> f = [] {};
    return f;
}
const rt::Fn<void(rt::Float)>& emptyCallbackT() {
    static const rt::Fn<void(rt::Float)> f = [](rt::Float) {};
    return f;
}
// One shared easing function per type, so changing a tween's type allocates nothing.
const rt::Fn<rt::Float(rt::Float)>& curveOf(TType type) {
    static rt::Fn<rt::Float(rt::Float)> curves[static_cast<int>(TType::TBackOut) + 1];
    rt::Fn<rt::Float(rt::Float)>& f = curves[static_cast<int>(type)];
    if (!f) f = [type](rt::Float t) { return Tween::ease(type, t); };
    return f;
}

}  // namespace

Tween::Tween(Tweenie* tweenie) : tw(tweenie) {
    if (!onUpdate) onUpdate = emptyCallback();
    if (!onUpdateT) onUpdateT = emptyCallbackT();
    if (!onEnd) onEnd = emptyCallback();
    if (!onStart) onStart = emptyCallback();
    if (!chainedEvent) chainedEvent = emptyCallback();
    set_type(TType::TEase);
}

Tween* Tween::end(rt::Fn<void()> cb) {
    onEnd = cb;
    return this;
}

Tween* Tween::start(rt::Fn<void()> cb) {
    onStart = cb;
    return this;
}

Tween* Tween::update(rt::Fn<void()> cb) {
    onUpdate = cb;
    return this;
}

Tween* Tween::updateT(rt::Fn<void(rt::Float)> cb) {
    onUpdateT = cb;
    return this;
}

Tween* Tween::delayMs(rt::Float ms) {
    delay = rt::toInt(roundHalfAway(tw->baseFps * ms / 1000.0));
    return this;
}

Tween* Tween::chainMs(rt::Float to, std::optional<TType> type, std::optional<rt::Float> durationMs) {
    Tween* next = tw->create_(getter, setter, std::nullopt, to, type, durationMs, true);
    next->paused = true;
    chainedEvent = [next] {
        next->paused = false;
        next->from = next->getter();
    };
    return next;
}

void Tween::set_type(TType t) {
    type = t;
    interpolate = curveOf(t);
}

void Tween::endWithoutCallbacks() { done = true; }

void Tween::complete(bool fromUpdate) {
    write(from + (to - from) * interpolate(1));
    if (onUpdate) onUpdate();
    if (onUpdateT) onUpdateT(1);
    if (onEnd) onEnd();
    if (chainedEvent) chainedEvent();
    if (fromUpdate && (plays == -1 || plays >= 2)) {
        if (plays != -1) plays--;
        n = 0;
        ln = 0;
    } else {
        done = true;
    }
}

bool Tween::internalUpdate(rt::Float dt) {
    if (done) return true;
    if (paused) return false;
    if (delay > 0) {
        delay--;  // counts updates, whatever dt is
        return false;
    }
    if (onStart) {
        rt::Fn<void()> cb = onStart;
        onStart = nullptr;
        cb();
    }
    bool advance = type != TType::TRand || rt::Random::intBelow(100) <= 32;
    if (advance) ln += speed * dt;
    n = interpolate(ln);
    if (ln >= 1) {
        complete(true);
        return done;
    }
    rt::Float d = to - from;
    rt::Float v;
    if (type == TType::TShake) {
        rt::Float sign = d > 0 ? 1 : d < 0 ? -1 : 0;
        v = from + sign * rt::Random::float01() * std::fabs(d * n);
    } else if (type == TType::TShakeBoth) {
        rt::Float r = rt::Random::float01();
        rt::Float s = (rt::Random::int32() & 1) ? 1 : -1;
        v = from + d * r * n * s;
    } else {
        v = from + d * n;
    }
    write(v);
    if (onUpdate) onUpdate();
    if (onUpdateT) onUpdateT(ln);
    return false;
}

rt::Float Tween::ease(TType type, rt::Float t) {
    switch (type) {
        case TType::TLinear:
        case TType::TRand: return t;
        case TType::TLoop: return bezier(t, 0, 1.33, 1.33, 0);
        case TType::TLoopEaseIn: return bezier(t, 0, 0, 2.25, 0);
        case TType::TLoopEaseOut: return bezier(t, 0, 2.25, 0, 0);
        case TType::TEase: return bezier(t, 0, 0, 1, 1);
        case TType::TEaseIn: return bezier(t, 0, 0, 0.5, 1);
        case TType::TEaseOut: return bezier(t, 0, 0.5, 1, 1);
        case TType::TBurn: return bezier(t, 0, 1, 0, 1);
        case TType::TBurnIn: return bezier(t, 0, 1, 1, 1);
        case TType::TBurnOut: return bezier(t, 0, 0, 0, 1);
        case TType::TZigZag: return bezier(t, 0, 2.5, -1.5, 1);
        case TType::TShake:
        case TType::TShakeBoth: return bezier(t, 0.5, 1.22, 1.25, 0);
        case TType::TJump: return bezier(t, 0, 2, 2.79, 1);
        case TType::TElasticEnd: return bezier(t, 0, 0.7, 1.5, 1);
        case TType::TElasticStart: return bezier(t, 0, -0.5, 0.7, 1);
        case TType::TElasticBoth: return bezier(t, 0, -0.62, 1, 1.59);
        case TType::TBackOut: return 1 + (t - 1) * (t - 1) * (2.70158 * (t - 1) + 1.70158);
    }
    return t;
}

void Tween::write(rt::Float v) { setter(pixelSnap ? roundHalfAway(v) : v); }

}  // namespace libs::misc
