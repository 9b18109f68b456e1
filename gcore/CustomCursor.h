#pragma once
// An animated mouse cursor: images played at a frame rate, with a hot spot. The native cursors
// made from the images are built on first use by the system layer and kept in `alloc`.
#include "rt/Array.h"
#include "rt/Object.h"

namespace gcore {

class BitmapData;

class CustomCursor : public rt::Object {
public:
    CustomCursor(rt::Array<BitmapData*>* frames, rt::Float speed, rt::Int offsetX, rt::Int offsetY);

    void reset();
    // Advances by dt seconds; the new frame index, or -1 when the frame did not change.
    rt::Int update(rt::Float dt);

    rt::Array<BitmapData*>* frames = nullptr;
    rt::Float speed = 0;  // frames per second
    rt::Int offsetX = 0;
    rt::Int offsetY = 0;
    rt::Array<void*>* alloc = nullptr;  // native cursors, one per frame, once built
    rt::Float frameDelay = 0;
    rt::Float frameTime = 0;
    rt::Int frameIndex = 0;
};

}  // namespace gcore
