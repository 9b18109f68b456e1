#include "g2d/Scene.h"

#include <cmath>

#include "g2d/RenderContext.h"
#include "g3d/Engine.h"
#include "g3d/mat/Texture.h"
#include "rt/Error.h"
#include "gcore/Event.h"
#include "gcore/Interactive.h"
#include "gcore/Window.h"

namespace g2d {

Scene::Scene() : ctx(new RenderContext(this)), window(gcore::Window::getInstance()) {
    if (g3d::Engine* engine = g3d::Engine::CURRENT) {
        width = engine->width;
        height = engine->height;
    }
    posChanged = true;
}

void Scene::set_zoom(rt::Int z) {
    g3d::Engine* engine = g3d::Engine::CURRENT;
    rt::Int ww = window ? window->get_width() : engine ? engine->width : width;
    rt::Int wh = window ? window->get_height() : engine ? engine->height : height;
    auto tw = static_cast<rt::Int>(std::ceil(static_cast<rt::Float>(ww) / z));
    auto th = static_cast<rt::Int>(std::ceil(static_cast<rt::Float>(wh) / z));
    // Whole scene units on screen: the back buffer takes the next multiple of the zoom.
    if (engine && (tw * z != engine->width || th * z != engine->height)) engine->resize(tw * z, th * z);
    width = tw;
    height = th;
    fixedSize = true;
    posChanged = true;
    zoom = z;
}

void Scene::setFixedSize(rt::Int w, rt::Int h) {
    width = w;
    height = h;
    fixedSize = true;
    posChanged = true;
}

void Scene::checkResize() {
    if (fixedSize && zoom == 0) return;
    g3d::Engine* engine = g3d::Engine::CURRENT;
    if (!engine) return;
    rt::Int z = zoom == 0 ? 1 : zoom;
    if (z * width == engine->width && z * height == engine->height) return;
    width = engine->width;
    height = engine->height;
    posChanged = true;
    if (zoom != 0) set_zoom(zoom);
}

void Scene::render(g3d::Engine* engine) {
    ctx->engine = engine;
    ctx->start();
    ctx->globalAlpha = alpha;
    sync(ctx);
    if (children->isEmpty()) return;
    ctx->begin();
    ctx->drawScene();
    ctx->end();
}

void Scene::drawImplTo(Object* s, g3d::mat::Texture* t) {
    if (!t->hasFlag(g3d::mat::TextureFlags::Target))
        throw rt::Error(u"Can only draw to texture created with Target flag");
    ctx->engine = g3d::Engine::CURRENT;
    ctx->engine->begin();
    ctx->globalAlpha = alpha;
    ctx->begin();
    ctx->pushTarget(t);
    if (!t->hasFlag(g3d::mat::TextureFlags::WasCleared)) ctx->engine->clear(0);
    s->drawRec(ctx);
    ctx->popTarget();
}

void Scene::dispose() {
    if (allocated) onRemove();
    ctx->dispose();
}

void Scene::sync(RenderContext* ctx) {
    if (!allocated) onAdd();
    checkResize();
    Object::sync(ctx);
}

void Scene::setElapsedTime(rt::Float elapsedTime) { ctx->elapsedTime = elapsedTime; }

void Scene::setEvents(gcore::SceneEvents* events) { this->events = events; }

gcore::Interactive* Scene::handleEvent(gcore::Event* e, gcore::Interactive* last) {
    screenToLocal(e);
    // No interactive area is registered yet: nothing under any point takes the event.
    return nullptr;
}

void Scene::dispatchEvent(gcore::Event* e, gcore::Interactive* to) {
    screenToLocal(e);
    to->handleEvent(e);
}

void Scene::dispatchListeners(gcore::Event* e) {
    screenToLocal(e);
    for (rt::Int i = 0; i < eventListeners->length(); i++) {
        (*eventListeners)[i](e);
        if (!e->propagate) break;
    }
}

bool Scene::isInteractiveVisible(gcore::Interactive* i) {
    auto* node = dynamic_cast<Object*>(i);
    if (!node) return false;
    for (; node; node = node->parent)
        if (!node->visible) return false;
    return true;
}

void Scene::screenToLocal(gcore::Event* e) {
    // The root scene sits at its own position with no scale or rotation, so the conversion to
    // scene units is a rescale of the window's pixels.
    if (!window || window->get_width() == 0 || window->get_height() == 0) return;
    e->relX = e->relX * width / window->get_width();
    e->relY = e->relY * height / window->get_height();
}

}  // namespace g2d
