#include <gtest/gtest.h>

#include <cmath>

#include "../HelpersFixture.h"
#include "src/SaveBlobFixture.h"
#include "tool/AutoMove.h"
#include "libs/Delayer.h"
#include "tool/mv/MobWalk.h"
#include "tool/mv/MobWalkBounce.h"
#include "tool/mv/MvWalk.h"

namespace {

using tool::mv::MobWalk;
using tool::mv::MvWalk;

constexpr rt::Int K_STEP_MOVING = tool::Cooldown::key(u"stepMoving");
constexpr rt::Int K_STEP_IDLE = tool::Cooldown::key(u"stepIdle");

// A floor of 10 cells (columns 2 to 11) under row 8 of a 20 x 12 map.
struct Walkers {
    fixture::HelperLevel w;
    Walkers() { w.platform(2, 8, 10); }
    en::Mob* mobAt(rt::Int cx) {
        en::Mob* m = w.mob(cx, 8);
        m->initMove();
        return m;
    }
};

}  // namespace

TEST(tool_mv_MvWalk, GotoStaysOnThePlatformRows) {
    Walkers t;
    en::Mob* m = t.mobAt(5);
    auto* mv = static_cast<MvWalk*>(m->move);
    struct Case {
        rt::Int cx, cy;
        bool ok;
    };
    for (Case c : {Case{9, 8, true}, Case{9, 10, true}, Case{9, 6, true}, Case{9, 5, false}, Case{9, 11, false},
                   Case{1, 8, false}, Case{12, 8, false}, Case{11, 8, true}}) {
        EXPECT_EQ(mv->goto_(c.cx, c.cy), c.ok) << c.cx << "," << c.cy;
    }
    EXPECT_EQ(mv->path->length, 1);  // one waypoint, rewritten in place
    t.w.setColl(5, 8, 3);
    EXPECT_FALSE(mv->goto_(9, 8)) << "its own cell is solid";
}

TEST(tool_mv_MvWalk, AWaypointOnAnotherRowOfItsColumnStopsThePush) {
    Walkers t;
    en::Mob* m = t.mobAt(5);
    auto* mv = static_cast<MvWalk*>(m->move);
    ASSERT_TRUE(mv->goto_(5, 7));
    m->cd->setF(K_STEP_MOVING, 10);
    mv->update();
    EXPECT_EQ(m->dx, 0);
    EXPECT_TRUE(mv->hasTarget());
}

TEST(tool_mv_MobWalk, TurnsBeforeWalkingThenPushesInSteps) {
    Walkers t;
    en::Mob* m = t.mobAt(5);
    m->set_dir(1);
    auto* walk = static_cast<MobWalk*>(m->move);
    ASSERT_TRUE(walk->goto_(3, 8));
    walk->update();
    EXPECT_EQ(m->dx, 0) << "facing away: it only asks for a turn";
    ASSERT_NE(m->delayedVolte, nullptr);
    EXPECT_EQ(m->delayedVolte->dir, -1);
    EXPECT_EQ(m->delayedVolte->tf, 8);  // 0.28 s at 30 steps a second
    // A step started meanwhile holds until the pause and the push have both run out.
    EXPECT_TRUE(m->cd->has(K_STEP_MOVING));
    rt::Float frames = m->cd->getF(K_STEP_MOVING);
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 17);
    for (rt::Int i = 0; i < 8; i++) m->updateDelayedVolte();
    EXPECT_EQ(m->dir, -1);
    EXPECT_EQ(m->delayedVolte, nullptr);
    walk->update();
    EXPECT_NEAR(m->dx, -0.07, 1e-12);
    // The AI lock stops walking.
    m->dx = 0;
    m->cd->setS(tool::Cooldown::key(u"ai"), 1);
    walk->update();
    EXPECT_EQ(m->dx, 0);
}

