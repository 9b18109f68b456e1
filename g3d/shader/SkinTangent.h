#pragma once
// Skins the mesh as Skin does and moves the tangent the same way.
#include "g3d/shader/SkinBase.h"

namespace g3d::shader {

class SkinTangent : public SkinBase {
public:
    SkinTangent();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }
};

}  // namespace g3d::shader
