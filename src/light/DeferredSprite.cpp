#include "light/DeferredSprite.h"

#include "light/LightedLayers.h"
#include "light/_LightedLayers/DeferredList.h"

namespace light {

void DeferredSprite::sync(g2d::RenderContext* ctx) {
    g2d::Object::sync(ctx);
    lightedLayers = nullptr;
    for (g2d::Object* o = this; o; o = o->parent) {
        // A hidden branch keeps what it had: it is not drawn anyway.
        if (!o->visible) return;
        if (auto* l = dynamic_cast<LightedLayers*>(o)) {
            lightedLayers = l;
            break;
        }
    }
    if (!lightedLayers || cull(ctx)) {
        culled = true;
        return;
    }
    culled = false;
    next = nullptr;
    _LightedLayers::DeferredList* list = lightedLayers->deferreds;
    if (!list->first)
        list->first = this;
    else
        list->last->next = this;
    list->last = this;
}

void DeferredSprite::drawRec(g2d::RenderContext* ctx) {
    if (lightedLayers && (lightedLayers->deferredMask & groups) != 0) g2d::Object::drawRec(ctx);
}

bool DeferredSprite::cull(g2d::RenderContext* ctx) { return false; }

}  // namespace light
