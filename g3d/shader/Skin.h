#pragma once
// Skins the mesh: the position and normal are the weighted sum over three bones of the vertex
// moved by the bone matrices its index bytes name (the fourth index is ignored).
#include "g3d/shader/SkinBase.h"

namespace g3d::shader {

class Skin : public SkinBase {
public:
    Skin();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }
};

}  // namespace g3d::shader
