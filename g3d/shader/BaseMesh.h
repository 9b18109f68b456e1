#pragma once
// The base of every mesh draw: places the vertex by the object's and the camera's matrices,
// starts the pixel colour at the base colour and the specular terms at their parameters, and
// writes the standard outputs (colour, depth, normal, distance over the far plane). The
// direction from the vertex to the camera is the varying camera.dir, a member of the camera's
// globals structure of a kind of its own.
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class BaseMesh : public gsl::Shader {
public:
    BaseMesh();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::Vector* color__ = new g3d::Vector(1, 1, 1, 1);
    rt::Float specularPower__ = 50;   // specular exponent, 0 .. 100
    rt::Float specularAmount__ = 1;   // 0 .. 10
    g3d::Vector* specularColor__ = new g3d::Vector(1, 1, 1);
};

}  // namespace g3d::shader
