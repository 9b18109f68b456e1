#include "g3d/scene/Scene.h"

#include "g3d/impl/RenderContext.h"

namespace g3d::scene {

Scene::Scene() : ctx(new impl::RenderContext()) {}

void Scene::render(Engine* engine) {
    ctx->engine = engine;
    ctx->start();
}

}  // namespace g3d::scene
