#include "g3d/prim/RawPrimitive.h"

#include "g3d/Buffer.h"
#include "g3d/Indexes.h"
#include "rt/Error.h"

namespace g3d::prim {

RawPrimitive::RawPrimitive(Source* inf, bool persist) : bounds(inf->bounds) {
    onContextLost = [inf] { return inf; };
    alloc(nullptr);
    if (!persist) onContextLost = nullptr;
}

void RawPrimitive::alloc(Engine* engine) {
    if (!onContextLost) throw rt::Error(u"Cannot realloc " + toString());
    Source* inf = onContextLost();
    bool quads = inf->quads.value_or(false);
    auto* flags = new rt::Array<BufferFlag>();
    if (!inf->ibuf) flags->push(quads ? BufferFlag::Quads : BufferFlag::Triangles);
    // The standard layout (position, normal, uv) needs 8 floats per vertex.
    if (inf->stride <= 7) flags->push(BufferFlag::RawFormat);
    // What a lost context left behind is released before building again.
    if (buffer) buffer->dispose();
    if (indexes) indexes->dispose();
    indexes = nullptr;
    buffer = Buffer::ofFloats(inf->vbuf, inf->stride, flags);
    vcount = buffer->totalVertices();
    if (inf->ibuf) {
        tcount = inf->ibuf->length() / 3;
        indexes = Indexes::alloc(inf->ibuf);
    } else {
        tcount = quads ? vcount / 2 : vcount / 3;
    }
}

col::Bounds* RawPrimitive::getBounds() {
    if (!bounds) throw rt::Error(u"Bounds not defined for " + toString());
    return bounds;
}

}  // namespace g3d::prim
