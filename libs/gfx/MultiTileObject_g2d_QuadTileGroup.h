#pragma once
// The multi-tile object over quad tile groups: one group of quads per page.
#include "g2d/QuadTileGroup.h"
#include "libs/gfx/MultiTileObject.h"

namespace gsl {
class Shader;
}

namespace libs::gfx {

template <>
inline g2d::QuadTileGroup* makeObject<g2d::QuadTileGroup>(g2d::Tile* page, g2d::Object* parent) {
    return g2d::QuadTileGroup::create(page, parent);
}

class MultiTileObject_g2d_QuadTileGroup : public MultiTileObject<g2d::QuadTileGroup> {
public:
    explicit MultiTileObject_g2d_QuadTileGroup(rt::Array<slib::SpriteLib*>* spriteLibs, g2d::Object* parent = nullptr)
        : MultiTileObject(spriteLibs, parent) {}

    // -- every group at once --
    void addShader(gsl::Shader* shader);
    void setAlpha(rt::Float alpha);
    void setVisibility(bool visible);
};

}  // namespace libs::gfx
