#pragma once
// Full-screen lightning flash: the background of the mask (red above 0.97) is lit by bgLight,
// the rest darkened to shadowIntensity, and silhouette edges facing away from the light get a
// rim; everything scales with effectIntensity, so 0 leaves the scene as it is.
#include "g3d/Vector.h"
#include "g3d/shader/ScreenShader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class LightningMask : public g3d::shader::ScreenShader {
public:
    LightningMask();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;

    // Parameters after the ancestor's, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;   // scene colour
    g3d::mat::Texture* mask__ = nullptr;   // depth and silhouette mask
    g3d::Vector* lightPos__ = new g3d::Vector(0, 0);   // in texture units
    double effectIntensity__ = 0;
    double step__ = 1.5;
    double rimLightIntensity__ = 0.8;
    double shadowIntensity__ = 0.55;
    double bgLight__ = 3;
};

}  // namespace shader
