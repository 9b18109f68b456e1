#pragma once
// The shared full-screen quad of the screen passes: two triangles covering clip space, with
// v = 0 at the top.
#include "g3d/prim/Primitive.h"

namespace g3d::prim {

class Plane2D : public Primitive {
public:
    // One per engine, made on first request.
    static Plane2D* get();
    void alloc(Engine* engine) override;
    void render(Engine* engine) override;
};

}  // namespace g3d::prim
