#include "gcore/CustomCursor.h"

#include <cmath>

namespace gcore {

CustomCursor::CustomCursor(rt::Array<BitmapData*>* frames, rt::Float speed, rt::Int offsetX, rt::Int offsetY)
    : frames(frames), speed(speed), offsetX(offsetX), offsetY(offsetY), frameDelay(1 / speed) {}

void CustomCursor::reset() {
    frameTime = 0;
    frameIndex = 0;
}

rt::Int CustomCursor::update(rt::Float dt) {
    // A cursor that does not advance (no frames, a speed of 0 or less, or one that is not a
    // number) keeps its frame, and so does a step whose length is not a finite time.
    rt::Int count = frames ? frames->length() : 0;
    if (count == 0 || !(frameDelay > 0) || !std::isfinite(frameDelay) || !std::isfinite(dt)) return -1;
    rt::Float t = frameTime + dt;
    if (t < 0) t = 0;
    // Whole frames elapsed, at once: a long step does not walk them one by one.
    rt::Float steps = std::floor(t / frameDelay);
    frameTime = t - steps * frameDelay;
    rt::Int idx = static_cast<rt::Int>(std::fmod(static_cast<rt::Float>(frameIndex) + steps, static_cast<rt::Float>(count)));
    if (idx == frameIndex) return -1;
    frameIndex = idx;
    return idx;
}

}  // namespace gcore
