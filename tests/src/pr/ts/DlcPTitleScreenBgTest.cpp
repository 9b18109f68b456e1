#include "pr/ts/DlcPTitleScreenBg.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Main.h"
#include "g2d/Layers.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "rt/Error.h"
#include "src/pr/TitleBgFixture.h"

namespace {

using libs::gfx::slib::HSprite;
using pr::ts::DlcPTitleScreenBg;

constexpr rt::Int CD_BAT_WAVE = libs::Cooldown::key(u"batWave");

class pr_ts_DlcPTitleScreenBg : public titlebg::TitleBgTest {
protected:
    static rt::Int flying(DlcPTitleScreenBg* bg) { return bg->sb_bats->children->length(); }
    static HSprite* lastBat(DlcPTitleScreenBg* bg) {
        return static_cast<HSprite*>(bg->sb_bats->children->get(bg->sb_bats->children->length() - 1));
    }
};

}  // namespace

TEST_F(pr_ts_DlcPTitleScreenBg, PicturesStackByDepthAndTheBatsAndEffectsComeInFrontOfThemAll) {
    wrapper->setPosition(10, 20);
    DlcPTitleScreenBg* bg = DlcPTitleScreenBg::create(wrapper, titleLib);
    EXPECT_FALSE(bg->gameOverVersion);
    rt::Array<g2d::Object*>* order = wrapper->children;
    ASSERT_EQ(order->length(), 1 + DlcPTitleScreenBg::BAT_COUNT + 2);
    EXPECT_EQ(order->get(0), bg->layer);
    EXPECT_EQ(order->get(1), bg->birds->get(0)->e);
    EXPECT_EQ(order->get(order->length() - 2), bg->fxSbAdd);
    EXPECT_EQ(order->get(order->length() - 1), bg->fxSbNormal);

    struct Depth {
        g2d::Object* o;
        rt::Int depth;
    } depths[] = {{bg->bg, 0},         {bg->topClouds, 5},       {bg->lowCloudsBack, 10},  {bg->lowCloudsFront, 15},
                  {bg->mountainBG, 17}, {bg->castle, 20},        {bg->pineTreeBack1, 25},  {bg->pineTreeMid2, 30},
                  {bg->pineTreeMid1, 35}, {bg->sb_fxSmoke, 37},  {bg->pineTreeFront3, 40}, {bg->pineTreeFront2, 45},
                  {bg->pineTreeFront1, 50}, {bg->frontRock, 60}, {bg->sb_frontGrass, 62},  {bg->front, 65},
                  {bg->lightWindow, 82}};
    for (const Depth& d : depths) EXPECT_EQ(bg->layer->getChildLayer(d.o), d.depth) << d.depth;
    EXPECT_EQ(bg->sb_fxSmoke->blendMode, g2d::BlendMode::Add);

    // The flying bats cover the stage from the root's main layer: 1200 x 600 over 800 x 480.
    EXPECT_EQ(bg->sb_bats->parent, Main::ME->root);
    EXPECT_EQ(Main::ME->root->getChildLayer(bg->sb_bats), Const::ROOT_DP_MAIN);
    EXPECT_EQ(bg->sb_bats->get_scaleX(), 1.5);
    EXPECT_EQ(bg->sb_bats->get_scaleY(), 1.5);
    EXPECT_EQ(bg->sb_bats->get_x(), 10);
    EXPECT_EQ(bg->sb_bats->get_y(), 20);

    for (DlcPTitleScreenBg::Bird* b : *bg->birds) {
        EXPECT_EQ(b->e->groupName, rt::String(u"bat"));
        EXPECT_EQ(b->e->lib, titleLib);
        EXPECT_GE(b->ox, -50);
        EXPECT_LT(b->oy, 45);
    }
    for (DlcPTitleScreenBg::Grass* g : *bg->grass) {
        EXPECT_GE(g->e->a, 0.9);
        EXPECT_EQ(g->alpha, g->e->a);
    }
    EXPECT_EQ(bg->grass->length(), DlcPTitleScreenBg::GRASS_COUNT);
    EXPECT_EQ(bg->windInfluenceObj->get(1)->e, bg->pineTreeFront1);
}

