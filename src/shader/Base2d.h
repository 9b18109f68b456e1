#pragma once
// The game's 2D base shader for drawing into the lit layers: the engine's base shader, whose
// filter transform moves absolutePosition itself, plus the extra outputs of the lighting pipeline
// (preOutput: colour with self-illumination, glow, light accumulation, light-scattering
// occlusion, packed normal with light depth, displacement, layer depth) and the shared values
// the attached shaders change before they are written (glowColor, selfIllu, pixelNormal...).
// Alpha is killed below 0.5 rather than 0.001. The program is Base2d.gsl beside this file.
#include "g3d/shader/Base2d.h"

namespace shader {

class Base2d : public g3d::shader::Base2d {
public:
    Base2d();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;

    // Parameters after the ancestor's, in parameter order.
    double displaceOcc__ = 0;   // occlusion alpha written with a neutral displacement
    double flipY__ = 0;   // > 0: screenUV counts from the bottom
    double depthValue__ = 0;   // written into the layer-depth output
};

}  // namespace shader
