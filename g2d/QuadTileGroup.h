#pragma once
// Draws any number of quads with free corners (scaled, turned) cut from one texture: the level
// display and its parallax layers build their tile maps with it. The quads stay on the CPU
// side; the GPU copy, one buffer and one draw call per batch of at most 16383 quads, is made at
// the next sync without one. Call invalidate after adding quads to an uploaded group.
#include "g2d/Drawable.h"

namespace g3d {
class Vector;
}

namespace g2d {

namespace _QuadTileGroup {
class QuadTileLayerContent;
}

class QuadTileGroup : public Drawable {
public:
    // -- life cycle --
    explicit QuadTileGroup(Tile* t = nullptr);
    static QuadTileGroup* create(Tile* t, Object* parent = nullptr) {
        return (new QuadTileGroup(t))->construct(parent);
    }

    // -- quads --
    void clear();
    // Drops the GPU copy so that the next sync uploads the quads as they are now.
    void invalidate();

    // -- drawing --
    // The content with the transform, colour and shaders of `obj`.
    void drawWith(RenderContext* ctx, Drawable* obj);

    // -- overridden --
    // The children's bounds and the quads' box.
    void getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) override;
    // Releases the GPU copy; the quads stay for when the group comes back.
    void onRemove() override;
    void draw(RenderContext* ctx) override;
    // Uploads the quads when there is no GPU copy or a batch lost its memory.
    void sync(RenderContext* ctx) override;

    _QuadTileGroup::QuadTileLayerContent* content = nullptr;
    g3d::Vector* curColor = nullptr;  // red, green, blue, alpha; (1, 1, 1, 1)
    Tile* tile = nullptr;             // the texture of every quad

protected:
    QuadTileGroup* construct(Object* parent) {
        Drawable::construct(parent);
        return this;
    }
};

}  // namespace g2d
