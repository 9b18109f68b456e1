#pragma once
// A light of the 3D scene: an object whose lighting shader the light system adds to the
// shaders of lit pass objects. Lights join the frame's light list when emitted.
#include "g3d/scene/Object.h"

namespace gsl {
class Shader;
}
namespace g3d {
class Vector;
}

namespace g3d::scene {

class Light : public Object {
public:
    explicit Light(gsl::Shader* shader, Object* parent = nullptr);

    void emit(RenderContext* ctx) override;
    // The direction of the light's shadows; none for a light without one.
    virtual Vector* getShadowDirection() { return nullptr; }

    gsl::Shader* shader = nullptr;  // the lighting shader this light contributes
    rt::Float objectDistance = 0;   // squared distance to the object being lit: a sort key
    Light* next = nullptr;          // the frame's light list
    rt::Float cullingDistance = 1e10;  // radius tested against the camera's frustum
    rt::Int priority = 0;
};

}  // namespace g3d::scene
