#pragma once
// Draws an image at any size while keeping its borders undistorted (nine-slice scaling): the
// corners at their own size, the edges stretched (or repeated) along their length and the
// centre stretched both ways. Framed panels, buttons and bars use it. The pieces are quads of
// the tile group, all cut from the same tile, so a grid is one draw call; every setter empties
// them and the next sync or bounds query builds them again, once however many setters ran.
//
// A size below twice the border leaves the middle pieces no room: they get no drawn size and
// the corners overlap, the right and bottom ones on top. When tileBorders is set but the tile
// has no middle to repeat along an axis, that axis's edges are stretched instead.
#include "g2d/TileGroup.h"

namespace g2d {

class ScaleGrid : public TileGroup {
public:
    // -- life cycle --
    // Drawn at the tile's size until told otherwise.
    ScaleGrid(Tile* tile, rt::Int borderWidth, rt::Int borderHeight);
    static ScaleGrid* create(Tile* tile, rt::Int borderWidth, rt::Int borderHeight, Object* parent = nullptr) {
        return (new ScaleGrid(tile, borderWidth, borderHeight))->construct(parent);
    }

    // -- size and borders (each empties the pieces, even when the value is the same) --
    rt::Int set_width(rt::Int w);
    rt::Int set_height(rt::Int h);
    rt::Int set_borderWidth(rt::Int b);
    rt::Int set_borderHeight(rt::Int b);
    rt::Int get_width() const { return width; }
    rt::Int get_height() const { return height; }
    rt::Int get_borderWidth() const { return borderWidth; }
    rt::Int get_borderHeight() const { return borderHeight; }

    // Adds the nine pieces (more with tileBorders) in the current colour.
    void updateContent();

    // -- overridden --
    void getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) override;
    void sync(RenderContext* ctx) override;

    // Repeat the edge pieces instead of stretching them. A plain field: set it before a size or
    // border setter, which empties the pieces, or it shows only at the next rebuild.
    bool tileBorders = false;

protected:
    ScaleGrid* construct(Object* parent) {
        TileGroup::construct(parent);
        return this;
    }

    // Written through the setters; in pixels of the source tile and of the drawing alike.
    rt::Int borderWidth = 0;  // of the left and right borders
    rt::Int borderHeight = 0;  // of the top and bottom borders
    rt::Int width = 0;  // drawn size
    rt::Int height = 0;

private:
    // A piece of the tile at (x, y), drawn at its own size or, when given, at (dw, dh).
    void piece(rt::Int sx, rt::Int sy, rt::Int sw, rt::Int sh, rt::Int x, rt::Int y, rt::Int dw = -1, rt::Int dh = -1);
};

}  // namespace g2d
