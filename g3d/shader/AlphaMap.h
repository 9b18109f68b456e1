#pragma once
// Masks the pixel: its alpha is multiplied by the blue channel of a mask texture, read at the
// element's texture coordinate scaled and shifted. A mask drawn white where opaque and black
// elsewhere works as it is; a mask without blue hides everything.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class AlphaMap : public gsl::Shader {
public:
    explicit AlphaMap(g3d::mat::Texture* texture);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;              // the mask
    g3d::Vector* uvScale__ = new g3d::Vector(1, 1);     // mask coordinate = uv x uvScale + uvDelta
    g3d::Vector* uvDelta__ = new g3d::Vector(0, 0);
};

}  // namespace g3d::shader
