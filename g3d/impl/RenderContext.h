#pragma once
// Base of the per-frame drawing contexts of the 2D and 3D scenes: the engine, the frame's time
// and the context's own render-target cache. The application sets elapsedTime from the frame
// timer before each render.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d {
class Engine;
}

namespace g3d::impl {

class TextureCache;

class RenderContext : public rt::Object {
public:
    // Takes the current engine.
    RenderContext();

    // A new frame: time moves on by elapsedTime and the frame number by one.
    void start();

    Engine* engine = nullptr;
    rt::Float time = 0;             // seconds
    rt::Float elapsedTime = 1.0 / 60;  // seconds since the previous frame
    rt::Int frame = 0;
    TextureCache* textures = nullptr;
};

}  // namespace g3d::impl
