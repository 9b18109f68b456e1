#pragma once
// The sample pack's game-element pictures in one scaling sprite batch: what the small pieces of
// interface that float over entities (status icons, life bars) are made of. No GPU needed.
#include <gtest/gtest.h>

#include "Assets.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "src/AssetsPackFixture.h"

namespace uitest {

class HudPieces : public fixture::AssetsPack {
protected:
    void SetUp() override {
        AssetsPack::SetUp();
        Assets::gameElements = libs::gfx::slib::assets::Atlas::load(u"atlas/gameElements.atlas");
        sb = libs::gfx::slib::HSpriteBatch::create(Assets::gameElements->pages->get(0));
        sb->hasRotationScale = true;
    }
    libs::gfx::slib::HSpriteBatch* sb = nullptr;
};

}  // namespace uitest
