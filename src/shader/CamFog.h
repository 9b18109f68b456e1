#pragma once
// Camera-attached fog: three layers of a tiling noise texture (red, green, blue channels),
// each scrolled, sized and moved with the camera by its own vector (scroll x, scroll y, size,
// parallax), make an intensity that sets the alpha of a vertical gradient from topColor to
// botColor. The element only provides the area. The texture must wrap in repeat mode.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class CamFog : public gsl::Shader {
public:
    explicit CamFog(g3d::mat::Texture* texture);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    g3d::mat::Texture* texture__ = nullptr;
    g3d::Vector* uvScale__ = new g3d::Vector();   // 1 / size of the texture
    g3d::Vector* topColor__ = new g3d::Vector(1, 1, 1, 0);
    g3d::Vector* botColor__ = new g3d::Vector(1, 1, 1, 1);
    g3d::Vector* lnParams__ = new g3d::Vector(1, 0, 1, 0.66);   // near layer: scroll x, scroll y, size, parallax
    g3d::Vector* lmParams__ = new g3d::Vector(0.5, 1, 0.875, 0.33);   // middle layer
    g3d::Vector* lfParams__ = new g3d::Vector(-0.5, -1, 0.75, 0.05);   // far layer
    g3d::Vector* lContribs__ = new g3d::Vector(0.33, 0.33, 0.33);
    double speed__ = 48;
    g3d::Vector* cameraPos__ = new g3d::Vector(0, 0, 0);   // set by the caller
};

}  // namespace shader
