#pragma once
// Full-screen darkness: where no darkness remover drew, the picture turns to its luminance in
// the base colour, walls more than the rest, under a drifting smoke.
#include "g3d/Vector.h"
#include "g3d/shader/ScreenShader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class Darkness : public g3d::shader::ScreenShader {
public:
    explicit Darkness(g3d::mat::Texture* smokeTex = nullptr);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;

    // Parameters after the ancestor's, in parameter order.
    g3d::mat::Texture* srcTex__ = nullptr;
    g3d::mat::Texture* bplTex__ = nullptr;   // where darkness removers drew
    g3d::mat::Texture* depthTex__ = nullptr;
    g3d::Vector* viewport__ = new g3d::Vector();
    g3d::Vector* baseColor__ = new g3d::Vector(199 / 255.0, 23 / 255.0, 46 / 255.0, 0);
    g3d::mat::Texture* smokeTex__ = nullptr;
    g3d::Vector* smokeColor__ = new g3d::Vector(231 / 255.0, 17 / 255.0, 140 / 255.0, 0);
    double smokeScale__ = 0.5;   // not read by the program
    g3d::Vector* smokeUVSscale__ = new g3d::Vector();   // 1 / size of the smoke texture
    double smokeSpeed__ = 0.16;
    double time__ = 0;
};

}  // namespace shader
