#include "g2d/SpriteBatch.h"

#include <cmath>

#include "g2d/BatchElement.h"
#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "g3d/Buffer.h"
#include "g3d/Engine.h"
#include "g3d/impl/MemoryManager.h"

namespace g2d {

BatchElement* SpriteBatch::add(BatchElement* e, bool before) {
    e->batch = this;
    if (!first) {
        first = last = e;
        e->prev = e->next = nullptr;
    } else if (before) {
        e->prev = nullptr;
        e->next = first;
        first->prev = e;
        first = e;
    } else {
        e->next = nullptr;
        e->prev = last;
        last->next = e;
        last = e;
    }
    return e;
}

BatchElement* SpriteBatch::alloc(Tile* t) { return add(new BatchElement(t)); }

void SpriteBatch::delete_(BatchElement* e) {
    if (e->prev)
        e->prev->next = e->next;
    else
        first = e->next;
    if (e->next)
        e->next->prev = e->prev;
    else
        last = e->prev;
    e->batch = nullptr;
}

void SpriteBatch::drawWith(RenderContext* ctx, Drawable* obj) {
    if (!first || !buffer || buffer->isDisposed() || bufferVertices == 0) return;
    if (!ctx->beginDrawObject(obj, tile->innerTex)) return;
    ctx->engine->renderBuffer(buffer, ctx->engine->mem->quadIndexes, 2, 0, bufferVertices / 2);
}

namespace {

// Appends one vertex of 8 floats.
void vertex(rt::Array<float>* buf, rt::Int& pos, rt::Float x, rt::Float y, rt::Float u, rt::Float v, BatchElement* e) {
    float f[8] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(u), static_cast<float>(v),
                  static_cast<float>(e->r), static_cast<float>(e->g), static_cast<float>(e->b), static_cast<float>(e->a)};
    for (float x8 : f) buf->set(pos++, x8);
}

// The four corners of an element's tile, top-left, top-right, bottom-left, bottom-right.
void corners(BatchElement* e, bool rotationScale, rt::Float* px, rt::Float* py) {
    Tile* t = e->t;
    if (rotationScale) {
        rt::Float ca = std::cos(e->rotation), sa = std::sin(e->rotation);
        rt::Float cx[4] = {static_cast<rt::Float>(t->dx), static_cast<rt::Float>(t->dx + t->width),
                           static_cast<rt::Float>(t->dx), static_cast<rt::Float>(t->dx + t->width)};
        rt::Float cy[4] = {static_cast<rt::Float>(t->dy), static_cast<rt::Float>(t->dy),
                           static_cast<rt::Float>(t->dy + t->height), static_cast<rt::Float>(t->dy + t->height)};
        for (int i = 0; i < 4; i++) {
            rt::Float x = cx[i] * e->scaleX, y = cy[i] * e->scaleY;
            px[i] = x * ca - y * sa + e->x;
            py[i] = y * ca + x * sa + e->y;
        }
        return;
    }
    // The right and bottom edges are pushed out a little so that neighbours leave no seam.
    rt::Float sx = e->x + t->dx, sy = e->y + t->dy;
    px[0] = px[2] = sx;
    px[1] = px[3] = sx + t->width + 0.1;
    py[0] = py[1] = sy;
    py[2] = py[3] = sy + t->height + 0.1;
}

}  // namespace

void SpriteBatch::flush() {
    if (!first) {
        bufferVertices = 0;
        return;
    }
    if (!tmpBuf) tmpBuf = new rt::Array<float>();
    rt::Int pos = 0;
    for (BatchElement* e = first; e; e = e->next) {
        if (!e->visible) continue;
        rt::Float px[4], py[4];
        corners(e, hasRotationScale, px, py);
        Tile* t = e->t;
        vertex(tmpBuf, pos, px[0], py[0], t->u, t->v, e);
        vertex(tmpBuf, pos, px[1], py[1], t->u2, t->v, e);
        vertex(tmpBuf, pos, px[2], py[2], t->u, t->v2, e);
        vertex(tmpBuf, pos, px[3], py[3], t->u2, t->v2, e);
    }
    bufferVertices = pos / 8;
    if (buffer && !buffer->isDisposed()) {
        if (buffer->vertices >= bufferVertices) {
            buffer->uploadVector(tmpBuf, 0, bufferVertices);
            return;
        }
        buffer->dispose();
        buffer = nullptr;
    }
    if (bufferVertices > 0)
        buffer = g3d::Buffer::ofSubFloats(tmpBuf, 8, bufferVertices,
                                          {g3d::BufferFlag::Dynamic, g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat});
}

void SpriteBatch::getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) {
    Object::getBoundsRec(relativeTo, out, forSize);
    for (BatchElement* e = first; e; e = e->next) {
        if (hasRotationScale) {
            rt::Float px[4], py[4];
            corners(e, true, px, py);
            for (int i = 0; i < 4; i++) addBounds(relativeTo, out, px[i], py[i], 1e-10, 1e-10);
        } else {
            addBounds(relativeTo, out, e->x + e->t->dx, e->y + e->t->dy, e->t->width, e->t->height);
        }
    }
}

void SpriteBatch::onRemove() {
    Drawable::onRemove();
    if (buffer) buffer->dispose();
    buffer = nullptr;
}

void SpriteBatch::draw(RenderContext* ctx) { drawWith(ctx, this); }

void SpriteBatch::sync(RenderContext* ctx) {
    Drawable::sync(ctx);
    if (hasUpdate) {
        for (BatchElement* e = first; e;) {
            BatchElement* cur = e;
            if (!cur->update(ctx->elapsedTime)) cur->remove();
            e = cur->next;
        }
    }
    flush();
}

}  // namespace g2d
