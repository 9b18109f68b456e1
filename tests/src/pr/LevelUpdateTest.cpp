// The level's frame: fixed steps from the accumulator, who gets which hook, freezing, and the
// camera's limits from the camera walls.
#include <gtest/gtest.h>

#include "Entity.h"
#include "Viewport.h"
#include "en/Hero.h"
#include "pr/Game.h"
#include "binser/ClassInfo.h"
#include "level/LevelMap.h"
#include "libs/Process.h"
#include "pr/Level.h"
#include "src/pr/StepLevelFixture.h"
#include "tool/CPoint.h"
#include "tool/CRect.h"

namespace {

// An entity that counts its hooks and does not move.
class Counter : public Entity {
public:
    static Counter* create(pr::Level* level, rt::Int cx, rt::Int cy) {
        auto* c = static_cast<Counter*>((new Counter())->construct(level, cx, cy));
        c->hasGravity = false;
        return c;
    }
    void fixedUpdate() override {
        fixed++;
        Entity::fixedUpdate();
    }
    void postUpdate() override {
        post++;
        Entity::postUpdate();
    }
    void outOfGameUpdate() override { outOfGame++; }
    rt::Int fixed = 0;
    rt::Int post = 0;
    rt::Int outOfGame = 0;
};

class pr_LevelUpdate : public testing::Test {
protected:
    void SetUp() override {
        level = fixture::stepLevelOf(fixture::stepMapOf({"..........", "..........", "##########"}));
        pr::Game::ME = new pr::Game();
        pr::Game::ME->curLevel = level;
    }
    void TearDown() override {
        level->disposeImmediately();
        pr::Game::ME = nullptr;
    }
    void frame(rt::Float tmod) {
        level->tmod = tmod;
        level->update();
        level->postUpdate();
    }
    pr::Level* level = nullptr;
};

}  // namespace

TEST_F(pr_LevelUpdate, FixedStepsComeFromWholePairsOfFrameUnits) {
    Counter* c = Counter::create(level, 3, 1);
    c->isAlwaysUpdated = true;
    struct Step { rt::Float tmod; rt::Int steps; rt::Float accu; };
    for (Step s : {Step{2.5, 1, 0.5}, Step{2.5, 1, 1}, Step{2.5, 1, 1.5}, Step{2.5, 2, 0}, Step{1, 0, 1}, Step{1, 1, 0}}) {
        rt::Int before = c->fixed;
        frame(s.tmod);
        EXPECT_EQ(c->fixed - before, s.steps) << s.tmod;
        EXPECT_DOUBLE_EQ(level->accu, s.accu);
    }
}

TEST_F(pr_LevelUpdate, AnEntityThatCannotUpdateGetsItsOutOfGameHookInstead) {
    Counter* c = Counter::create(level, 3, 1);
    c->isAlwaysUpdated = true;
    frame(2);
    EXPECT_EQ(c->fixed, 1);
    EXPECT_EQ(c->post, 1);
    c->isAlwaysUpdated = false;
    c->isFreeze = true;
    frame(2);
    EXPECT_EQ(c->fixed, 1);
    EXPECT_EQ(c->post, 1);
    EXPECT_EQ(c->outOfGame, 1);
}

TEST_F(pr_LevelUpdate, FreezingHoldsTheChosenEntitiesForItsTime) {
    Counter* a = Counter::create(level, 2, 1);
    en::Hero* b = en::Hero::create(level, 5, 1);
    b->hasGravity = false;
    auto* except = new rt::Array<const binser::ClassInfo*>();
    except->push(b->getClassInfo());
    level->freezeEntities(1.0, nullptr, except);
    EXPECT_TRUE(a->isFreeze);
    EXPECT_FALSE(b->isFreeze);  // the hero is of the excepted class
    for (int i = 0; i < 61; i++) {
        level->cd->update(1);
    }
    EXPECT_FALSE(a->isFreeze);
    // Without a duration the freeze has no end.
    level->freezeEntities();
    EXPECT_TRUE(a->isFreeze);
    EXPECT_TRUE(b->isFreeze);
    for (int i = 0; i < 600; i++) level->cd->update(1);
    EXPECT_TRUE(a->isFreeze);
}

TEST_F(pr_LevelUpdate, CameraWallsStopTheViewOnTheSideItCameFrom) {
    Viewport* v = level->viewport;
    v->wid = 240;
    v->hei = 120;
    frame(1);
    level::LevelMap::ViewportRect* r = level->map->dynamicViewportRect;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->xMin, 0);
    EXPECT_EQ(r->xMax, 99999);
    EXPECT_EQ(r->yMax, 99999);
    // A wall at columns 20 to 21 on the view's rows; the view came from the left and now
    // reaches within a cell of it: the view may not pass column 20.
    level->localViewportLimits->push(new tool::CRect(20, 0, 2, 10));
    v->oldRealX = 300;  // right edge 420, left of the wall's 480
    v->realX = 345;     // right edge 465, within a cell
    v->oldRealY = v->realY = 60;
    level->updateViewportLimits();
    EXPECT_EQ(r->xMax, 20);
    EXPECT_EQ(r->xMin, 0);
    // Coming from the right side instead, it is a left limit at the wall's last column.
    v->oldRealX = 800;
    v->realX = 640;  // left edge 520, within a cell of the wall's right side (504)
    level->updateViewportLimits();
    EXPECT_EQ(r->xMin, 21);
    EXPECT_EQ(r->xMax, 99999);
    EXPECT_EQ(level->map->dynamicViewportRect, r);  // written in place every frame
}

TEST_F(pr_LevelUpdate, APendingFullReparseTakesNoCells) {
    level->needReparsePlatforms(nullptr);
    EXPECT_EQ(level->reparsePlatformPointsNeeded, nullptr);
    level->needReparsePlatforms(new tool::CPoint(1, 1));  // a full one is pending: nothing changes
    EXPECT_EQ(level->reparsePlatformPointsNeeded, nullptr);
    frame(1);
    ASSERT_NE(level->reparsePlatformPointsNeeded, nullptr);
    EXPECT_TRUE(level->reparsePlatformPointsNeeded->isEmpty());
}
