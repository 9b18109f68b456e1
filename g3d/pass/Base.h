#pragma once
// A render pass of the 3D renderer: draws a list of pass objects with the frame's context.
#include "rt/Object.h"
#include "rt/String.h"

namespace g3d::scene {
class RenderContext;
}

namespace g3d::pass {

class Object;


class Base : public rt::Object {
public:
    explicit Base(rt::String name = rt::String()) : name(name) {}
    // Draws the list; returns it (possibly reordered). The base draws nothing.
    virtual pass::Object* draw(pass::Object* passes) { return passes; }
    void setContext(scene::RenderContext* ctx) { this->ctx = ctx; }

    scene::RenderContext* ctx = nullptr;
    rt::String name;
};

}  // namespace g3d::pass
