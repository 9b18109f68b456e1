#pragma once
// Draws a segment mesh as a screen-facing line: each vertex is pushed along its direction by
// uv.x x lengthScale and sideways across the projected direction by half of width pixels.
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class LineShader : public gsl::Shader {
public:
    explicit LineShader(rt::Float width = 1.5, rt::Float lengthScale = 1);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    rt::Float lengthScale__ = 0;
    rt::Float width__ = 0;
};

}  // namespace g3d::shader
