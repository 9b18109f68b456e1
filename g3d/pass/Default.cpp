#include "g3d/pass/Default.h"

#include "g3d/Camera.h"
#include "g3d/Engine.h"
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/impl/Feature.h"
#include "g3d/mat/Pass.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/Object.h"
#include "g3d/pass/ShaderManager.h"
#include "g3d/scene/LightSystem.h"
#include "g3d/scene/Object.h"
#include "g3d/scene/RenderContext.h"
#include "g3d/scene/_RenderContext/SharedGlobal.h"
#include "g3d/shader/Buffers.h"
#include "g3d/shader/ShaderBuffers.h"
#include "gsl/AllocGlobal.h"
#include "gsl/AllocParam.h"
#include "gsl/Globals.h"
#include "gsl/RuntimeShader.h"
#include "gsl/Shader.h"
#include "gsl/ShaderList.h"
#include "rt/Error.h"

namespace g3d::pass {

namespace {

// The shader of the list that an allocation's instance number names (the pass output counts 0).
gsl::Shader* ownerOf(gsl::ShaderList* list, rt::Int instance) {
    for (rt::Int k = instance; k > 1 && list; k--) list = list->next;
    return list ? list->s : nullptr;
}

rt::Int textureIdOf(const rt::Dyn& v) {
    if (v.kind() != rt::Dyn::Kind::Object) return 0;
    mat::Texture* t = nullptr;
    if (auto* c = dynamic_cast<gsl::ChannelValue*>(v.asObject()))
        t = c->texture;
    else
        t = dynamic_cast<mat::Texture*>(v.asObject());
    return t ? t->id : 0;
}

}  // namespace

Default::Default(rt::String name) : Base(name) {
    Default* self = this;
    uploadParamsFn = [self] { self->uploadParams(); };
    manager = new ShaderManager(getOutputs());
    initGlobals();
}

rt::Array<gsl::Output*>* Default::valueOutput(rt::String path) {
    auto* list = new rt::Array<gsl::Output*>();
    auto* o = new gsl::Output(gsl::Output::Kind::Value);
    o->path = path;
    list->push(o);
    return list;
}

rt::Array<gsl::Output*>* Default::getOutputs() { return valueOutput(u"output.color"); }

void Default::initGlobals() {
    cameraView_id = gsl::Globals::allocID(u"camera.view");
    cameraNear_id = gsl::Globals::allocID(u"camera.zNear");
    cameraFar_id = gsl::Globals::allocID(u"camera.zFar");
    cameraProj_id = gsl::Globals::allocID(u"camera.proj");
    cameraPos_id = gsl::Globals::allocID(u"camera.position");
    cameraProjDiag_id = gsl::Globals::allocID(u"camera.projDiag");
    cameraProjFlip_id = gsl::Globals::allocID(u"camera.projFlip");
    cameraViewProj_id = gsl::Globals::allocID(u"camera.viewProj");
    cameraInverseViewProj_id = gsl::Globals::allocID(u"camera.inverseViewProj");
    globalTime_id = gsl::Globals::allocID(u"global.time");
    pixelSize_id = gsl::Globals::allocID(u"global.pixelSize");
    globalModelView_id = gsl::Globals::allocID(u"global.modelView");
    globalModelViewInverse_id = gsl::Globals::allocID(u"global.modelViewInverse");
}

void Default::setGlobals() {
    auto* g = manager->globals->map;
    Camera* camera = ctx->camera;
    Engine* engine = ctx->engine;
    g->set(cameraView_id, rt::Dyn(static_cast<rt::Object*>(camera->mcam)));
    g->set(cameraNear_id, rt::Dyn(camera->zNear));
    g->set(cameraFar_id, rt::Dyn(camera->zFar));
    g->set(cameraProj_id, rt::Dyn(static_cast<rt::Object*>(camera->mproj)));
    g->set(cameraPos_id, rt::Dyn(static_cast<rt::Object*>(camera->pos)));
    Matrix* p = camera->mproj;
    projDiag->set(p->_11, p->_22, p->_33, p->_44);
    g->set(cameraProjDiag_id, rt::Dyn(static_cast<rt::Object*>(projDiag)));
    // A texture target of a driver whose textures start at the bottom row is drawn upside down.
    bool flip = engine->driver->hasFeature(impl::Feature::BottomLeftCoords) && engine->getCurrentTarget() != nullptr;
    g->set(cameraProjFlip_id, rt::Dyn(flip ? -1.0 : 1.0));
    g->set(cameraViewProj_id, rt::Dyn(static_cast<rt::Object*>(camera->m)));
    g->set(cameraInverseViewProj_id, rt::Dyn(static_cast<rt::Object*>(camera->getInverseViewProj())));
    g->set(globalTime_id, rt::Dyn(ctx->time));
    pixelSize->set(2.0 / engine->width, 2.0 / engine->height, 0, 1);
    g->set(pixelSize_id, rt::Dyn(static_cast<rt::Object*>(pixelSize)));
}

gsl::ShaderList* Default::processShaders(pass::Object* p, gsl::ShaderList* shaders) {
    for (gsl::ShaderList* e = ctx->extraShaders; e; e = e->next) shaders = ctx->allocShaderList(e->s, shaders);
    return shaders;
}

void Default::setupShaders(pass::Object* passes) {
    bool lightsReady = false;
    for (pass::Object* p = passes; p; p = p->next) {
        gsl::ShaderList* shaders = processShaders(p, p->pass->getShadersRec());
        if (p->pass->enableLights && ctx->lightSystem) {
            if (!lightsReady) {
                ctx->lightSystem->initGlobals(manager->globals);
                lightsReady = true;
            }
            shaders = ctx->lightSystem->computeLight(p->obj, shaders);
        }
        p->shader = manager->compileShaders(shaders);
        p->shaders = shaders;
        p->texture = 0;
        gsl::AllocParam* t = p->shader->fragment->textures;
        if (!t) continue;
        if (gsl::AllocGlobal* g = t->perObjectGlobal) {
            rt::Dyn* v = manager->globals->map->getPtr(g->gid);
            if (!v || v->isNull())
                throw rt::Error(u"Missing global value " + g->path + u" for shader " + manager->shaderInfo(shaders, g->path));
            p->texture = textureIdOf(*v);
        } else if (gsl::Shader* s = ownerOf(shaders, t->instance)) {
            p->texture = textureIdOf(s->getParamValue(t->index));
        }
    }
}

pass::Object* Default::draw(pass::Object* passes) {
    for (scene::_RenderContext::SharedGlobal* g : *ctx->sharedGlobals) manager->globals->map->set(g->gid, g->value);
    setGlobals();
    setupShaders(passes);
    // Programs and textures are numbered by first use in this draw: a number below the entry
    // count was given in an earlier draw and is renewed.
    rt::Int s0 = shaderCount, t0 = textureCount;
    for (pass::Object* p = passes; p; p = p->next) {
        if (shaderIdMap->get(p->shader->id) < s0) shaderIdMap->set(p->shader->id, shaderCount++);
        if (textureIdMap->get(p->texture) < t0) textureIdMap->set(p->texture, textureCount++);
    }
    if (sortPasses) {
        rt::Array<rt::Int>* sm = shaderIdMap;
        rt::Array<rt::Int>* tm = textureIdMap;
        passes = sortPassList(passes, [sm, tm](pass::Object* a, pass::Object* b) {
            rt::Int sa = sm->get(a->shader->id), sb = sm->get(b->shader->id);
            if (sa != sb) return sa < sb;
            return tm->get(a->texture) < tm->get(b->texture);
        });
    }
    ctx->uploadParams = uploadParamsFn;
    Engine* engine = ctx->engine;
    gsl::RuntimeShader* previous = nullptr;
    for (pass::Object* p = passes; p; p = p->next) {
        manager->globals->map->set(globalModelView_id, rt::Dyn(static_cast<rt::Object*>(p->obj->getAbsPos())));
        if (p->shader->globals->exists(globalModelViewInverse_id))
            manager->globals->map->set(globalModelViewInverse_id, rt::Dyn(static_cast<rt::Object*>(p->obj->getInvPos())));
        if (p->shader != previous) {
            previous = p->shader;
            engine->selectShader(p->shader);
            if (!cachedBuffer) {
                cachedBuffer = new shader::Buffers(p->shader);
            } else {
                cachedBuffer->vertex->grow(p->shader->vertex);
                cachedBuffer->fragment->grow(p->shader->fragment);
            }
            manager->fillGlobals(cachedBuffer, p->shader);
            engine->uploadShaderBuffers(cachedBuffer, 0);
        }
        if (!p->pass->dynamicParameters) {
            manager->fillParams(cachedBuffer, p->shader, p->shaders);
            for (rt::Int which = 1; which <= 3; which++) engine->uploadShaderBuffers(cachedBuffer, which);
        }
        drawObject(p);
    }
    ctx->cachedPos = 0;
    ctx->drawPass = nullptr;
    return passes;
}

void Default::uploadParams() {
    pass::Object* p = ctx->drawPass;
    manager->fillParams(cachedBuffer, p->shader, p->shaders);
    ctx->engine->uploadShaderBuffers(cachedBuffer, 1);
    ctx->engine->uploadShaderBuffers(cachedBuffer, 2);
}

void Default::drawObject(pass::Object* p) {
    ctx->drawPass = p;
    ctx->engine->selectMaterial(p->pass);
    p->obj->draw(ctx);
}

}  // namespace g3d::pass
