#pragma once
// The border pass's shader: one flat colour.
#include "g3d/Vector.h"
#include "g3d/shader/ScreenShader.h"

namespace g3d::pass::_Border {

class BorderShader : public g3d::shader::ScreenShader {
public:
    BorderShader();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters after flipY, in parameter order.
    g3d::Vector* color__ = new g3d::Vector();
};

}  // namespace g3d::pass::_Border
