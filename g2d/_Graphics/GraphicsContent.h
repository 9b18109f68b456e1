#pragma once
// The triangles of a graphics object: vertices (x, y, u, v, red, green, blue, alpha, 32-bit
// floats) and 16-bit triangle indices, accumulated in segments. The open segment is the
// primitive's own buffer; a segment is closed once its vertex data is large enough that more
// would put 16-bit indices at risk, and keeps its own GPU buffers. Every segment draws with one
// indexed call, in the order the shapes were added.
#include <cstdint>

#include "g3d/prim/Primitive.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d {
class Buffer;
class Indexes;
}  // namespace g3d

namespace g2d::_Graphics {

class GraphicsContent : public g3d::prim::Primitive {
public:
    // A closed segment: its arrays and, once uploaded, their GPU buffers.
    struct Segment : rt::Object {
        rt::Array<float>* buf = nullptr;
        rt::Array<std::uint16_t>* idx = nullptr;
        g3d::Buffer* vbuf = nullptr;
        g3d::Indexes* ibuf = nullptr;
    };

    // Floats of the open segment at which the next flush closes it (32768 vertices).
    static constexpr rt::Int SEGMENT_FLOATS = 0x40000;
    // Most vertices one segment may hold: its indices are 16-bit, and the memory manager places
    // a plain vertex buffer of at most this many vertices in one piece.
    static constexpr rt::Int MAX_VERTICES = 65534;

    // -- life cycle --
    // Empty; the arrays of the open segment are made by clear.
    GraphicsContent();
    // Releases every GPU buffer and forgets every vertex and index.
    void clear();

    // -- building --
    void add(rt::Float x, rt::Float y, rt::Float u, rt::Float v, rt::Float r, rt::Float g, rt::Float b,
             rt::Float a);
    void addIndex(rt::Int i) { index->push(static_cast<std::uint16_t>(i)); }
    // Vertices of the open segment.
    rt::Int vertexCount() const { return tmp->length() / 8; }
    // Closes the open segment when it has reached SEGMENT_FLOATS; whether it did.
    bool next();
    // Closes the open segment after its first `keep` vertices: the later ones start the new
    // open segment. The indices already added must all lie below `keep`.
    void splitAt(rt::Int keep);
    // Triangles of one path whose vertices start at vertex `first` of the open segment, given
    // as indices into the open segment: added as they are while they fit 16-bit indices; else
    // the path's vertices move to a new segment, and a path too large even for a segment of
    // its own is drawn from copies of its triangles' corners over as many segments as it takes.
    void addTriangles(rt::Array<rt::Int>* tris, rt::Int first);
    // Whether there is anything to draw.
    bool hasTriangles() const { return !index->isEmpty() || !buffers->isEmpty(); }
    // Whether the open segment (when it has triangles) and every closed one have their GPU
    // buffers.
    bool isLive() const;

    // -- overridden --
    // Uploads what has no live GPU buffer.
    void alloc(g3d::Engine* engine) override;
    void render(g3d::Engine* engine) override;
    void dispose() override;

    rt::Array<float>* tmp = nullptr;              // the open segment's vertices
    rt::Array<std::uint16_t>* index = nullptr;    // the open segment's triangles
    rt::Array<Segment*>* buffers = nullptr;       // closed segments, in drawing order

private:
    void closeSegment(rt::Array<float>* buf, rt::Array<std::uint16_t>* idx);
};

}  // namespace g2d::_Graphics
