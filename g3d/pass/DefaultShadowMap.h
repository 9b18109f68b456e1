#pragma once
// The shadow map of the default renderer: a dynamic directional map that, once drawn,
// publishes itself to the frame's later passes as the globals the shadow-receiving shader
// reads (shadow.map, shadow.proj, shadow.color, shadow.power, shadow.bias).
#include "g3d/Vector.h"
#include "g3d/pass/DirShadowMap.h"

namespace g3d::pass {

class DefaultShadowMap : public DirShadowMap {
public:
    explicit DefaultShadowMap(rt::Int size = 1024, std::optional<gcore::PixelFormat> format = std::nullopt);

    pass::Object* draw(pass::Object* passes) override;

    rt::Int shadowMapId = 0;
    rt::Int shadowProjId = 0;
    rt::Int shadowColorId = 0;
    rt::Int shadowPowerId = 0;
    rt::Int shadowBiasId = 0;
    Vector* color = nullptr;  // colour of full shade
};

}  // namespace g3d::pass
