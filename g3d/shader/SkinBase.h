#pragma once
// What the skinning shaders share: the bone matrices the caller uploads, at most MaxBones (below
// 256) of them. The vertex names its three bones in the four bytes of input.indexes (the
// fourth is ignored), with their weights in input.weights.
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "gsl/Shader.h"
#include "rt/Dyn.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class SkinBase : public gsl::Shader {
public:
    SkinBase();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    rt::Int MaxBones__ = 34;
    rt::DynArray* bonesMatrixes__ = new rt::DynArray();  // g3d::Matrix entries
};

}  // namespace g3d::shader
