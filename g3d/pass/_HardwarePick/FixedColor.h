#pragma once
// Draws every pixel of a mesh in one identifying colour into the output colorID, the clip
// position shifted and scaled by viewport (x, y: shift; z, w: scale) so that a small region of
// the screen can be read back enlarged.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::pass::_HardwarePick {

class FixedColor : public gsl::Shader {
public:
    FixedColor();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::Vector* colorID__ = new g3d::Vector();
    g3d::Vector* viewport__ = new g3d::Vector();
};

}  // namespace g3d::pass::_HardwarePick
