#pragma once
// Projects a texture onto the scene's depth inside a box mesh: the pixel's world position is
// rebuilt from the depth map and mapped into the box, and pixels outside the box are discarded.
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class VolumeDecal : public gsl::Shader {
public:
    VolumeDecal(rt::Float sizeX, rt::Float sizeY);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::Vector* scale__ = new g3d::Vector(1, 1);
    g3d::Vector* normal__ = new g3d::Vector(0, 0, 1);
    g3d::Vector* tangent__ = new g3d::Vector(1, 0, 0);
    bool isCentered__ = true;
};

}  // namespace g3d::shader
