#include "g3d/scene/RenderContext.h"

#include "g3d/pass/Object.h"
#include "g3d/scene/Light.h"
#include "g3d/scene/_RenderContext/SharedGlobal.h"
#include "gsl/ShaderList.h"

namespace g3d::scene {

void RenderContext::start() {
    // A new empty list each frame; the array itself is reused.
    if (sharedGlobals)
        sharedGlobals->resize(0);
    else
        sharedGlobals = new rt::Array<_RenderContext::SharedGlobal*>();
    drawPass = nullptr;
    uploadParams = nullptr;
    passes = nullptr;
    lights = nullptr;
    cachedPos = 0;
    visibleFlag = true;
    impl::RenderContext::start();
}

void RenderContext::done() {
    drawPass = nullptr;
    uploadParams = nullptr;
    for (pass::Object* p = firstAlloc; p; p = p->nextAlloc) {
        p->pass = nullptr;
        p->obj = nullptr;
        p->index = 0;
        p->next = nullptr;
        p->shaders = nullptr;
        p->shader = nullptr;
        p->texture = 0;
    }
    pool = firstAlloc;
    for (gsl::ShaderList* s : *cachedShaderList) {
        s->s = nullptr;
        s->next = nullptr;
    }
    passes = nullptr;
    lights = nullptr;
}

pass::Object* RenderContext::emitPass(mat::Pass* pass, scene::Object* obj) {
    pass::Object* o = pool;
    if (o) {
        pool = o->nextAlloc;
    } else {
        o = new pass::Object();
        o->texture = 0;
        o->nextAlloc = firstAlloc;
        firstAlloc = o;
    }
    o->pass = pass;
    o->obj = obj;
    o->next = passes;
    passes = o;
    return o;
}

void RenderContext::emitLight(Light* l) {
    l->next = lights;
    lights = l;
}

gsl::ShaderList* RenderContext::allocShaderList(gsl::Shader* s, gsl::ShaderList* next) {
    gsl::ShaderList* node;
    if (cachedPos < cachedShaderList->length()) {
        node = (*cachedShaderList)[cachedPos];
    } else {
        node = new gsl::ShaderList(nullptr);
        cachedShaderList->push(node);
    }
    cachedPos++;
    node->s = s;
    node->next = next;
    return node;
}

void RenderContext::setGlobalID(rt::Int gid, const rt::Dyn& value) {
    for (_RenderContext::SharedGlobal* g : *sharedGlobals)
        if (g->gid == gid) {
            g->value = value;
            return;
        }
    sharedGlobals->push(new _RenderContext::SharedGlobal(gid, value));
}

}  // namespace g3d::scene
