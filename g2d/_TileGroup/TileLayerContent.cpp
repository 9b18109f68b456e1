#include "g2d/_TileGroup/TileLayerContent.h"

#include <cmath>
#include <limits>

#include "g2d/Tile.h"
#include "g2d/_TileGroup/Corners.h"
#include "g3d/Buffer.h"
#include "g3d/Engine.h"
#include "g3d/Vector.h"
#include "g3d/impl/MemoryManager.h"

namespace g2d::_TileGroup {

TileLayerContent::TileLayerContent() { clear(); }

void TileLayerContent::clear() {
    tmp = new rt::Array<float>();
    if (buffer) buffer->dispose();
    buffer = nullptr;
    xMin = yMin = std::numeric_limits<rt::Float>::infinity();
    xMax = yMax = -std::numeric_limits<rt::Float>::infinity();
}

rt::Int TileLayerContent::triCount() const {
    if (buffer) return buffer->totalVertices() / 2;
    return tmp ? tmp->length() / 16 : 0;
}

void TileLayerContent::add(rt::Int x, rt::Int y, Tile* tile, rt::Float r, rt::Float g, rt::Float b, rt::Float a) {
    rt::Float sx = x + tile->dx, sy = y + tile->dy;
    rt::Float ex = sx + tile->width, ey = sy + tile->height;
    vertex(sx, sy, tile->u, tile->v, r, g, b, a);
    vertex(ex, sy, tile->u2, tile->v, r, g, b, a);
    vertex(sx, ey, tile->u, tile->v2, r, g, b, a);
    vertex(ex, ey, tile->u2, tile->v2, r, g, b, a);
    grow(sx, sy);
    grow(ex, ey);
}

void TileLayerContent::addTransform(rt::Int x, rt::Int y, rt::Float sx, rt::Float sy, rt::Float r,
                                    g3d::Vector* color, Tile* tile) {
    rt::Float px[4], py[4];
    transformedCorners(tile, x, y, sx, sy, r, px, py);
    const rt::Float cu[4] = {tile->u, tile->u2, tile->u, tile->u2};
    const rt::Float cv[4] = {tile->v, tile->v, tile->v2, tile->v2};
    for (int i = 0; i < 4; i++) {
        vertex(px[i], py[i], cu[i], cv[i], color->x, color->y, color->z, color->w);
        grow(px[i], py[i]);
    }
}

void TileLayerContent::alloc(g3d::Engine* engine) {
    if (!tmp) clear();
    // A copy whose memory was lost still holds its ranges: give them back before building anew.
    if (buffer) buffer->dispose();
    buffer = nullptr;
    if (tmp->length() > 0)
        buffer = g3d::Buffer::ofFloats(tmp, 8, {g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat});
}

void TileLayerContent::doRender(g3d::Engine* engine, rt::Int firstTri, rt::Int triCount) {
    if (!hasLiveBuffer()) alloc(engine);
    if (!buffer) return;
    engine->renderBuffer(buffer, engine->mem->quadIndexes, 2, firstTri, triCount);
}

bool TileLayerContent::hasLiveBuffer() const { return buffer && !buffer->isDisposed(); }

void TileLayerContent::vertex(rt::Float x, rt::Float y, rt::Float u, rt::Float v, rt::Float r, rt::Float g,
                              rt::Float b, rt::Float a) {
    for (rt::Float f : {x, y, u, v, r, g, b, a}) tmp->push(static_cast<float>(f));
}

void TileLayerContent::grow(rt::Float x, rt::Float y) {
    if (x < xMin) xMin = x;
    if (x > xMax) xMax = x;
    if (y < yMin) yMin = y;
    if (y > yMax) yMax = y;
}

}  // namespace g2d::_TileGroup
