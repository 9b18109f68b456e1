#pragma once
// The simplest drawable: one tile drawn at the node's origin (shifted by the tile's offset);
// without a tile it shows a 5 x 5 magenta square, so a missing image is seen.
#include "g2d/Drawable.h"

namespace g2d {

class Bitmap : public Drawable {
public:
    // -- life cycle --
    explicit Bitmap(Tile* tile = nullptr) : tile(tile) {}
    static Bitmap* create(Tile* tile = nullptr, Object* parent = nullptr) {
        return (new Bitmap(tile))->construct(parent);
    }

    // -- overridden --
    // The children's bounds and the tile's rectangle.
    void getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) override;
    void draw(RenderContext* ctx) override;

    void set_tileWrap(bool b) { tileWrap = b; }

    Tile* tile = nullptr;

protected:
    Bitmap* construct(Object* parent) {
        Drawable::construct(parent);
        return this;
    }
};

}  // namespace g2d
