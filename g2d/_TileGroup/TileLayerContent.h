#pragma once
// The quads of a tile group: vertex data kept on the CPU side and uploaded as one quad buffer
// the first time it is drawn or synchronised without a live GPU copy. Quads added while a live
// copy exists are not uploaded until the content is cleared or its GPU memory released.
#include "g3d/prim/Primitive.h"
#include "rt/Array.h"
#include "rt/Types.h"

namespace g3d {
class Vector;
}
namespace g2d {
class Tile;
}

namespace g2d::_TileGroup {

class TileLayerContent : public g3d::prim::Primitive {
public:
    // -- life cycle --
    TileLayerContent();
    // Drops the quads and the GPU copy; the bounds become empty.
    void clear();

    // -- quads --
    // Triangles of the GPU copy when there is one, else of the CPU data.
    rt::Int triCount() const;
    bool isEmpty() const { return triCount() == 0; }
    // The tile's rectangle, shifted by its offset, at (x, y); colour components 0..1.
    void add(rt::Int x, rt::Int y, Tile* tile, rt::Float r, rt::Float g, rt::Float b, rt::Float a);
    // The tile's corners scaled by (sx, sy), turned by r radians around (x, y) and moved there.
    void addTransform(rt::Int x, rt::Int y, rt::Float sx, rt::Float sy, rt::Float r, g3d::Vector* color, Tile* tile);

    // -- drawing --
    // Uploads the CPU data (nothing when there is none), releasing what a lost copy left behind.
    void alloc(g3d::Engine* engine) override;
    // Draws triCount triangles from firstTri through the shared quad index buffer (re-uploading
    // first when the GPU copy is missing or lost).
    void doRender(g3d::Engine* engine, rt::Int firstTri, rt::Int triCount);
    // A GPU copy exists and still has its memory.
    bool hasLiveBuffer() const;

    rt::Array<float>* tmp = nullptr;  // 8 floats a vertex: x, y, u, v, red, green, blue, alpha
    // Bounds of the quads in the group's space; +inf/-inf while empty.
    rt::Float xMin = 0;
    rt::Float yMin = 0;
    rt::Float xMax = 0;
    rt::Float yMax = 0;

private:
    void vertex(rt::Float x, rt::Float y, rt::Float u, rt::Float v, rt::Float r, rt::Float g, rt::Float b,
                rt::Float a);
    void grow(rt::Float x, rt::Float y);
};

}  // namespace g2d::_TileGroup
