#include "gcore/CustomCursor.h"

namespace gcore {

CustomCursor::CustomCursor(rt::Array<BitmapData*>* frames, rt::Float speed, rt::Int offsetX, rt::Int offsetY)
    : frames(frames), speed(speed), offsetX(offsetX), offsetY(offsetY), frameDelay(1 / speed) {}

void CustomCursor::reset() {
    frameTime = 0;
    frameIndex = 0;
}

rt::Int CustomCursor::update(rt::Float dt) {
    rt::Float t = frameTime + dt;
    rt::Int idx = frameIndex;
    while (t >= frameDelay) {
        t -= frameDelay;
        idx++;
    }
    frameTime = t;
    rt::Int count = frames ? frames->length() : 0;
    if (idx >= count) idx = count == 0 ? 0 : idx % count;
    if (idx == frameIndex) return -1;
    frameIndex = idx;
    return idx;
}

}  // namespace gcore
