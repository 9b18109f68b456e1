#include "tool/OnionSkin.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Const.h"
#include "FxLevel.h"
#include "g2d/BlendMode.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/mat/Texture.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Clock.h"
#include "shader/GlowKey.h"

namespace {

using tool::OnionSkin;

class tool_OnionSkin : public testing::Test {
protected:
    void SetUp() override {
        rt::Clock::setManual(100);
        level = new FxLevel();
        level->scroller = g2d::Layers::create();
    }
    void TearDown() override { rt::Clock::setReal(); }
    static g2d::Tile* tile(rt::Int w, rt::Int h) {
        return new g2d::Tile(new g3d::mat::Texture(64, 64, {g3d::mat::TextureFlags::NoAlloc}), 0, 0, w, h);
    }
    // A skin shown for lifeS seconds, one clock tick after the previous one.
    OnionSkin* show(rt::Float lifeS = 1) {
        rt::Clock::advance(0.01);
        OnionSkin* s = OnionSkin::getOne(level);
        s->init(tile(8, 8), lifeS);
        return s;
    }
    FxLevel* level = nullptr;
};

}  // namespace

// The pool starts with every skin visible and without life: the first ageing pass ends them.
TEST_F(tool_OnionSkin, APoolOfSkinsInTheLitLayers) {
    OnionSkin::alloc(level, 128);
    ASSERT_EQ(level->onionSkins->length(), 128);
    EXPECT_EQ(level->scroller->children->length(), 128);
    for (OnionSkin* s : *level->onionSkins) {
        EXPECT_EQ(static_cast<g2d::Layers*>(level->scroller)->getChildLayer(s), Const::DP_ROOM_BACK_FX);
        s->update(1);
        EXPECT_FALSE(s->visible);
    }
    rt::Array<OnionSkin*>* old = level->onionSkins;
    OnionSkin::alloc(level, 3);
    EXPECT_EQ(level->scroller->children->length(), 3) << "the old pool is disposed";
    EXPECT_EQ((*old)[0]->level, nullptr);
    OnionSkin::alloc(level, 0);
    EXPECT_EQ(OnionSkin::getOne(level), nullptr);
}

