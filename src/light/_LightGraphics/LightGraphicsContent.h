#pragma once
// The triangles of a light's volume: vertices of 8 floats (x, y, u, v, red, green, blue,
// alpha) and 16-bit triangle indices, rewritten in place by each visibility build. The arrays
// only grow, so a light that rebuilds every frame allocates nothing once they are large enough.
#include <cstdint>

#include "g3d/prim/Primitive.h"
#include "rt/Array.h"
#include "rt/Types.h"

namespace light::_LightGraphics {

class LightGraphicsContent : public g3d::prim::Primitive {
public:
    // -- building --
    // Forgets every vertex and index; the next flush uploads again.
    void reset();
    // Writes one vertex after the last; returns its number.
    rt::Int addVertex(rt::Float x, rt::Float y, rt::Float u, rt::Float v, rt::Float r, rt::Float g, rt::Float b,
                      rt::Float a);
    void addIndex(rt::Int i);
    // Uploads the current triangles when they changed, into the existing buffers when those
    // are large enough.
    void flush();

    // -- drawing --
    // Buffers the memory manager freed are made again first.
    void render(g3d::Engine* engine) override;
    // The next render uploads again.
    void dispose() override;
    rt::Int vertexCount() const { return pos / 8; }
    rt::Int triangleCount() const { return ipos / 3; }

    rt::Array<float>* tmp = new rt::Array<float>();                   // vertex data; the first pos are current
    rt::Array<std::uint16_t>* index = new rt::Array<std::uint16_t>();  // the first ipos are current
    rt::Int pos = 0;    // floats written
    rt::Int ipos = 0;   // indices written
    bool flushNeeded = false;
};

}  // namespace light::_LightGraphics
