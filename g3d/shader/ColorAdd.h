#pragma once
// Adds a colour to the pixel after texturing and tinting: red, green and blue grow by the
// vector's x, y and z; alpha is left alone. Drawables carry it for their colour add.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::shader {

class ColorAdd : public gsl::Shader {
public:
    // Adds nothing until its colour is set.
    explicit ColorAdd(g3d::Vector* color = nullptr);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    g3d::Vector* color__ = new g3d::Vector();
};

}  // namespace g3d::shader
