#include "light/Water.h"

#include "light/LightedLayers.h"
#include "light/LightedLevel.h"
#include "shader/SSReflection.h"

namespace light {

void Water::sync(g2d::RenderContext* ctx) {
    DeferredSprite::sync(ctx);
    if (!lightedLayers) return;
    shader->time__ = lightedLayers->gameTime();
    // Before the container's first draw there is no target height yet: the step keeps its value
    // rather than becoming infinite.
    if (lightedLayers->maxHei > 0) shader->stepSize__ = static_cast<rt::Float>(stepSize) / lightedLayers->maxHei;
}

Water* Water::construct(g2d::Object* parent) {
    DeferredSprite::construct(parent);
    groups = GROUP;
    shader = new shader::SSReflection();
    shader->steps__ = 8;
    shader->stepSize__ = 0.5;
    shader->time__ = 0;
    return this;
}

}  // namespace light
