#include "g3d/scene/NormalPass.h"

#include "g3d/Engine.h"
#include "g3d/impl/TextureCache.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/ShaderManager.h"
#include "g3d/scene/RenderContext.h"
#include "gsl/Globals.h"

namespace g3d::scene {

NormalPass::NormalPass() : pass::Default(u"normal") {
    manager->setOutput(getOutputs());
    normalMapId = gsl::Globals::allocID(u"normalMap");
}

rt::Array<gsl::Output*>* NormalPass::getOutputs() {
    auto* packed = new gsl::Output(gsl::Output::Kind::PackNormal);
    packed->inner = (*valueOutput(u"output.normal"))[0];
    auto* list = new rt::Array<gsl::Output*>();
    list->push(packed);
    return list;
}

pass::Object* NormalPass::draw(pass::Object* passes) {
    Engine* engine = ctx->engine;
    mat::Texture* tex = ctx->textures->allocTarget(u"normalMap", engine->width, engine->height, false);
    engine->pushTarget(tex);
    engine->clear(0x808080, 1.0);
    passes = pass::Default::draw(passes);
    engine->popTarget();
    // Published as a channel of unknown content: read as one component it is a packed depth,
    // as three a packed normal.
    ctx->setGlobalID(normalMapId, rt::Dyn(static_cast<rt::Object*>(new gsl::ChannelValue(tex, gsl::Channel::Unknown))));
    return passes;
}

}  // namespace g3d::scene
