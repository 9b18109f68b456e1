#include "Splatter.h"

#include <gtest/gtest.h>

#include "Assets.h"
#include "Entity.h"
#include "Main.h"
#include "Options.h"
#include "g2d/SpriteBatch.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "pr/Level.h"
#include "rt/Random.h"
#include "src/AssetsPackFixture.h"
#include "src/pr/StepLevelFixture.h"

namespace {

// A 10 x 4 level with its splatter batch on the shared library of the sample pack, blood on.
class SplatterTest : public fixture::AssetsPack {
protected:
    void SetUp() override {
        AssetsPack::SetUp();
        Assets::gameElements = libs::gfx::slib::assets::Atlas::load(u"atlas/gameElements.atlas");
        main = new Main();
        main->options = new Options();
        main->options->noBlood = false;
        Main::ME = main;
        level = fixture::stepLevelOf(fixture::stepMapOf({"..........", "..........", "..........", "##########"}));
        level->sbSplatters = libs::gfx::slib::HSpriteBatch::create((*Assets::gameElements->pages)[0]);
        rt::Random::seed(7);
    }
    void TearDown() override {
        level->disposeImmediately();
        Main::ME = nullptr;
        AssetsPack::TearDown();
    }
    Main* main = nullptr;
    pr::Level* level = nullptr;
};

}  // namespace

TEST_F(SplatterTest, OneDecalASlotUntilItGoes) {
    Splatter* s = Splatter::create(level, u"bloodSplatter", 41, 30);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gridId, 10 + 7 * 10 * 6);  // 4-pixel slots, rows as wide as the map
    EXPECT_EQ(Splatter::create(level, u"bloodDots", 42, 31), nullptr);  // same slot, any kind
    EXPECT_NE(Splatter::create(level, u"bloodSplatter", 41, 34), nullptr);
    // Colour channels, size and the fresh time.
    EXPECT_DOUBLE_EQ(s->spr->r, 0xB3 / 255.0);
    EXPECT_DOUBLE_EQ(s->spr->b, 0x04 / 255.0);
    EXPECT_GE(s->spr->scaleX, 0.8);
    EXPECT_LT(s->spr->scaleX, 1.2);
    EXPECT_EQ(level->splatters->length(), 2);
    s->dispose();
    EXPECT_EQ(level->splatters->length(), 1);
    EXPECT_NE(Splatter::create(level, u"bloodSplatter", 41, 30), nullptr);

    // Another level keeps slots of its own.
    pr::Level* other = fixture::stepLevelOf(fixture::stepMapOf({"..........", "##########"}));
    other->sbSplatters = libs::gfx::slib::HSpriteBatch::create((*Assets::gameElements->pages)[0]);
    EXPECT_NE(Splatter::create(other, u"bloodSplatter", 41, 30), nullptr);
    other->disposeImmediately();

    EXPECT_THROW(Splatter::create(level, u"noSuchGroup", 100, 10), rt::Error);
}

TEST_F(SplatterTest, AFreshDecalSlidesThenFadesAndGoes) {
    Splatter* s = Splatter::create(level, u"bloodSplatter", 100, 40);
    rt::Float y = s->spr->y;
    s->fixedUpdate();
    EXPECT_DOUBLE_EQ(s->spr->y, y + s->dy);
    EXPECT_EQ(s->spr->a, 1);  // fresh: no fading for 2 to 4 seconds
    rt::Int steps = 1;
    while (s->level && s->spr->a == 1 && steps < 200) {
        s->fixedUpdate();
        steps++;
    }
    EXPECT_GE(steps, 60);
    EXPECT_LE(steps, 121);
    while (s->level && steps < 2000) {
        s->fixedUpdate();
        steps++;
    }
    EXPECT_EQ(s->level, nullptr);
    EXPECT_TRUE(level->splatters->isEmpty());
    EXPECT_TRUE(level->splatterGrid->size() == 0);

    // A delayed decal is hidden and frozen until its delay ends; a negative delay shows at once.
    Splatter* d = Splatter::create(level, u"bloodDots", 150, 40);
    rt::Float dy0 = d->spr->y;
    d->delayedAppearance(0.1);  // three steps
    EXPECT_FALSE(d->spr->visible);
    d->fixedUpdate();
    d->fixedUpdate();
    EXPECT_EQ(d->spr->y, dy0);
    d->fixedUpdate();
    EXPECT_TRUE(d->spr->visible);
    Splatter* n = Splatter::create(level, u"bloodDots", 200, 40);
    n->delayedAppearance(-1);
    EXPECT_TRUE(n->spr->visible);
}

TEST_F(SplatterTest, LayoutsAskForTheirDecalsOnlyWithBloodOn) {
    Splatter::directionalLarge(level, 120, 50, 0, 12);  // one dots decal and two directional ones
    EXPECT_EQ(level->splatters->length(), 3);
    Splatter::directionalLarge(level, 120, 50, 0, 0);  // the dots decal only, and its slot is taken
    EXPECT_EQ(level->splatters->length(), 3);

    Entity* e = Entity::create(level, 5, 2);
    Splatter::explosion(e);
    EXPECT_GT(level->splatters->length(), 3);
    rt::Int before = level->splatters->length();
    Splatter::singleHeavy(e);
    EXPECT_LE(level->splatters->length(), before + 1);

    main->options->noBlood = true;
    before = level->splatters->length();
    rt::Int slots = level->splatterGrid->size();
    Splatter::directionalThin(level, 20, 20, 1, 40);
    Splatter::explosion(e);
    Splatter::singleLight(e);
    EXPECT_EQ(level->splatters->length(), before);
    EXPECT_EQ(level->splatterGrid->size(), slots);
}
