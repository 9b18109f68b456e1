#include "g3d/impl/RenderContext.h"

#include "g3d/Engine.h"

namespace g3d::impl {

RenderContext::RenderContext() : engine(Engine::CURRENT) {}

void RenderContext::start() {
    time += elapsedTime;
    frame++;
}

}  // namespace g3d::impl
