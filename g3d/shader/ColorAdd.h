#pragma once
// Adds a colour to the pixel after texturing and tinting: red, green and blue grow by the
// vector's x, y and z; alpha is left alone. Drawables carry it for their colour add.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::shader {

class ColorAdd : public gsl::Shader {
public:
    // The colour 0xAARRGGBB, each channel over 255 (only red, green and blue are added).
    explicit ColorAdd(rt::Int color = 0);
    // Adds the vector's x, y and z; the vector is shared, not copied.
    explicit ColorAdd(g3d::Vector* color);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    g3d::Vector* color__ = new g3d::Vector();
};

}  // namespace g3d::shader
