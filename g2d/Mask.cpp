#include "g2d/Mask.h"

#include <algorithm>
#include <cmath>

#include "g2d/RenderContext.h"
#include "g2d/col/Bounds.h"
#include "g3d/Engine.h"

namespace g2d {

void Mask::getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) {
    rt::Float xMin = out->xMin, yMin = out->yMin, xMax = out->xMax, yMax = out->yMax;
    out->empty();
    refreshPos();
    addBounds(relativeTo, out, 0, 0, width, height);
    rt::Float mx1 = out->xMin, my1 = out->yMin, mx2 = out->xMax, my2 = out->yMax;
    out->xMin = xMin;
    out->yMin = yMin;
    out->xMax = xMax;
    out->yMax = yMax;
    Object::getBoundsRec(relativeTo, out, forSize);
    if (out->xMin < mx1) out->xMin = std::min(mx1, xMin);
    if (out->yMin < my1) out->yMin = std::min(my1, yMin);
    if (out->xMax > mx2) out->xMax = std::max(mx2, xMax);
    if (out->yMax > my2) out->yMax = std::max(my2, yMax);
}

void Mask::onParentChanged() {
    Object::onParentChanged();
    updateMask();
}

void Mask::onAdd() {
    Object::onAdd();
    updateMask();
}

void Mask::drawRec(RenderContext* ctx) {
    rt::Float x1 = absX, y1 = absY;
    rt::Float x2 = width * matA + height * matC + absX, y2 = width * matB + height * matD + absY;
    if (std::fabs(ctx->renderTargetScale - 1) > 1e-10) {
        rt::Float s = ctx->renderTargetScale;
        x1 *= s;
        y1 *= s;
        x2 *= s;
        y2 *= s;
    }
    rt::Float xMin = std::min(x1, x2), xMax = std::max(x1, x2), yMin = std::min(y1, y2), yMax = std::max(y1, y2);
    if (ctx->hasRenderZone) {
        rt::Float ox = ctx->renderX, oy = ctx->renderY, ow = ctx->renderW, oh = ctx->renderH;
        rt::Float x = std::max(xMin, ox), y = std::max(yMin, oy);
        ctx->setRenderZone(x, y, std::min(ox + ow, xMax) - x, std::min(oy + oh, yMax) - y);
        Object::drawRec(ctx);
        ctx->setRenderZone(ox, oy, ow, oh);
    } else {
        ctx->setRenderZone(xMin, yMin, xMax - xMin, yMax - yMin);
        Object::drawRec(ctx);
        ctx->hasRenderZone = false;
        ctx->engine->setRenderZone();
    }
}

Mask* Mask::above(Object* node) {
    for (Object* p = node->parent; p; p = p->parent)
        if (auto* m = dynamic_cast<Mask*>(p)) return m;
    return nullptr;
}

void Mask::updateMask() { parentMask = above(this); }

}  // namespace g2d
