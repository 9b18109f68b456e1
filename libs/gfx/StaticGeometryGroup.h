#pragma once
// The level's static geometry: quads that never move, taken from several sprite libraries and
// drawn by one quad tile group per page. Filled once when a level is displayed; clear empties
// it for reuse, invalidate frees the GPU copies (rebuilt from the quads at the next draw).
// Missing pictures are logged, never raised.
#include <optional>

#include "libs/gfx/MultiTileObject_g2d_QuadTileGroup.h"
#include "rt/Fn.h"

namespace libs::gfx {

class StaticGeometryGroup : public MultiTileObject_g2d_QuadTileGroup {
public:
    explicit StaticGeometryGroup(rt::Array<slib::SpriteLib*>* spriteLibs, g2d::Object* parent = nullptr)
        : MultiTileObject_g2d_QuadTileGroup(spriteLibs, parent) {}

    // -- filling --
    // One quad at (x, y) in the group of the tile's texture, in that group's current colour.
    void add(rt::Int x, rt::Int y, g2d::Tile* tile);

    // -- pictures of the libraries, the first library that has them --
    // With noBlood, name + "_noblood" is tried first in each library.
    bool exists(rt::String name, rt::Int frame, bool noBlood = false);
    g2d::Tile* getTile(rt::String name, rt::Int frame, rt::Float pivotX = 0.0, rt::Float pivotY = 0.0,
                       slib::TileFlipMode flip = slib::TileFlipMode::None, bool noBlood = false);
    g2d::Tile* getTileRandom(rt::String name, rt::Float pivotX = 0.0, rt::Float pivotY = 0.0,
                             rt::Fn<rt::Int(rt::Int)> random = nullptr,
                             slib::TileFlipMode flip = slib::TileFlipMode::None, bool noBlood = false);

    // -- the groups --
    rt::Array<g2d::QuadTileGroup*>* getTileGroups() { return objectsByTextureId->values(); }
    void invalidate();
    void clear();
    // Takes every group off its parent.
    void dispose();

private:
    // The first library with the picture and the name taken there (frame < 0: any frame).
    slib::SpriteLib* find(const rt::String& name, std::optional<rt::Int> frame, bool noBlood, rt::String& taken);
};

}  // namespace libs::gfx
