#pragma once
// What a renderer pass knows about the frame it draws: the engine, the time and the frame
// number. The application sets elapsedTime from the frame timer before each render.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d {
class Engine;
}

namespace g3d::impl {

class RenderContext : public rt::Object {
public:
    RenderContext();

    // A new frame: time moves on by elapsedTime and the frame number by one.
    void start();

    Engine* engine = nullptr;     // the current engine when the context was made
    rt::Float time = 0;           // seconds of frames drawn
    rt::Float elapsedTime = 1.0 / 60.0;
    rt::Int frame = 0;
};

}  // namespace g3d::impl
