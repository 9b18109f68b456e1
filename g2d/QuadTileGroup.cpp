#include "g2d/QuadTileGroup.h"

#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "g2d/_QuadTileGroup/QuadTileLayerContent.h"
#include "g3d/Vector.h"

namespace g2d {

QuadTileGroup::QuadTileGroup(Tile* t)
    : content(new _QuadTileGroup::QuadTileLayerContent()), curColor(new g3d::Vector(1, 1, 1, 1)), tile(t) {}

void QuadTileGroup::clear() { content->clear(); }

void QuadTileGroup::invalidate() { content->dispose(); }

void QuadTileGroup::drawWith(RenderContext* ctx, Drawable* obj) {
    if (content->isEmpty()) return;
    if (!ctx->beginDrawObject(obj, tile ? tile->innerTex : nullptr)) return;
    content->doRender(ctx->engine);
}

void QuadTileGroup::getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) {
    Drawable::getBoundsRec(relativeTo, out, forSize);
    addBounds(relativeTo, out, content->xMin, content->yMin, content->xMax - content->xMin,
              content->yMax - content->yMin);
}

void QuadTileGroup::onRemove() {
    content->dispose();
    Drawable::onRemove();
}

void QuadTileGroup::draw(RenderContext* ctx) { drawWith(ctx, this); }

void QuadTileGroup::sync(RenderContext* ctx) {
    Drawable::sync(ctx);
    // alloc releases whatever batches a lost upload left behind before building new ones.
    if (content->needsUpload()) content->alloc(ctx->engine);
}

}  // namespace g2d
