#pragma once
// The water surface of the lit layers: a screen-space reflection of the frame ("reflect.depth",
// "reflect.color", "reflect.bgColor") between the rows of the reflection plane ("reflectPlane"),
// rippled by a scrolling normal map and mixed with the surface by depth.
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class SSReflection : public gsl::Shader {
public:
    explicit SSReflection(g3d::mat::Texture* normal = nullptr);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::mat::Texture* normal__ = nullptr;
    double time__ = 0;
    double stepSize__ = 0.5;
    rt::Int steps__ = 8;   // constant, 1 to 64
    bool applyNoiseOnOriginalColor__ = false;   // constant
};

}  // namespace shader
