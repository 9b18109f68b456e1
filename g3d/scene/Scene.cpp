#include "g3d/scene/Scene.h"

#include "g3d/impl/RenderContext.h"
#include "gcore/Interactive.h"

namespace g3d::scene {

Scene::Scene() : ctx(new impl::RenderContext()) {}

void Scene::render(Engine* engine) {
    ctx->engine = engine;
    ctx->start();
}

void Scene::setEvents(gcore::SceneEvents* events) { this->events = events; }

gcore::Interactive* Scene::handleEvent(gcore::Event* e, gcore::Interactive* last) { return nullptr; }

void Scene::dispatchEvent(gcore::Event* e, gcore::Interactive* to) { to->handleEvent(e); }

void Scene::dispatchListeners(gcore::Event* e) {}

bool Scene::isInteractiveVisible(gcore::Interactive* i) { return true; }

}  // namespace g3d::scene
