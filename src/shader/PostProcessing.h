#pragma once
// The frame's last full-screen pass: decal echoes, chromatic aberration, desaturation away from
// a kept colour, glitches, VHS wobble, cropping, flips and a vignette, each behind a constant
// switch. The lit layers set most parameters each frame.
#include "g3d/Vector.h"
#include "g3d/shader/ScreenShader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class PostProcessing : public g3d::shader::ScreenShader {
public:
    PostProcessing();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters after the ancestor's, in parameter order.
    bool enableChromaticAberration__ = false;
    bool enableDesaturation__ = false;
    bool enableDecal__ = false;
    bool enableGlitch__ = false;
    bool enableVhs__ = false;
    bool enableCropping__ = false;
    bool enableFlipX__ = false;
    bool enableFlipY__ = false;
    bool enableVignette__ = false;
    double time__ = 0;
    g3d::mat::Texture* texture__ = nullptr;
    g3d::Vector* inputScale__ = new g3d::Vector();
    g3d::Vector* caRdir__ = new g3d::Vector(0, -1, 0);
    g3d::Vector* caGdir__ = new g3d::Vector(0.7071, 0.7071, 0);
    g3d::Vector* caBdir__ = new g3d::Vector(-0.7071, 0.7071, 0);
    double caAmount__ = 0;
    g3d::Vector* desatKeepColor__ = new g3d::Vector();
    double desatAmount__ = 0;
    g3d::Vector* decalA__ = new g3d::Vector();
    g3d::Vector* decalB__ = new g3d::Vector();
    g3d::Vector* decalC__ = new g3d::Vector();
    g3d::Vector* decalD__ = new g3d::Vector();
    double decalAmount__ = 0;   // not read by the program
    double decalAlpha__ = 0;
    g3d::Vector* maxUV__ = new g3d::Vector();
    double glitchAmount__ = 0;
    g3d::mat::Texture* glitchTexture__ = nullptr;
    g3d::Vector* glitchScale__ = new g3d::Vector();
    g3d::mat::Texture* noiseTexture__ = nullptr;
    double hShiftScale__ = 0;
    double vShiftScale__ = 0;
    double croppingStep__ = 0;
    double croppingRatio__ = 0;
    double croppingWidthFactor__ = 0;
    double croppingHeightFactor__ = 0;
    double vignetteAmount__ = 0;
    double vignetteZudeArea__ = 1;
    double vignetteMaxArea__ = 0;
    g3d::mat::Texture* vignetteTexture__ = nullptr;
    g3d::Vector* vignetteColor__ = new g3d::Vector(0, 0.1, 0.3, 1);
    double vignetteIsAnimated__ = 0;
};

}  // namespace shader
