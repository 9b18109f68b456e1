#include "g3d/pass/DefaultShadowMap.h"

#include "g3d/Camera.h"
#include "g3d/Vector.h"
#include "g3d/mat/Texture.h"
#include "g3d/scene/RenderContext.h"
#include "g3d/shader/DirShadow.h"
#include "gsl/Globals.h"

namespace g3d::pass {

DefaultShadowMap::DefaultShadowMap(rt::Int size, std::optional<gcore::PixelFormat> format)
    : DirShadowMap(nullptr, format) {
    set_size(size);
    color = new Vector(0, 0, 0, 1);
    set_mode(RenderMode::Dynamic);
    shadowMapId = gsl::Globals::allocID(u"shadow.map");
    shadowProjId = gsl::Globals::allocID(u"shadow.proj");
    shadowColorId = gsl::Globals::allocID(u"shadow.color");
    shadowPowerId = gsl::Globals::allocID(u"shadow.power");
    shadowBiasId = gsl::Globals::allocID(u"shadow.bias");
}

pass::Object* DefaultShadowMap::draw(pass::Object* passes) {
    passes = DirShadowMap::draw(passes);
    gsl::Channel channel = format == mat::Texture::nativeFormat ? gsl::Channel::PackedFloat : gsl::Channel::R;
    ctx->setGlobalID(shadowMapId, rt::Dyn(static_cast<rt::Object*>(new gsl::ChannelValue(dshader->shadowMap__, channel))));
    ctx->setGlobalID(shadowProjId, rt::Dyn(static_cast<rt::Object*>(lightCamera->m)));
    ctx->setGlobalID(shadowColorId, rt::Dyn(static_cast<rt::Object*>(color)));
    ctx->setGlobalID(shadowPowerId, rt::Dyn(power));
    ctx->setGlobalID(shadowBiasId, rt::Dyn(bias));
    return passes;
}

}  // namespace g3d::pass
