#pragma once
// Base of the shadow-map passes: draws the shadow casters' depth from a light camera into a map
// of size x size in a single-channel float format (or depth packed into RGBA where that format
// is missing), blurred to soften the edges. The mode says which casters are drawn: none, the
// static ones into a map made once, all of them every frame, or both merged.
#include "g3d/Matrix.h"
#include "g3d/pass/Default.h"
#include "g3d/pass/RenderMode.h"
#include "gcore/PixelFormat.h"

namespace gsl {
class Shader;
}
namespace g3d {
class Camera;
}
namespace g3d::mat {
class Texture;
}
namespace g3d::scene {
class Light;
}

namespace g3d::pass {

class Blur;

class Shadows : public Default {
public:
    explicit Shadows(scene::Light* light, std::optional<gcore::PixelFormat> format = std::nullopt);

    // A change releases the static map.
    virtual void set_size(rt::Int s);
    Matrix* getShadowProj();
    bool isUsingWorldDist() const { return false; }
    rt::Array<gsl::Output*>* getOutputs() override;
    // The pass objects the mode draws now, in order.
    pass::Object* filterPasses(pass::Object* passes);

    Camera* lightCamera = nullptr;
    gcore::PixelFormat format = gcore::PixelFormat::R16F;
    mat::Texture* staticTexture = nullptr;
    scene::Light* light = nullptr;
    RenderMode mode = RenderMode::None;
    rt::Int size = 1024;
    gsl::Shader* shader = nullptr;
    Blur* blur = nullptr;
    rt::Float power = 30;   // sharpness of the shade's fall-off with depth
    rt::Float bias = 0.01;  // depth added to the map before comparing, against self-shadowing
};

}  // namespace g3d::pass
