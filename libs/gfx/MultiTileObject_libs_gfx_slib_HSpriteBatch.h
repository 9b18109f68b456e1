#pragma once
// The multi-tile object over sprite batches: one batch of animated elements per page.
#include "libs/gfx/MultiTileObject.h"
#include "libs/gfx/slib/HSpriteBatch.h"

namespace libs::gfx {

template <>
inline slib::HSpriteBatch* makeObject<slib::HSpriteBatch>(g2d::Tile* page, g2d::Object* parent) {
    slib::HSpriteBatch* b = slib::HSpriteBatch::create(page, parent);
    b->syncOnlyIfVisible = true;
    return b;
}

class MultiTileObject_libs_gfx_slib_HSpriteBatch : public MultiTileObject<slib::HSpriteBatch> {
public:
    explicit MultiTileObject_libs_gfx_slib_HSpriteBatch(rt::Array<slib::SpriteLib*>* spriteLibs,
                                                        g2d::Object* parent = nullptr)
        : MultiTileObject(spriteLibs, parent) {}

    // The batches, in the order their textures were first met.
    rt::Array<slib::HSpriteBatch*>* getObjects() { return objectsByTextureId->values(); }
    // Takes every batch off its parent.
    void remove();
};

}  // namespace libs::gfx
