#pragma once
// Runs the picture of a node's subtree through any screen shader: the picture is bound to the
// shader's texture parameter and one full-target quad is drawn with it into a target of the
// input's size. The shader's program must have that parameter.
//
// A shader's parameters are plain fields, so the caller hands over how the picture reaches
// the named one: `Shader::of(shader)` does it for a shader class whose parameter is the usual
// `texture`.
#include "g2d/filter/Filter.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace g3d::mat {
class Texture;
}
namespace g3d::pass {
class ScreenFx;
}
namespace g3d::shader {
class ScreenShader;
}

namespace g2d::filter {

class Shader : public Filter {
public:
    // Throws "Shader does not have '<textureParam>' variable" when the program lacks it.
    Shader(g3d::shader::ScreenShader* shader, rt::Fn<void(g3d::mat::Texture*)> bindTexture,
           const rt::String& textureParam = u"texture");
    // A filter over a shader class whose sampler parameter is `texture` (its field texture__).
    template <class T>
    static Shader* of(T* shader) {
        return new Shader(shader, [shader](g3d::mat::Texture* t) { shader->texture__ = t; });
    }

    Tile* draw(RenderContext* ctx, Tile* input) override;
    g3d::shader::ScreenShader* get_shader() const;

    g3d::pass::ScreenFx* pass = nullptr;
    rt::String textureParam;
    bool nearest = false;  // sample the picture without filtering
    rt::Fn<void(g3d::mat::Texture*)> bindTexture;  // stores the picture in the textureParam parameter
};

}  // namespace g2d::filter
