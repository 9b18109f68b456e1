#include "light/Background.h"

#include "light/LightedLayers.h"

namespace light {

void Background::sync(g2d::RenderContext* ctx) {
    g2d::Object::sync(ctx);
    lightedLayers = nullptr;
    for (g2d::Object* o = this; o && o->visible; o = o->parent) {
        if (auto* l = dynamic_cast<LightedLayers*>(o)) {
            lightedLayers = l;
            return;
        }
    }
}

void Background::drawRec(g2d::RenderContext* ctx) {
    if (!lightedLayers) return;
    bool saved = lightedLayers->drawingBackground;
    lightedLayers->drawingBackground = true;
    g2d::Object::drawRec(ctx);
    lightedLayers->drawingBackground = saved;
}

}  // namespace light
