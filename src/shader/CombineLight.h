#pragma once
// Full-screen pass combining the lit layers: the colour target lit by the ambient and the
// accumulated light through a filmic tone curve (self-illuminated pixels, the colour target's
// alpha, keep their colour), then the splatters and, when a fog texture was given, a drifting
// fog scaled by the layer depth.
#include "g3d/Vector.h"
#include "g3d/shader/ScreenShader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class CombineLight : public g3d::shader::ScreenShader {
public:
    explicit CombineLight(g3d::mat::Texture* fogTex = nullptr);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters after the ancestor's, in parameter order.
    bool enableLights__ = false;
    bool enableFog__ = false;
    double lightFactor__ = 0;
    g3d::Vector* viewport__ = new g3d::Vector();
    double time__ = 0;
    g3d::Vector* ambient__ = new g3d::Vector();
    g3d::mat::Texture* colorTex__ = nullptr;
    g3d::mat::Texture* depthTex__ = nullptr;
    g3d::mat::Texture* lightTex__ = nullptr;
    g3d::mat::Texture* splatterTex__ = nullptr;
    g3d::Vector* fogColor__ = new g3d::Vector(0, 0, 1, 0);
    double fogScale__ = 0.5;
    g3d::mat::Texture* fogTex__ = nullptr;
    g3d::Vector* fogUVSscale__ = new g3d::Vector();   // 1 / size of the fog texture
    double fogSpeed__ = 0.08;
};

}  // namespace shader
