#include "g2d/TileGroup.h"

#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "g2d/_TileGroup/TileLayerContent.h"
#include "g3d/Vector.h"

namespace g2d {

TileGroup::TileGroup(Tile* t)
    : content(new _TileGroup::TileLayerContent()), curColor(new g3d::Vector(1, 1, 1, 1)), tile(t) {}

void TileGroup::clear() { content->clear(); }

void TileGroup::setDefaultColor(rt::Int rgb, rt::Float alpha) {
    curColor->set(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

void TileGroup::drawWith(RenderContext* ctx, Drawable* obj) {
    rt::Int t = content->triCount();
    if (t == 0) return;
    if (!ctx->beginDrawObject(obj, tile ? tile->innerTex : nullptr)) return;
    rt::Int first = rangeMin < 0 ? 0 : 2 * rangeMin;
    rt::Int end = rangeMax > 0 && 2 * rangeMax < t ? 2 * rangeMax : t;
    // A range that ends before it starts shows nothing (the engine would read a negative count
    // as "to the last").
    if (end <= first) return;
    content->doRender(ctx->engine, first, end - first);
}

void TileGroup::getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) {
    Drawable::getBoundsRec(relativeTo, out, forSize);
    addBounds(relativeTo, out, content->xMin, content->yMin, content->xMax - content->xMin,
              content->yMax - content->yMin);
}

void TileGroup::onRemove() {
    content->dispose();
    Drawable::onRemove();
}

void TileGroup::draw(RenderContext* ctx) { drawWith(ctx, this); }

void TileGroup::sync(RenderContext* ctx) {
    Drawable::sync(ctx);
    if (!content->hasLiveBuffer()) content->alloc(ctx->engine);
}

}  // namespace g2d
