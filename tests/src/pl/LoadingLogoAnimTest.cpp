// The loading logo: its sprite at the root process's pixel scale, the fades of show and hide on
// the root process's tweener, and the animation clock it keeps from the frame timer.
#include "pl/LoadingLogoAnim.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Assets.h"
#include "Main.h"
#include "g2d/Flow.h"
#include "g2d/Scene.h"
#include "gcore/Timer.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/gfx/slib/_AnimManager/AnimInstance.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "src/RootProcessFixture.h"

using pl::LoadingLogoAnim;

namespace {

class pl_LoadingLogoAnim : public fixture::RootProcess {
protected:
    void SetUp() override {
        RootProcess::SetUp();
        Assets::loading = libs::gfx::slib::assets::Atlas::load(u"atlas/loading.atlas");
        main = root();
    }
    // Frames until the node is hidden, at most limit; -1 when it stays visible.
    static int framesUntilHidden(LoadingLogoAnim* l, int limit = 100) {
        for (int f = 1; f <= limit; f++) {
            frames(1);
            if (!l->visible) return f;
        }
        return -1;
    }

    Main* main = nullptr;
};

}  // namespace

TEST_F(pl_LoadingLogoAnim, TheSpriteTurnsAtTheRootProcesssPixelScale) {
    main->pixelScale = 3;
    LoadingLogoAnim* l = LoadingLogoAnim::create(scene);
    EXPECT_EQ(l->parent, scene);
    EXPECT_EQ(l->loadingFlow->parent, l);
    EXPECT_EQ(l->spr->parent, l->loadingFlow);
    EXPECT_EQ(l->loadingFlow->horizontalSpacing, 15);
    EXPECT_EQ(l->spr->groupName.toStdString(), "loading");
    EXPECT_DOUBLE_EQ(l->spr->get_scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(l->spr->get_scaleY(), 1.5);
    EXPECT_DOUBLE_EQ(l->spr->pivot->centerFactorX, 0);
    EXPECT_DOUBLE_EQ(l->spr->pivot->centerFactorY, 0);
    auto* head = l->spr->get_anim()->stack->get(0);
    EXPECT_EQ(head->group.toStdString(), "loading");
    EXPECT_EQ(head->plays, 99999);
    EXPECT_DOUBLE_EQ(head->speed, 0.33);
    EXPECT_TRUE(l->visible);
    EXPECT_DOUBLE_EQ(l->spr->alpha, 1);

    // Built hidden, it starts transparent and fades in over a quarter of a second.
    LoadingLogoAnim* h = LoadingLogoAnim::create(scene, false);
    EXPECT_FALSE(h->visible);
    EXPECT_DOUBLE_EQ(h->spr->alpha, 0);
    h->show();
    EXPECT_TRUE(h->visible);
    frames(14);
    EXPECT_LT(h->spr->alpha, 1);
    frames(2);  // 15 frames of 1/60 s, give or take the last one
    EXPECT_DOUBLE_EQ(h->spr->alpha, 1);
}

TEST_F(pl_LoadingLogoAnim, HidingDuringAFadeInFadesOutFromWhereItStood) {
    LoadingLogoAnim* l = LoadingLogoAnim::create(scene, false);
    l->show();
    frames(6);
    double a = l->spr->alpha;
    ASSERT_GT(a, 0);
    ASSERT_LT(a, 1);
    l->hide();
    frames(1);
    EXPECT_LT(l->spr->alpha, a);  // the fade-in stopped; the fade-out runs
    // The fade-out lasts alpha x 0.25 s (at least 0.05 s), then the node is hidden.
    int expected = static_cast<int>(std::ceil(std::max(0.05, a * 0.25) * 60));
    int f = framesUntilHidden(l);
    EXPECT_GE(f + 1, expected);
    EXPECT_LE(f + 1, expected + 1);
    EXPECT_DOUBLE_EQ(l->spr->alpha, 0);
}

TEST_F(pl_LoadingLogoAnim, AShowDuringAFadeOutIsIgnored) {
    LoadingLogoAnim* l = LoadingLogoAnim::create(scene);
    l->hide();
    frames(5);
    l->show();
    int f = framesUntilHidden(l);
    EXPECT_GT(f, 0);
    EXPECT_LE(f, 12);  // what was left of the quarter second
    EXPECT_DOUBLE_EQ(l->spr->alpha, 0);
}

TEST_F(pl_LoadingLogoAnim, InstantCallsChangeAtOnceAndCancelARunningFade) {
    LoadingLogoAnim* l = LoadingLogoAnim::create(scene, false);
    l->show();
    frames(3);
    l->hide(true);
    EXPECT_FALSE(l->visible);
    EXPECT_DOUBLE_EQ(l->spr->alpha, 0);
    frames(30);
    EXPECT_DOUBLE_EQ(l->spr->alpha, 0);  // the fade-in did not go on
    l->show(true);
    EXPECT_TRUE(l->visible);
    EXPECT_DOUBLE_EQ(l->spr->alpha, 1);
    l->hide();
    frames(3);
    l->show(true);  // visible still: ignored, the fade-out ends
    EXPECT_EQ(framesUntilHidden(l), 13);
    // Without a root process the fades are instant.
    main->disposeImmediately();
    l->show();
    EXPECT_TRUE(l->visible);
    EXPECT_DOUBLE_EQ(l->spr->alpha, 1);
    l->hide();
    EXPECT_FALSE(l->visible);
    EXPECT_DOUBLE_EQ(l->spr->alpha, 0);
}

TEST_F(pl_LoadingLogoAnim, OnlyAVisibleNodeSetsTheAnimationClock) {
    LoadingLogoAnim* l = LoadingLogoAnim::create(scene, false);
    scene->sync(scene->ctx);
    gcore::Timer::dt = 1.0 / 30;
    libs::gfx::slib::SpriteLib::TMOD = 7;
    l->sync(scene->ctx);
    EXPECT_DOUBLE_EQ(libs::gfx::slib::SpriteLib::TMOD, 7);
    l->show(true);
    l->sync(scene->ctx);
    EXPECT_NEAR(libs::gfx::slib::SpriteLib::TMOD, 2, 1e-9);  // 1/30 s at 60 frames a second
}
