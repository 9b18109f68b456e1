#pragma once
// The shadow map of a directional light looking straight down: an orthographic light camera
// fitted each frame around the shadow casters (and, when every caster is dynamic, cut to what
// the main camera sees), a white one-pixel frame around the map so that nothing is shadowed
// beyond its edge, and the shader that lit meshes read the map through.
#include "g3d/pass/Shadows.h"
#include "rt/Fn.h"

namespace g3d::mat {
class DepthBuffer;
}
namespace g3d::shader {
class DirShadow;
class MinMaxShader;
}  // namespace g3d::shader

namespace g3d::pass {

class Border;
template <class T>
class ScreenFxOf;

class DirShadowMap : public Shadows {
public:
    explicit DirShadowMap(scene::Light* light, std::optional<gcore::PixelFormat> format = std::nullopt);

    void set_mode(RenderMode m);
    void set_size(rt::Int s) override;
    // Fits camera->orthoBounds, in light view space, around the casters.
    void calcShadowBoundsDefault(Camera* camera);
    void setGlobals() override;
    // Points the shader at the map and the light camera's projection.
    void syncShader(mat::Texture* texture);
    pass::Object* draw(pass::Object* passes) override;

    bool customDepth = false;  // the map has a depth buffer of its own
    mat::DepthBuffer* depth = nullptr;
    shader::DirShadow* dshader = nullptr;
    Border* border = nullptr;  // made on the first draw when no GPU memory existed before
    ScreenFxOf<shader::MinMaxShader>* mergePass = nullptr;
    rt::Fn<void(Camera*)> calcShadowBounds;
};

}  // namespace g3d::pass
