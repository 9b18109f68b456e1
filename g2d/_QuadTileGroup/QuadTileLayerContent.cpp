#include "g2d/_QuadTileGroup/QuadTileLayerContent.h"

#include <cmath>
#include <limits>

#include "g2d/Tile.h"
#include "g2d/_TileGroup/Corners.h"
#include "g3d/Buffer.h"
#include "g3d/Engine.h"
#include "g3d/Vector.h"
#include "g3d/impl/MemoryManager.h"

namespace g2d::_QuadTileGroup {

QuadTileLayerContent::QuadTileLayerContent() {
    if (!vertices) {
        vertices = new rt::Array<float>();
        vertices->set(MAX_QUADS * 32 - 1, 0);
    }
    clear();
}

void QuadTileLayerContent::clear() {
    releaseBuffers();
    quads = new rt::Array<double>();
    xMin = yMin = std::numeric_limits<rt::Float>::infinity();
    xMax = yMax = -std::numeric_limits<rt::Float>::infinity();
}

bool QuadTileLayerContent::isEmpty() const { return !quads || quads->length() < RECORD; }

rt::Int QuadTileLayerContent::triCount() const { return quads ? (quads->length() / 8) & ~1 : 0; }

void QuadTileLayerContent::add(rt::Int x, rt::Int y, Tile* tile, rt::Float r, rt::Float g, rt::Float b,
                               rt::Float a) {
    rt::Float sx = x + tile->dx, sy = y + tile->dy;
    rt::Float ex = sx + tile->width, ey = sy + tile->height;
    rt::Float px[4] = {sx, ex, sx, ex};
    rt::Float py[4] = {sy, sy, ey, ey};
    record(px, py, tile, r, g, b, a);
}

void QuadTileLayerContent::addTransform(rt::Int x, rt::Int y, rt::Float sx, rt::Float sy, rt::Float r,
                                        g3d::Vector* color, Tile* tile) {
    rt::Float px[4], py[4];
    _TileGroup::transformedCorners(tile, x, y, sx, sy, r, px, py);
    record(px, py, tile, color->x, color->y, color->z, color->w);
}

void QuadTileLayerContent::alloc(g3d::Engine* engine) {
    if (!quads) clear();
    // Batches of an earlier upload (lost or not) give their memory back before new ones are made.
    releaseBuffers();
    buffers = new rt::Array<g3d::Buffer*>();
    rt::Int n = quads->length() / RECORD;
    rt::Int pos = 0;
    const double* q = quads->begin();
    float* out = vertices->begin();
    while (n > 0) {
        rt::Int count = n < MAX_QUADS ? n : MAX_QUADS;
        rt::Int w = 0;
        for (rt::Int k = 0; k < count; k++) {
            const double* rec = q + (pos + k) * RECORD;
            double us[4] = {rec[8], rec[10], rec[8], rec[10]};
            double vs[4] = {rec[9], rec[9], rec[11], rec[11]};
            for (int c = 0; c < 4; c++) {
                out[w++] = static_cast<float>(rec[c * 2]);
                out[w++] = static_cast<float>(rec[c * 2 + 1]);
                out[w++] = static_cast<float>(us[c]);
                out[w++] = static_cast<float>(vs[c]);
                for (int i = 12; i < 16; i++) out[w++] = static_cast<float>(rec[i]);
            }
        }
        buffers->push(g3d::Buffer::ofSubFloats(vertices, 8, count * 4,
                                               {g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat}));
        n -= count;
        pos += count;
    }
}

void QuadTileLayerContent::dispose() {
    Primitive::dispose();
    releaseBuffers();
}

void QuadTileLayerContent::doRender(g3d::Engine* engine) {
    if (needsUpload()) alloc(engine);
    for (g3d::Buffer* b : *buffers) engine->renderBuffer(b, engine->mem->quadIndexes, 2, 0, -1);
}

bool QuadTileLayerContent::needsUpload() const {
    if (!buffers) return true;
    for (g3d::Buffer* b : *buffers)
        if (b->isDisposed()) return true;
    return false;
}

void QuadTileLayerContent::releaseBuffers() {
    if (!buffers) return;
    for (g3d::Buffer* b : *buffers) b->dispose();
    // A release without a batch to lose (the quads were added after an empty upload) must
    // still bring an upload at the next sync.
    if (buffers->length() == 0) buffers = nullptr;
}

void QuadTileLayerContent::record(const rt::Float* px, const rt::Float* py, Tile* tile, rt::Float r, rt::Float g,
                                  rt::Float b, rt::Float a) {
    for (int i = 0; i < 4; i++) {
        quads->push(px[i]);
        quads->push(py[i]);
        if (px[i] < xMin) xMin = px[i];
        if (px[i] > xMax) xMax = px[i];
        if (py[i] < yMin) yMin = py[i];
        if (py[i] > yMax) yMax = py[i];
    }
    for (rt::Float f : {tile->u, tile->v, tile->u2, tile->v2, r, g, b, a}) quads->push(f);
}

}  // namespace g2d::_QuadTileGroup
