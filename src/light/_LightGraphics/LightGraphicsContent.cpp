#include "light/_LightGraphics/LightGraphicsContent.h"

#include "g3d/Buffer.h"
#include "g3d/Engine.h"
#include "g3d/Indexes.h"

namespace light::_LightGraphics {

void LightGraphicsContent::reset() {
    pos = 0;
    ipos = 0;
    flushNeeded = true;
}

rt::Int LightGraphicsContent::addVertex(rt::Float x, rt::Float y, rt::Float u, rt::Float v, rt::Float r, rt::Float g,
                                        rt::Float b, rt::Float a) {
    rt::Int n = pos / 8;
    const float values[8] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(u),
                             static_cast<float>(v), static_cast<float>(r), static_cast<float>(g),
                             static_cast<float>(b), static_cast<float>(a)};
    for (float f : values) {
        if (pos < tmp->length())
            (*tmp)[pos] = f;
        else
            tmp->push(f);
        pos++;
    }
    return n;
}

void LightGraphicsContent::addIndex(rt::Int i) {
    auto v = static_cast<std::uint16_t>(i);
    if (ipos < index->length())
        (*index)[ipos] = v;
    else
        index->push(v);
    ipos++;
}

void LightGraphicsContent::flush() {
    if (ipos <= 0 || !flushNeeded) return;
    flushNeeded = false;
    rt::Int vertices = pos / 8;
    if (buffer && !buffer->isDisposed() && buffer->totalVertices() >= vertices) {
        buffer->uploadVector(tmp, 0, vertices);
    } else {
        if (buffer) buffer->dispose();
        buffer = g3d::Buffer::ofFloats(tmp, 8, {g3d::BufferFlag::RawFormat});
    }
    if (indexes && !indexes->isDisposed() && indexes->count >= ipos) {
        indexes->upload(index, 0, ipos);
    } else {
        if (indexes) indexes->dispose();
        indexes = g3d::Indexes::alloc(index);
    }
}

void LightGraphicsContent::render(g3d::Engine* engine) {
    if (ipos <= 0) return;
    if (buffer && buffer->isDisposed()) {
        buffer = nullptr;
        flushNeeded = true;
    }
    if (indexes && indexes->isDisposed()) {
        indexes = nullptr;
        flushNeeded = true;
    }
    if (!buffer || !indexes) flushNeeded = true;
    flush();
    engine->renderIndexed(buffer, indexes, 0, ipos / 3);
}

void LightGraphicsContent::dispose() {
    g3d::prim::Primitive::dispose();
    flushNeeded = true;
}

}  // namespace light::_LightGraphics
