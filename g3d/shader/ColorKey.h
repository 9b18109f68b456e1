#pragma once
// Discards the texels of one colour. All four channels are compared, alpha included: a key
// given as 0xRRGGBB has alpha 0 and so only matches transparent texels of that colour.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::shader {

class ColorKey : public gsl::Shader {
public:
    // The key 0xAARRGGBB, each channel over 255.
    explicit ColorKey(rt::Int color = 0);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    g3d::Vector* colorKey__ = new g3d::Vector();
};

}  // namespace g3d::shader
