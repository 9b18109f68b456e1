#pragma once
// Draws many axis-aligned quads cut from one texture with one vertex buffer and one draw call:
// the glyphs of a text, the pieces of a scale grid, a screen's batched images. Quads are added
// to the content on the CPU side and uploaded lazily at the next sync (or draw) that finds no
// live GPU copy; leaving the scene releases the GPU copy and keeps the quads.
#include "g2d/Drawable.h"

namespace g3d {
class Vector;
}

namespace g2d {

namespace _TileGroup {
class TileLayerContent;
}

class TileGroup : public Drawable {
public:
    // -- life cycle --
    explicit TileGroup(Tile* t = nullptr);
    static TileGroup* create(Tile* t, Object* parent = nullptr) { return (new TileGroup(t))->construct(parent); }

    // -- quads --
    void clear();
    // The colour (0xRRGGBB) given to quads that callers add with the current colour.
    void setDefaultColor(rt::Int rgb, rt::Float alpha = 1.0);

    // -- drawing --
    // The content with the transform, colour and shaders of `obj` (a text passes itself).
    void drawWith(RenderContext* ctx, Drawable* obj);

    // -- overridden --
    // The children's bounds and the quads' box.
    void getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) override;
    // Releases the GPU copy; the quads stay for when the group comes back.
    void onRemove() override;
    void draw(RenderContext* ctx) override;
    // Uploads the quads when there is no live GPU copy.
    void sync(RenderContext* ctx) override;

    _TileGroup::TileLayerContent* content = nullptr;
    g3d::Vector* curColor = nullptr;  // red, green, blue, alpha; (1, 1, 1, 1)
    Tile* tile = nullptr;             // the texture of every quad
    // Quads drawn: from rangeMin (-1: the first) up to, not including, rangeMax (-1 or 0: to the last).
    rt::Int rangeMin = -1;
    rt::Int rangeMax = -1;

protected:
    TileGroup* construct(Object* parent) {
        Drawable::construct(parent);
        return this;
    }
};

}  // namespace g2d
