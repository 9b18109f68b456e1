#pragma once
// Scales and shifts the element's texture coordinates per vertex: uv x (sx, sy) + (dx, dy),
// applied after the base shader's own remapping.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::shader {

class UVDelta : public gsl::Shader {
public:
    explicit UVDelta(rt::Float dx = 0, rt::Float dy = 0, rt::Float sx = 1, rt::Float sy = 1);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::Vector* uvDelta__ = new g3d::Vector();
    g3d::Vector* uvScale__ = new g3d::Vector();
};

}  // namespace g3d::shader