// 129 afterimages: the last one takes over the skin shown first, which vanishes without onKill.
TEST_F(tool_OnionSkin, AFullPoolReusesTheOldestSkin) {
    OnionSkin::alloc(level, 128);
    for (OnionSkin* s : *level->onionSkins) s->update(1);
    rt::Int kills = 0;
    OnionSkin* first = show();
    first->onKill = [&] { kills++; };
    for (int i = 1; i < 128; i++) EXPECT_NE(show(), first);
    EXPECT_EQ(show(), first);
    EXPECT_EQ(kills, 0);
    // Its callbacks stay through the reuse until a user replaces them.
    first->curLifeF = 1;
    first->update(1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(first->visible);
    EXPECT_EQ(OnionSkin::getOne(level), first) << "free again";
}

TEST_F(tool_OnionSkin, ASkinFadesLinearlyOverItsLife) {
    OnionSkin::alloc(level, 1);
    OnionSkin* s = show(1);
    s->maxAlpha = 0.6;
    s->dx = 10;
    s->ds = 0.1;
    rt::Int updates = 0;
    s->onUpdate = [&] { updates++; };
    rt::Float firstAlpha = -1, lastAlpha = -1;
    while (s->visible) {
        s->update(1);
        if (firstAlpha < 0) firstAlpha = s->alpha;
        if (s->visible) lastAlpha = s->alpha;
    }
    EXPECT_EQ(updates, 60);
    EXPECT_DOUBLE_EQ(firstAlpha, 0.6);
    EXPECT_NEAR(lastAlpha, 0.6 * 2 / 60, 1e-12) << "the 59th update; the 60th hides it";
    EXPECT_NEAR(s->get_x(), 10 * (1 - std::pow(0.96, 60)) / 0.04, 1e-9) << "friction 0.96 per frame";
    EXPECT_GT(s->get_scaleX(), 1);
}

TEST_F(tool_OnionSkin, PivotsShadersAndOffsets) {
    OnionSkin::alloc(level, 1);
    OnionSkin* s = OnionSkin::getOne(level);
    s->init(tile(30, 41), 1);
    s->setCenterRatio(0.5, 1);
    EXPECT_EQ(s->tile->dx, -15);
    EXPECT_EQ(s->tile->dy, -41);
    auto* mine = new shader::GlowKey();
    auto* kept = new shader::GlowKey();
    s->addAdditionnalShader(mine);
    s->addShader(kept);
    s->init(tile(8, 8), 1);
    EXPECT_EQ(s->getShader<shader::GlowKey>(), kept) << "the user's shaders go at the next init";
    s->offset(3, -2);
    EXPECT_DOUBLE_EQ(s->get_x(), 3);
    EXPECT_DOUBLE_EQ(s->get_y(), -2);
}

TEST_F(tool_OnionSkin, AfterimagesOfASprite) {
    OnionSkin::alloc(level, 4);
    for (OnionSkin* s : *level->onionSkins) s->update(1);
    auto* pages = new rt::Array<g2d::Tile*>();
    pages->push(tile(64, 64));
    auto* lib = new libs::gfx::slib::SpriteLib(pages);
    lib->sliceCustom(u"run", 0, 0, 8, 0, 20, 30, 0, 0, 20, 30);
    auto* spr = libs::gfx::slib::HSprite::create(lib, u"run", 0);
    spr->pivot->setCenterRatio(0.5, 1);
    spr->setPosition(120, 48);
    spr->set_scaleX(-1);
    OnionSkin* plain = OnionSkin::fromEntity(level, spr, 0.5, 0);
    EXPECT_EQ(plain->tile->x, 8);
    EXPECT_EQ(plain->tile->dx, -10);
    EXPECT_EQ(plain->tile->dy, -30);
    EXPECT_DOUBLE_EQ(plain->get_x(), 120);
    EXPECT_DOUBLE_EQ(plain->get_scaleX(), -1);
    EXPECT_EQ(plain->blendMode, g2d::BlendMode::Add);
    EXPECT_GE(plain->dx, 0.5 * 24 * 0.05);
    EXPECT_LT(plain->dx, 0.5 * 24 * 0.1);
    EXPECT_DOUBLE_EQ(plain->dy, 0);
    EXPECT_LE(plain->ds, -0.005);
    EXPECT_GT(plain->ds, -0.012);

    OnionSkin* tinted = OnionSkin::fromEntity(level, spr, 0, 0, nullptr, 0xFF8000, 0.3, 1, false);
    EXPECT_DOUBLE_EQ(tinted->dx, 0);
    EXPECT_DOUBLE_EQ(tinted->color->x, 1);
    EXPECT_NEAR(tinted->color->y, 128 / 255.0, 1e-12);
    EXPECT_NEAR(tinted->color->w, 76 / 255.0, 1e-12);
    EXPECT_EQ(tinted->get_colorMatrix(), nullptr);

    OnionSkin* glowing = OnionSkin::fromEntity(level, spr, 0, 0, nullptr, 0x00FF00, 0.4, 1, false, true, 0.5);
    EXPECT_EQ(glowing->blendMode, g2d::BlendMode::Alpha);
    EXPECT_DOUBLE_EQ(glowing->maxAlpha, 0.4);
    EXPECT_DOUBLE_EQ(glowing->color->y, 1);
    EXPECT_NE(glowing->get_colorMatrix(), nullptr);
    // Reused without a colour, the skin is additive and white again.
    glowing->set_visible(false);
    OnionSkin* again = OnionSkin::fromEntity(level, spr, 0, 0, tile(4, 4));
    EXPECT_EQ(again->blendMode, g2d::BlendMode::Add);
    EXPECT_DOUBLE_EQ(again->color->w, 1);
    EXPECT_EQ(again->tile->width, 4);
}