TEST_F(pr_ts_DlcPTitleScreenBg, EveryFramePutsThePicturesBackInPlaceWhateverTheOwnerDid) {
    DlcPTitleScreenBg* bg = DlcPTitleScreenBg::create(wrapper, titleLib);
    bg->front->setPosition(999, 999);
    bg->castle->setPosition(-5, -5);
    framesWith(bg, 1);
    EXPECT_EQ(bg->front->get_x(), -30);
    EXPECT_EQ(bg->front->get_y(), 480 + 5);
    EXPECT_EQ(bg->castle->get_x(), 250);
    EXPECT_EQ(bg->castle->get_y(), 480);
    EXPECT_EQ(bg->lightWindow->get_y(), 151);
    for (int i = 0; i < 60; i++) {
        framesWith(bg, 1);
        EXPECT_EQ(bg->bg->get_x(), 0);
        // The tallest tree sways; the back rows only breathe.
        EXPECT_NEAR(bg->pineTreeFront1->get_rotation(), 0, 0.27 * 1.3 * 0.16 + 1e-9);
        EXPECT_EQ(bg->pineTreeFront2->get_rotation(), 0);
    }
}

TEST_F(pr_ts_DlcPTitleScreenBg, OrdinaryBatWavesStartOnTheFirstFrameThenEveryFourToTenSecondsWithThreeToSixBats) {
    DlcPTitleScreenBg* bg = DlcPTitleScreenBg::create(wrapper, titleLib);
    EXPECT_EQ(flying(bg), 0);
    rt::Float prev = 0;
    rt::Int waves = 0;
    for (int frame = 1; frame <= 60 * 40; frame++) {
        rt::Int before = bg->children->length();
        framesWith(bg, 1);
        rt::Float now = bg->cd->getF(CD_BAT_WAVE);
        if (now > prev + 1) {
            if (waves == 0) {
                EXPECT_EQ(frame, 1) << "the first wave on the first frame";
            }
            waves++;
            EXPECT_GE(now, 4 * 60 - 1);
            EXPECT_LE(now, 10 * 60);
            rt::Int added = bg->children->length() - before;
            EXPECT_GE(added, 3);
            EXPECT_LE(added, 6);
            HSprite* b = lastBat(bg);
            EXPECT_GT(b->get_x(), 800 - 10) << "new bats start beyond the right edge";
            EXPECT_LT(b->get_x(), 2000);
        }
        prev = now;
    }
    EXPECT_GE(waves, 4);
}

TEST_F(pr_ts_DlcPTitleScreenBg, GameOverWavesComeOnlyWhenAskedDenseAndLevel) {
    DlcPTitleScreenBg* bg = DlcPTitleScreenBg::create(wrapper, titleLib, true);
    framesWith(bg, 60 * 12);
    EXPECT_EQ(flying(bg), 0) << "the death scene starts the waves";
    bg->doBatWave();
    EXPECT_EQ(flying(bg), 300);
    HSprite* first = static_cast<HSprite*>(bg->sb_bats->children->get(0));
    rt::Int frame = 0;
    while (flying(bg) == 300 && frame < 100) {
        rt::Float y = first->get_y();
        framesWith(bg, 1);
        frame++;
        EXPECT_LE(std::abs(first->get_y() - y), 0.5 + 1e-9) << "level flight: only the bob moves them";
    }
    EXPECT_NEAR(frame, 24, 1) << "0.4 s later";
    EXPECT_EQ(flying(bg), 1200);
    framesWith(bg, 26);
    EXPECT_EQ(flying(bg), 3000);
}

TEST_F(pr_ts_DlcPTitleScreenBg, AFlyingBatLeavesOnlyPastTheLeftEdge) {
    DlcPTitleScreenBg* bg = DlcPTitleScreenBg::create(wrapper, titleLib, true);
    struct Case {
        rt::Float x;
        bool gone;
    } cases[] = {{-15, true}, {-10, false}, {5000, false}, {2 * 800 + 400, false}};
    for (const Case& c : cases) {
        libs::Process* p = bg->addBat(0x252525, -1, c.x, 200, 0.25, 1);
        HSprite* s = lastBat(bg);
        EXPECT_EQ(p->destroyed, c.gone) << c.x;
        EXPECT_EQ(s->parent, bg->sb_bats);
        libs::Process::updateAll(1);
        // The sweep at the end of the frame disposes it with its sprite.
        if (c.gone) {
            EXPECT_EQ(s->parent, nullptr) << c.x;
        }
    }
    // The ordinary variant's bats climb as they go.
    DlcPTitleScreenBg* plain = DlcPTitleScreenBg::create(wrapper, titleLib);
    plain->addBat(0x252525, -1, 1000, 300, 0.3, 1);
    HSprite* s = lastBat(plain);
    for (int i = 0; i < 60; i++) libs::Process::updateAll(1);
    EXPECT_LT(s->get_y(), 300 - 30);
}

