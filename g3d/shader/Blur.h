#pragma once
// One direction of a separable blur, drawn on a full-screen quad: the sum over the taps
// -(Quality - 1) .. Quality - 1 of values[|i|] times the source read at uv + pixel x
// offsets[|i|] x i (the loop is unrolled, so Quality is a constant of the program). A cube
// source is read in the direction (2 x uv - 1, 1) x cubeDir. Depth mode blurs packed depths
// instead of colours; a fixed colour turns the result into a silhouette of that colour. The
// depth-dependent mode keeps taps from across depth (and normal) edges out of the sum.
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/shader/ScreenShader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class Blur : public ScreenShader {
public:
    Blur();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters after flipY, in parameter order.
    g3d::Matrix* cameraInverseViewProj__ = new g3d::Matrix();   // depth-dependent mode: screen to world
    g3d::mat::Texture* texture__ = nullptr;                     // the source
    g3d::mat::Texture* depthTexture__ = nullptr;                // depth-dependent mode: packed depths
    rt::Int Quality__ = 0;                                      // constant below 256: the taps per side
    bool isDepth__ = false;                                     // constant: blur packed depths
    rt::Array<rt::Float>* values__ = new rt::Array<rt::Float>();    // weight of tap |i|
    rt::Array<rt::Float>* offsets__ = new rt::Array<rt::Float>();   // distance of tap |i| over |i|, in texels
    g3d::Vector* pixel__ = new g3d::Vector();                   // one texel along the blur direction
    bool hasFixedColor__ = false;                               // constant
    bool smoothFixedColor__ = false;                            // constant: scale the alpha, not threshold it
    g3d::Vector* fixedColor__ = new g3d::Vector();
    bool isDepthDependant__ = false;                            // constant
    bool hasNormal__ = false;                                   // constant
    g3d::mat::Texture* normalTexture__ = nullptr;
    bool isCube__ = false;                                      // constant: the source is cubeTexture
    g3d::mat::Texture* cubeTexture__ = nullptr;
    g3d::Matrix* cubeDir__ = new g3d::Matrix();                 // face direction, rows of its 3 x 3 part
};

}  // namespace g3d::shader
