#pragma once
// Reveals the fog of war around a point: drawn with its local origin on the revealed point,
// it raises the red of the previous fog-of-war texture in a disc fading out linearly from
// radius decay.x over decay.y pixels, never lowering what was revealed already.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class FowAdd : public gsl::Shader {
public:
    FowAdd();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;
    // decay = (start, length).
    void setDecay(rt::Float start, rt::Float length);

    // Parameters, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;   // the previous fog-of-war texture
    g3d::Vector* decay__ = new g3d::Vector();   // fade start and length, in pixels
};

}  // namespace shader
