#include "light/PointLight.h"

#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/col/Point.h"
#include "light/LightGraphics.h"
#include "light/LightedLayers.h"
#include "light/Visibility.h"
#include "light/Wall.h"
#include "shader/PointLight.h"

namespace light {

void PointLight::sync(g2d::RenderContext* ctx) {
    DeferredSprite::sync(ctx);
    if (culled || !lightedLayers) return;
    nvisible++;
    shader->depth__ = depth;
    shader->range__ = range;
    bool rebuild = false;
    if (x != lastPos->x || y != lastPos->y) {
        lastPos->x = x;
        lastPos->y = y;
        rebuild = true;
    }
    if (!rebuild && !needUpdate && !nearChangedWall()) return;
    nupdated++;
    volume->col = color;
    // The light's own coordinates are the polygon's centre: walls are in the space of the
    // light's parent, and the volume draws relative to the light.
    lightedLayers->lightVisibility->drawPolygon(volume, false, visibilityGroup, lastPos->x, lastPos->y, range);
    needUpdate = false;
}

bool PointLight::cull(g2d::RenderContext* ctx) {
    if (!visible) return true;
    rt::Float sw = ctx->scene ? ctx->scene->width : 0, sh = ctx->scene ? ctx->scene->height : 0;
    rt::Float ex = range * (matA + matC), ey = range * (matB + matD);
    return absX + ex < 0 || absY + ey < 0 || absX - ex > sw || absY - ey > sh;
}

void PointLight::setColor(rt::Int rgb) {
    needUpdate = true;
    Light::setColor(rgb);
}

void PointLight::set_range(rt::Float r) {
    if (r > maxRange) {
        needUpdate = true;
        maxRange = r;
    }
    range = r;
}

PointLight* PointLight::construct(g2d::Object* parent) {
    ignoredByHero = false;
    Light::construct(parent);
    shader = new shader::PointLight();
    volume->addShader(shader);
    range = maxRange = 96;
    lastPos = new g2d::col::Point(0, 0);
    needUpdate = true;
    visibilityGroup = -1;
    return this;
}

bool PointLight::nearChangedWall() const {
    rt::Float r2 = range * range;
    for (Wall* w : *lightedLayers->lightVisibility->dynamicWalls) {
        if (!w->changed || (w->mask & visibilityGroup) == 0) continue;
        if (w->distSqTo(lastPos->x, lastPos->y) <= r2) return true;
    }
    return false;
}

}  // namespace light
