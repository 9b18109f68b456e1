#pragma once
// Multiplies the pixel by the vertex colour (or adds it).
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class VertexColorAlpha : public gsl::Shader {
public:
    VertexColorAlpha();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    bool additive__ = false;
};

}  // namespace g3d::shader
