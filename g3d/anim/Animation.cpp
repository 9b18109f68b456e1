#include "g3d/anim/Animation.h"

#include <cmath>

#include "g3d/scene/Object.h"
#include "rt/Error.h"

namespace g3d::anim {

Animation::Animation(rt::String name, rt::Int frameCount, rt::Float sampling)
    : name(name), frameCount(frameCount), sampling(sampling) {
    objects = new rt::Array<scene::Object*>();
}

rt::Float Animation::update(rt::Float dt) {
    if (!isInstance) throw rt::Error(u"You must instanciate this animation first");
    if (!isPlaying()) return 0;

    if (events && onEvent) {
        rt::Int last = static_cast<rt::Int>(std::floor(frame + speed * dt * sampling));
        if (last > frameCount - 1) last = frameCount - 1;
        for (rt::Int i = static_cast<rt::Int>(std::floor(frame)); i <= last; i++) {
            if (i == lastEvent) continue;
            lastEvent = i;
            rt::Array<rt::String>* names = events->get(i);
            if (!names || names->isEmpty()) continue;
            rt::Float old = frame;
            frame = i;
            for (rt::String n : *names) onEvent(n);
            if (frame != i || i != frameCount - 1) return dt - (i - old) / (speed * sampling);
            // Events of the last frame: play on from where the step began, so the end of the
            // animation is reached within this same step.
            frame = old;
            break;
        }
    }

    if (onAnimEnd && speed != 0) {
        rt::Float e = (frameCount - frame) / (speed * sampling);
        if (dt >= e && e > 0) {
            frame = frameCount;
            onAnimEnd();
            if (frame == frameCount && isPlaying()) {
                if (!loop) return 0;
                frame = 0;
            }
            return dt - e;
        }
    }

    frame += speed * dt * sampling;
    if (frame >= frameCount) {
        // An animation without frames stays at 0 rather than wrapping by zero (NaN).
        frame = (loop && frameCount > 0) ? std::fmod(frame, static_cast<rt::Float>(frameCount)) : frameCount;
    }
    return 0;
}

bool Animation::isPlaying() const { return !pause && std::abs(speed) > 1e-6; }

void Animation::sync(bool) { throw rt::Error(u"assert"); }

rt::Dyn Animation::getPropValue(rt::String, rt::String) { return nullptr; }

}  // namespace g3d::anim
