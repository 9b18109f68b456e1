#include "g3d/scene/Renderer.h"

#include "g3d/Camera.h"
#include "g3d/Engine.h"
#include "g3d/Matrix.h"
#include "g3d/impl/TextureCache.h"
#include "g3d/pass/Base.h"
#include "g3d/pass/Object.h"
#include "g3d/scene/Object.h"
#include "g3d/scene/PassObjects.h"
#include "g3d/scene/RenderContext.h"
#include "rt/Error.h"

namespace g3d::scene {

Renderer::Renderer() {
    props = getDefaultProps();
    refreshProps();
}

void Renderer::process(rt::Array<PassObjects*>* groups) {
    hasSetTarget = false;
    for (pass::Base* p : *allPasses) p->setContext(ctx);
    for (PassObjects* g : *groups) passObjects->set(g->name, g);
    ctx->textures->begin();
    if (ctx->computingStatic) throw rt::Error(u"Not implemented");
    render();
    resetTarget();
    for (PassObjects* g : *groups) passObjects->set(g->name, nullptr);
}

void Renderer::render() { throw rt::Error(u"Not implemented"); }

void Renderer::computeStatic() { throw rt::Error(u"Not implemented"); }

bool Renderer::has(const rt::String& name) { return passObjects->get(name) != nullptr; }

pass::Object* Renderer::get(const rt::String& name) {
    PassObjects* g = passObjects->get(name);
    if (!g) return nullptr;
    g->rendered = true;
    return g->passes;
}

pass::Object* Renderer::getSort(const rt::String& name, bool frontToBack) {
    PassObjects* g = passObjects->get(name);
    if (!g) return nullptr;
    g->passes = depthSort(g->passes, frontToBack);
    g->rendered = true;
    return g->passes;
}

pass::Object* Renderer::depthSort(pass::Object* list, bool frontToBack) {
    const Matrix* m = ctx->camera->m;
    for (pass::Object* p = list; p; p = p->next) {
        const Matrix* a = p->obj->absPos;
        rt::Float x = a->_41, y = a->_42, z = a->_43;
        rt::Float pz = x * m->_13 + y * m->_23 + z * m->_33 + m->_43;
        rt::Float pw = x * m->_14 + y * m->_24 + z * m->_34 + m->_44;
        p->depth = pz / pw;
    }
    if (frontToBack) return pass::sortPassList(list, [](pass::Object* a, pass::Object* b) { return a->depth < b->depth; });
    return pass::sortPassList(list, [](pass::Object* a, pass::Object* b) { return a->depth > b->depth; });
}

void Renderer::resetTarget() {
    if (!hasSetTarget) return;
    ctx->engine->popTarget();
    hasSetTarget = false;
}

}  // namespace g3d::scene
