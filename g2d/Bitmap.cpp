#include "g2d/Bitmap.h"

#include "g2d/Tile.h"

namespace g2d {

void Bitmap::getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) {
    Object::getBoundsRec(relativeTo, out, forSize);
    if (tile) addBounds(relativeTo, out, tile->dx, tile->dy, tile->width, tile->height);
}

void Bitmap::draw(RenderContext* ctx) { emitTile(ctx, tile); }

}  // namespace g2d