TEST(tool_mv_MvWalk, JumpsLandInsideThePlatformAndFollowAnArc) {
    Walkers t;
    en::Mob* m = t.mobAt(9);
    auto* mv = static_cast<MvWalk*>(m->move);
    // Toward the far end of the 10-cell platform: lands one cell inside it.
    ASSERT_TRUE(mv->hJump(false, 8, 2, 1));
    EXPECT_DOUBLE_EQ(mv->curJump->tx, (9 + 0.5 + (2 + 10 - 9 - 1.5)) * 24);
    rt::Float peak = 0;
    rt::Float y0 = mv->curJump->y;
    rt::Int steps = 0;
    while (mv->curJump && steps < 1000) {
        mv->update();
        steps++;
        if (!mv->curJump) break;
        rt::Float targetY = (m->cy + m->yr + m->dy) * 24;
        peak = std::fmax(peak, y0 - targetY);
        if (std::fabs(mv->curJump->ratio - 0.5) < mv->curJump->spd / 2) EXPECT_NEAR(y0 - targetY, 48, 1);
    }
    EXPECT_EQ(mv->curJump, nullptr) << "progress past 1 ends the jump";
    EXPECT_NEAR(peak, 48, 1);

    // With gap use beside a wall there is nowhere to land.
    en::Mob* byWall = t.mobAt(11);
    t.w.setColl(12, 8, 3);
    EXPECT_FALSE(static_cast<MvWalk*>(byWall->move)->hJump(true, 4, 2, 1));
}

TEST(tool_mv_MvWalk, GapJumpDistance) {
    Walkers t;
    en::Mob* m = t.mobAt(4);
    auto* mv = static_cast<MvWalk*>(m->move);
    // floor (5), gap (6), floor (7)
    t.w.setColl(6, 9, 0);
    EXPECT_EQ(mv->getGapJumpDist(5), 3);
    t.w.setColl(6, 9, 3);
    // floor (5), floor (6), wall (7)
    t.w.setColl(7, 8, 3);
    EXPECT_EQ(mv->getGapJumpDist(5), 2);
    EXPECT_EQ(mv->getGapJumpDist(1), 0);
}

TEST(tool_mv_MobWalk, ALoadedMobWalksOnItsFirstStep) {
    fixture::useGameClasses();
    Walkers t;
    en::Mob* m = t.mobAt(5);
    m->set_dir(-1);
    ASSERT_TRUE(m->move->goto_(3, 8));
    en::Mob* back = fixture::roundTrip(m);
    auto* walk = dynamic_cast<MobWalk*>(back->move);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->mob, nullptr) << "the link to the mob is not saved";
    EXPECT_EQ(walk->path->length, 1);
    back->_level = t.w.level;
    t.w.withCooldowns(back);
    back->onReload();
    EXPECT_EQ(walk->mob, back);
    EXPECT_EQ(back->move, walk) << "the loaded route is kept";
    back->fixedUpdate();
    EXPECT_LT(back->dx, 0);
}

TEST(tool_AutoMove, TheBaseRefusesToMove) {
    auto* m = new tool::AutoMove();
    try {
        m->goto_(1, 1);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), u"Not implemented");
    }
}

TEST(tool_mv_MobWalkBounce, FarWaypointsAreReachedByTimedHops) {
    Walkers t;
    en::Mob* m = t.w.mob(3, 8);
    auto* props = new rt::DynRecord();
    props->set(u"distance", rt::Dyn(3));
    props->set(u"delay", rt::Dyn(0.5));
    props->set(u"height", rt::Dyn(1));
    props->set(u"speed", rt::Dyn(1));
    auto* row = new rt::DynRecord();
    row->set(u"id", rt::Dyn(u"walkBounce"));
    row->set(u"props", rt::Dyn(props));
    m->_infos = new rt::DynRecord();
    m->_infos->set(u"skill", rt::Dyn(rt::DynArray::of({rt::Dyn(row)})));
    m->init();
    m->set_dir(1);
    auto* hop = tool::mv::MobWalkBounce::create(m);
    m->move = hop;
    ASSERT_TRUE(hop->goto_(10, 8));
    hop->update();
    EXPECT_TRUE(m->cd->has(tool::Cooldown::key(u"walkBounceJumping")));
    EXPECT_TRUE(m->cd->has(tool::Cooldown::key(u"walkBouncePrepare")));
    EXPECT_EQ(m->dx, 0) << "no walking push while a hop is prepared";
    EXPECT_EQ(hop->curJump, nullptr);
    m->delayer->update(0.5 * 60);
    m->delayer->update(1);  // due calls run at the start of an update
    ASSERT_NE(hop->curJump, nullptr) << "the hop starts after the row's delay";
    EXPECT_DOUBLE_EQ(hop->curJump->tx, (3 + 3) * 24.0);
    EXPECT_TRUE(hop->hasTarget()) << "a hop keeps the waypoint";
    hop->cancelJump();
    EXPECT_FALSE(m->cd->has(tool::Cooldown::key(u"walkBounceJumping")));
}
