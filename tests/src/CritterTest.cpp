#include "Critter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "level/LevelMap.h"
#include "level/Platform.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "src/critter/CritterFixture.h"
#include "tool/CPoint.h"
#include "ui/Text.h"

namespace {

// A critter that counts its steps and whose step can dispose of it.
class Counting : public Critter {
public:
    Counting(pr::Level* level, rt::Int cx, rt::Int cy) : Critter(level, cx, cy) {}
    void fixedUpdate() override {
        steps++;
        Critter::fixedUpdate();
        if (disposeInStep) dispose();
    }
    rt::Int steps = 0;
    bool disposeInStep = false;
};

// 40 x 6 cells: a floor on row 5, a ledge of three cells at row 2 (columns 20-22).
class CritterTest : public fixture::CritterLevel {
protected:
    void SetUp() override {
        CritterLevel::SetUp();
        makeLevel(40, 6, 120, 72);
        wall(20, 2, 22, 2);
        wall(0, 5, 39, 5);
    }
};

}  // namespace

TEST_F(CritterTest, WakesOnlyAfterItsCellWasSeenOutsideTheView) {
    // Made inside the view: its first step wakes it (it starts as seen outside, with no wait).
    auto* c = new Critter(level, 5, 4);
    EXPECT_FALSE(c->active);
    EXPECT_FALSE(c->spr->visible);
    c->inactiveFixedUpdate();
    EXPECT_TRUE(c->active);
    EXPECT_TRUE(c->spr->visible);
    EXPECT_EQ(c->xr, 0.5);
    EXPECT_EQ(c->yr, 1);

    // It walks far off and falls asleep there, keeping its cell.
    c->cx = 35;
    c->fixedUpdate();
    EXPECT_FALSE(c->active);
    EXPECT_FALSE(c->spr->visible);
    EXPECT_EQ(c->cx, 35);
    // It stays asleep while its cell is outside the view, and wakes at home once the view
    // comes over that cell.
    for (int i = 0; i < 5; i++) c->inactiveFixedUpdate();
    EXPECT_FALSE(c->active);
    view(35 * 24, 72);
    c->inactiveFixedUpdate();
    EXPECT_TRUE(c->active);
    EXPECT_EQ(c->cx, 5);
    EXPECT_EQ(c->cy, 4);

    // One that stays in view never wakes up in plain view after being put to sleep.
    auto* d = new Critter(level, 36, 4);
    d->inactiveFixedUpdate();
    ASSERT_TRUE(d->active);
    d->deactivate();
    for (int i = 0; i < 5; i++) d->inactiveFixedUpdate();
    EXPECT_FALSE(d->active);
}

TEST_F(CritterTest, SleepsAtTheFirstStepBeyondTheMarginUnlessItMayPersist) {
    // The view spans pixels -120..360 across (half width 240): the margin ends at 460.
    struct Case {
        rt::Float x;
        rt::Float persistS;
        bool awakeAfterOneStep;
    };
    for (Case k : {Case{460, 0, true}, Case{461, 0, false}, Case{600, 1, true}}) {
        auto* c = new Critter(level, 5, 4);
        c->inactiveFixedUpdate();
        ASSERT_TRUE(c->active);
        c->onScreenPersistenceS = k.persistS;
        c->fixedUpdate();  // in view: the persistence starts
        c->cx = static_cast<rt::Int>(k.x / 24);
        c->xr = k.x / 24 - c->cx;
        c->fixedUpdate();
        EXPECT_EQ(c->active, k.awakeAfterOneStep) << k.x;
        c->dispose();
    }
    // The persistence runs out after its second (60 frames of the game's clock).
    auto* c = new Critter(level, 5, 4);
    frames(2);
    ASSERT_TRUE(c->active);
    c->onScreenPersistenceS = 1;
    frames(2);
    c->cx = 30;
    frames(56);
    EXPECT_TRUE(c->active);
    frames(8);
    EXPECT_FALSE(c->active);
}

TEST_F(CritterTest, LeavingTheMapSendsItHomeToWaitBeforeWakingAgain) {
    auto* c = new Critter(level, 5, 4);
    c->inactiveFixedUpdate();
    c->dx = -0.9;
    c->xr = 0.05;
    c->cx = 0;
    c->fixedUpdate();
    EXPECT_FALSE(c->active);
    EXPECT_EQ(c->cx, 5);
    EXPECT_EQ(c->reactivateCurF, 0);
    EXPECT_GE(c->reactivateMaxF, 600);
    EXPECT_LT(c->reactivateMaxF, 1200);
    // It waits the whole count in view, is then seen in view only: it must first be seen
    // outside.
    rt::Int wait = static_cast<rt::Int>(std::ceil(c->reactivateMaxF));
    for (rt::Int i = 0; i < wait; i++) c->inactiveFixedUpdate();
    EXPECT_FALSE(c->active);
    view(2000, 72);
    c->inactiveFixedUpdate();
    view(120, 72);
    c->inactiveFixedUpdate();
    EXPECT_TRUE(c->active);
}

