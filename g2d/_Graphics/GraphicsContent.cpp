#include "g2d/_Graphics/GraphicsContent.h"

#include "g3d/Buffer.h"
#include "g3d/Engine.h"
#include "g3d/Indexes.h"

namespace g2d::_Graphics {

GraphicsContent::GraphicsContent() : buffers(new rt::Array<Segment*>()) {}

void GraphicsContent::clear() {
    dispose();
    tmp = new rt::Array<float>();
    index = new rt::Array<std::uint16_t>();
    buffers = new rt::Array<Segment*>();
}

void GraphicsContent::add(rt::Float x, rt::Float y, rt::Float u, rt::Float v, rt::Float r, rt::Float g, rt::Float b,
                          rt::Float a) {
    tmp->push(static_cast<float>(x));
    tmp->push(static_cast<float>(y));
    tmp->push(static_cast<float>(u));
    tmp->push(static_cast<float>(v));
    tmp->push(static_cast<float>(r));
    tmp->push(static_cast<float>(g));
    tmp->push(static_cast<float>(b));
    tmp->push(static_cast<float>(a));
}

bool GraphicsContent::next() {
    if (tmp->length() < SEGMENT_FLOATS) return false;
    closeSegment(tmp, index);
    tmp = new rt::Array<float>();
    index = new rt::Array<std::uint16_t>();
    return true;
}

void GraphicsContent::splitAt(rt::Int keep) {
    if (keep <= 0) return;
    rt::Array<float>* rest = tmp->slice(keep * 8);
    tmp->resize(keep * 8);
    closeSegment(tmp, index);
    tmp = rest;
    index = new rt::Array<std::uint16_t>();
}

void GraphicsContent::addTriangles(rt::Array<rt::Int>* tris, rt::Int first) {
    rt::Int count = vertexCount();
    if (count <= MAX_VERTICES) {
        for (rt::Int i : *tris) addIndex(i);
        return;
    }
    if (count - first <= MAX_VERTICES) {
        splitAt(first);
        for (rt::Int i : *tris) addIndex(i - first);
        return;
    }
    // One path with more vertices than 16-bit indices reach: its triangles are drawn from
    // copies of their corners, a whole number of triangles per segment.
    rt::Array<float>* path = tmp->slice(first * 8);
    tmp->resize(first * 8);
    for (rt::Int t = 0; t + 2 < tris->length(); t += 3) {
        if (vertexCount() + 3 > MAX_VERTICES) splitAt(vertexCount());
        for (rt::Int k = 0; k < 3; k++) {
            rt::Int src = ((*tris)[t + k] - first) * 8;
            addIndex(vertexCount());
            for (rt::Int f = 0; f < 8; f++) tmp->push((*path)[src + f]);
        }
    }
}

bool GraphicsContent::isLive() const {
    if (!index->isEmpty() && (!buffer || buffer->isDisposed() || !indexes || indexes->isDisposed())) return false;
    for (Segment* s : *buffers) {
        if (s->idx->isEmpty()) continue;
        if (!s->vbuf || s->vbuf->isDisposed() || !s->ibuf || s->ibuf->isDisposed()) return false;
    }
    return true;
}

void GraphicsContent::alloc(g3d::Engine* engine) {
    // The closed segments are uploaded even when the open one has nothing: a shape that just
    // filled a segment must still be drawn.
    if (!hasTriangles()) return;
    if (!index->isEmpty() && (!buffer || buffer->isDisposed() || !indexes || indexes->isDisposed())) {
        Primitive::dispose();
        buffer = g3d::Buffer::ofFloats(tmp, 8, {g3d::BufferFlag::RawFormat});
        indexes = g3d::Indexes::alloc(index);
    }
    for (Segment* s : *buffers) {
        if (s->idx->isEmpty()) continue;
        if (!s->vbuf || s->vbuf->isDisposed()) {
            if (s->vbuf) s->vbuf->dispose();
            s->vbuf = g3d::Buffer::ofFloats(s->buf, 8, {g3d::BufferFlag::RawFormat});
        }
        if (!s->ibuf || s->ibuf->isDisposed()) {
            if (s->ibuf) s->ibuf->dispose();
            s->ibuf = g3d::Indexes::alloc(s->idx);
        }
    }
}

void GraphicsContent::render(g3d::Engine* engine) {
    if (!hasTriangles()) return;
    if (!isLive()) alloc(engine);
    for (Segment* s : *buffers)
        if (!s->idx->isEmpty()) engine->renderIndexed(s->vbuf, s->ibuf);
    if (!index->isEmpty()) engine->renderIndexed(buffer, indexes);
}

void GraphicsContent::dispose() {
    for (Segment* s : *buffers) {
        if (s->vbuf) s->vbuf->dispose();
        if (s->ibuf) s->ibuf->dispose();
        s->vbuf = nullptr;
        s->ibuf = nullptr;
    }
    Primitive::dispose();
}

void GraphicsContent::closeSegment(rt::Array<float>* buf, rt::Array<std::uint16_t>* idx) {
    auto* s = new Segment();
    s->buf = buf;
    s->idx = idx;
    buffers->push(s);
    // The open segment starts again: its GPU buffers no longer match it.
    Primitive::dispose();
}

}  // namespace g2d::_Graphics
