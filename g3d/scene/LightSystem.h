#pragma once
// Chooses the lights of each lit pass object: lights outside the camera's view are dropped for
// the frame, the rest ordered by priority then distance, and every lit object gets the ambient
// shader plus at most maxLightsPerObject lights. With no more lights than that the order is the
// same for everyone and sorted once a frame; beyond it, each object ranks them by its own
// distance.
#include "rt/Object.h"
#include "rt/Types.h"

namespace gsl {
class Globals;
class ShaderList;
}  // namespace gsl
namespace g3d {
class Vector;
}
namespace g3d::col {
class Frustum;
class Sphere;
}  // namespace g3d::col
namespace g3d::shader {
class AmbientLight;
}

namespace g3d::scene {

class Light;
class Object;
class RenderContext;

class LightSystem : public rt::Object {
public:
    LightSystem();

    // -- per frame --
    void initLights(RenderContext* ctx);
    void initGlobals(gsl::Globals* globals);
    // shaders with the ambient shader and the chosen lights' shaders in front.
    gsl::ShaderList* computeLight(scene::Object* obj, gsl::ShaderList* shaders);
    // Higher priority first, then nearer first.
    static rt::Int sortLight(Light* a, Light* b);
    // Writes the ambient shader's constant: the light starts at the ambient colour.
    void set_additiveLighting(bool v);
    bool get_additiveLighting() const;

    rt::Int maxLightsPerObject = 6;
    shader::AmbientLight* ambientShader = nullptr;
    rt::Int lightCount = 0;  // lights kept this frame
    RenderContext* ctx = nullptr;
    Light* shadowLight = nullptr;
    Vector* ambientLight = nullptr;
    bool perPixelLighting = true;

private:
    void sortLights();
    col::Frustum* frustum = nullptr;  // the frame's culling shapes, reused
    col::Sphere* sphere = nullptr;
};

}  // namespace g3d::scene
