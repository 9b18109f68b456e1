#pragma once
// The quads of a quad tile group: each a record of four free corners, a texture rectangle and
// a colour, kept on the CPU side in any number. Uploading splits them into batches of at most
// MAX_QUADS quads, one GPU buffer each, so that every batch stays inside 16-bit indices; all
// batches are written through one staging array shared by every instance.
#include "g3d/prim/Primitive.h"
#include "rt/Array.h"
#include "rt/Types.h"

namespace g3d {
class Buffer;
class Vector;
}  // namespace g3d
namespace g2d {
class Tile;
}

namespace g2d::_QuadTileGroup {

class QuadTileLayerContent : public g3d::prim::Primitive {
public:
    // -- life cycle --
    QuadTileLayerContent();
    // Releases the GPU batches and drops the quads; the bounds become empty.
    void clear();

    // -- quads --
    // No whole quad.
    bool isEmpty() const;
    rt::Int triCount() const;
    // The tile's rectangle, shifted by its offset, at (x, y); colour components 0..1.
    void add(rt::Int x, rt::Int y, Tile* tile, rt::Float r, rt::Float g, rt::Float b, rt::Float a);
    // The tile's corners scaled by (sx, sy), turned by r radians around (x, y) and moved there.
    void addTransform(rt::Int x, rt::Int y, rt::Float sx, rt::Float sy, rt::Float r, g3d::Vector* color, Tile* tile);

    // -- drawing --
    // Uploads the quads in batches (none when there is no whole quad).
    void alloc(g3d::Engine* engine) override;
    // Releases the GPU batches; the quads stay, and the next sync or draw uploads them again.
    void dispose() override;
    // Draws every batch, uploading first when there are none or one lost its memory.
    void doRender(g3d::Engine* engine);
    // No batch list yet, or a listed batch lost its memory.
    bool needsUpload() const;

    static constexpr rt::Int RECORD = 16;  // values per quad in `quads`

    rt::Array<double>* quads = nullptr;  // per quad: x0, y0 .. x3, y3 (TL, TR, BL, BR), u, v, u2, v2, r, g, b, a
    rt::Float xMin = 0;  // bounds of the corners; +inf/-inf while empty
    rt::Float yMin = 0;
    rt::Float xMax = 0;
    rt::Float yMax = 0;
    rt::Array<g3d::Buffer*>* buffers = nullptr;  // one per batch; none until the first upload
    const rt::Int MAX_VERTICES = 65532;  // below the 65536 that 16-bit indices reach
    const rt::Int MAX_QUADS = MAX_VERTICES / 4;  // the staging array's size, in quads

    // 16383 quads of 32 floats: the batch being uploaded, shared by every instance.
    static inline rt::Array<float>* vertices = nullptr;

private:
    void releaseBuffers();
    void record(const rt::Float* px, const rt::Float* py, Tile* tile, rt::Float r, rt::Float g, rt::Float b,
                rt::Float a);
};

}  // namespace g2d::_QuadTileGroup