TEST_F(CritterTest, FrictionStopsASlowMoveBelowTheThreshold) {
    auto* c = new Critter(level, 5, 4);
    c->inactiveFixedUpdate();
    c->dx = 0.03;
    c->fixedUpdate();
    EXPECT_DOUBLE_EQ(c->xr, 0.53);
    EXPECT_DOUBLE_EQ(c->dx, 0.021);
    c->fixedUpdate();
    EXPECT_DOUBLE_EQ(c->xr, 0.551);
    EXPECT_EQ(c->dx, 0);  // 0.0147 is at most 0.02
    // Ratios carry over into the cells both ways.
    c->dx = 0.6;
    c->fixedUpdate();
    EXPECT_EQ(c->cx, 6);
    EXPECT_NEAR(c->xr, 0.151, 1e-9);
    c->dy = -1.5;
    c->fixedUpdate();
    EXPECT_EQ(c->cy, 3);
    EXPECT_NEAR(c->yr, 0.5, 1e-9);
}

TEST_F(CritterTest, KeepsThePlatformUnderItAndDropsOneTheMapReplaced) {
    view(21 * 24, 48);
    auto* c = new Critter(level, 21, 1);  // on the ledge
    c->inactiveFixedUpdate();
    c->fixedUpdate();
    level::Platform* ledge = c->pf;
    ASSERT_NE(ledge, nullptr);
    EXPECT_EQ(ledge->left, 20);
    EXPECT_EQ(ledge->wid, 3);
    EXPECT_EQ(c->lastPf, ledge);

    // A mechanism widens the ledge and the map parses its platforms again: the critter does
    // not keep walking by the old one.
    (*level->map->collisions)[23 + 2 * level->map->wid] = 0x3;
    level->map->parseAllPlatforms();
    c->fixedUpdate();
    ASSERT_NE(c->pf, nullptr);
    EXPECT_NE(c->pf, ledge);
    EXPECT_EQ(c->pf->wid, 4);
    EXPECT_EQ(c->distToPlatformEnd(), c->dir < 0 ? 1 : 2);

    // Off the ground it has none; relocating forgets both.
    c->dy = -0.3;
    c->fixedUpdate();
    EXPECT_EQ(c->pf, nullptr);
    EXPECT_NE(c->lastPf, nullptr);
    c->relocate(3, 4);
    EXPECT_EQ(c->lastPf, nullptr);
    EXPECT_EQ(c->origin->cx, 3);
    EXPECT_EQ(c->cy, 4);
}

TEST_F(CritterTest, TheLevelDrivesItsCrittersAndDisposesOfThem) {
    auto* a = new Counting(level, 2, 4);
    auto* b = new Counting(level, 3, 4);
    auto* far = new Counting(level, 38, 4);  // outside the view: never wakes
    frames(2);
    EXPECT_TRUE(a->active);
    EXPECT_TRUE(b->active);
    EXPECT_FALSE(far->active);
    // One that goes away in its own step does not make the next one miss its step.
    a->disposeInStep = true;
    frames(2);
    EXPECT_EQ(a->steps, 1);
    EXPECT_EQ(b->steps, 1);
    EXPECT_EQ(level->critters->length(), 2);
    EXPECT_EQ(a->level, nullptr);
    EXPECT_EQ(a->spr, nullptr);
    // A disposed critter ignores every call.
    a->preUpdate();
    a->postUpdate();
    a->fixedUpdate();
    a->inactiveFixedUpdate();
    a->setLabel(u"x");
    a->dispose();
    EXPECT_EQ(a->steps, 2);
    // The sprite follows the critter once a frame, facing and scale included.
    b->dir = -1;
    b->scale = 0.5;
    frames(1);
    EXPECT_DOUBLE_EQ(b->spr->x, (3 + b->xr) * 24);
    EXPECT_DOUBLE_EQ(b->spr->y, (4 + 1) * 24);
    EXPECT_DOUBLE_EQ(b->spr->scaleX, -0.5);

    level->disposeCritters();
    EXPECT_TRUE(level->critters->isEmpty());
    EXPECT_EQ(b->level, nullptr);
    EXPECT_EQ(far->level, nullptr);
}

TEST_F(CritterTest, ALabelFollowsUnderItUntilRemovedOrSentHome) {
    Assets::initFont(u"latin", u"classic");
    auto* c = new Critter(level, 5, 4);
    c->inactiveFixedUpdate();
    c->setLabel(u"12", 0xFF0000);
    ASSERT_NE(c->label, nullptr);
    ui::Text* label = c->label;
    EXPECT_EQ(label->text, u"12");
    EXPECT_EQ(label->textColor, 0xFF0000);
    c->setLabel(3);
    EXPECT_EQ(c->label, label) << "made once";
    EXPECT_EQ(label->text, u"3");
    EXPECT_EQ(label->textColor, 0xFFFFFF);
    c->postUpdate();
    EXPECT_DOUBLE_EQ(label->get_y(), c->pixelY() + 8);
    EXPECT_DOUBLE_EQ(label->get_x(), c->pixelX() - label->get_textWidth() * label->get_scaleX() / 2);
    c->setLabel();
    EXPECT_EQ(c->label, nullptr);
    c->setLabel(u"again");
    c->reset();
    EXPECT_EQ(c->label, nullptr);
}