TEST_F(pr_ts_DlcPTitleScreenBg, TheWindowFlickersBetweenHalfAndFullLight) {
    DlcPTitleScreenBg* bg = DlcPTitleScreenBg::create(wrapper, titleLib);
    rt::Float lowest = 1, highest = 0;
    for (int i = 0; i < 2000; i++) {
        if (i % 3 == 0) framesWith(bg, 1);
        bg->addFx();
        rt::Float a = bg->lightWindow->alpha;
        ASSERT_GE(a, 0.5);
        ASSERT_LE(a, 1);
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
    }
    EXPECT_LT(lowest, 0.7) << "it does flicker";
}

TEST_F(pr_ts_DlcPTitleScreenBg, BlurMakesTheGrassOpaqueAndUnblurGivesEachTuftItsOwnOpacity) {
    DlcPTitleScreenBg* bg = DlcPTitleScreenBg::create(wrapper, titleLib);
    bg->blur();
    for (DlcPTitleScreenBg::Grass* g : *bg->grass) EXPECT_EQ(g->e->a, 1);
    bg->unblur();
    for (DlcPTitleScreenBg::Grass* g : *bg->grass) {
        EXPECT_EQ(g->e->a, g->alpha);
        EXPECT_LT(g->e->a, 1);
    }
}

TEST_F(pr_ts_DlcPTitleScreenBg, DisposalTakesTheLayersAndEveryBatchButLeavesTheHoveringBats) {
    DlcPTitleScreenBg* bg = DlcPTitleScreenBg::create(wrapper, titleLib);
    framesWith(bg, 2);
    ASSERT_GT(flying(bg), 0);
    g2d::Layers* layer = bg->layer;
    libs::gfx::slib::HSpriteBatch* bats = bg->sb_bats;
    HSprite* hovering = bg->birds->get(0)->e;
    bg->destroy();
    framesWith(bg, 1);
    EXPECT_TRUE(bg->isDisposed());
    EXPECT_EQ(layer->parent, nullptr);
    EXPECT_EQ(bats->parent, nullptr) << "the flying bats go with their batch";
    EXPECT_EQ(bg->sb_fxSmoke, nullptr);
    EXPECT_EQ(bg->sb_frontGrass, nullptr);
    EXPECT_EQ(bg->fxSbNormal, nullptr);
    EXPECT_EQ(hovering->parent, wrapper);
    bg->reset();  // again: nothing left to remove
}

TEST_F(pr_ts_DlcPTitleScreenBg, AnAtlasWithoutGrassTuftsFails) {
    try {
        DlcPTitleScreenBg::create(wrapper, titleLibWithout(u"DLCP_titleFrontGrass"));
        ADD_FAILURE() << "the tufts are required";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"Unknown group DLCP_titleFrontGrass"));
    }
}

TEST_F(pr_ts_DlcPTitleScreenBg, DrawsANightSkyAboveDarkTreesAndTheLitWindow) {
    DlcPTitleScreenBg* bg = DlcPTitleScreenBg::create(wrapper, titleLib);
    framesWith(bg, 10);
    // The whole scene in the picture: a night sky at the top, the black front pine on the left.
    fitWrapper();
    gcore::Pixels* p = shot();
    gltest::Rgba sky = gltest::at(p, 30, 8);  // (375, 100), between the clouds and the castle
    EXPECT_GT(sky.b, sky.r);
    EXPECT_LT(sky.r, 80);
    gltest::Rgba tree = gltest::at(p, 4, 34);  // (50, 425): the front pine
    EXPECT_LT(tree.r + tree.g + tree.b, 60);
    // At full size around the window: the warm light inside the castle's tower.
    wrapper->set_scaleX(1);
    wrapper->set_scaleY(1);
    wrapper->setPosition(-450, -110);
    bg->lightWindow->alpha = 1;
    p = shot();
    gltest::Rgba light = gltest::at(p, 480 - 450, 147 - 110);
    EXPECT_GT(light.r, 200);
    EXPECT_GT(light.g, 150);
    EXPECT_LT(light.b, 140);
}
