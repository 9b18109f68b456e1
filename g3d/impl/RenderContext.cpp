#include "g3d/impl/RenderContext.h"

#include "g3d/Engine.h"
#include "g3d/impl/TextureCache.h"

namespace g3d::impl {

RenderContext::RenderContext() : engine(Engine::CURRENT), textures(new TextureCache(this)) {}

void RenderContext::start() {
    time += elapsedTime;
    frame++;
}

}  // namespace g3d::impl
