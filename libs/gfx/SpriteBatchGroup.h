#pragma once
// Sprite batches of an effect layer over several libraries: an element goes into the batch of
// its tile's texture (getObjectFromTile).
#include "libs/gfx/MultiTileObject_libs_gfx_slib_HSpriteBatch.h"

namespace libs::gfx {

class SpriteBatchGroup : public MultiTileObject_libs_gfx_slib_HSpriteBatch {
public:
    explicit SpriteBatchGroup(rt::Array<slib::SpriteLib*>* spriteLibs, g2d::Object* parent = nullptr)
        : MultiTileObject_libs_gfx_slib_HSpriteBatch(spriteLibs, parent) {}

    void setHasRotationScale(bool flag) {
        for (const auto& e : *objectsByTextureId) e.value->hasRotationScale = flag;
    }
};

}  // namespace libs::gfx
