#include "g3d/scene/DepthPass.h"

#include "g3d/Engine.h"
#include "g3d/impl/TextureCache.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/ShaderManager.h"
#include "g3d/scene/RenderContext.h"
#include "gsl/Globals.h"

namespace g3d::scene {

DepthPass::DepthPass() : pass::Default(u"depth") {
    manager->setOutput(getOutputs());
    depthMapId = gsl::Globals::allocID(u"depthMap");
}

rt::Array<gsl::Output*>* DepthPass::getOutputs() {
    auto* packed = new gsl::Output(gsl::Output::Kind::PackFloat);
    packed->inner = (*valueOutput(u"output.depth"))[0];
    auto* list = new rt::Array<gsl::Output*>();
    list->push(packed);
    return list;
}

pass::Object* DepthPass::draw(pass::Object* passes) {
    Engine* engine = ctx->engine;
    mat::Texture* tex = ctx->textures->allocTarget(u"depthMap", engine->width, engine->height, true);
    engine->pushTarget(tex);
    engine->clear(enableSky ? 0 : 0xFF0000, 1.0);
    passes = pass::Default::draw(passes);
    engine->popTarget();
    // Published as a channel of unknown content: read as one component it is a packed depth,
    // as three a packed normal.
    ctx->setGlobalID(depthMapId, rt::Dyn(static_cast<rt::Object*>(new gsl::ChannelValue(tex, gsl::Channel::Unknown))));
    return passes;
}

}  // namespace g3d::scene
