#include "libs/gfx/slib/AnimManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "libs/gfx/slib/FakeSprite.h"
#include "libs/gfx/slib/SlibFixture.h"
#include "rt/Random.h"

using libs::gfx::slib::AnimManager;
using slibtest::FakeSprite;

namespace {

class libs_gfx_slib_AnimManager : public testing::Test {
protected:
    void SetUp() override {
        lib = slibtest::lib();
        slibtest::strip(lib, u"walk", 4);
        slibtest::strip(lib, u"idle", 2);
        slibtest::strip(lib, u"fall", 3);
        slibtest::strip(lib, u"attack", 3);
        slibtest::strip(lib, u"a", 2);
        slibtest::strip(lib, u"b", 2);
        slibtest::strip(lib, u"turn", 2);
        slibtest::strip(lib, u"ten", 10);
        spr = new FakeSprite(lib);
        m = spr->get_anim();
    }
    libs::gfx::slib::SpriteLib* lib = nullptr;
    FakeSprite* spr = nullptr;
    AnimManager* m = nullptr;
};

}  // namespace

TEST_F(libs_gfx_slib_AnimManager, APlayShowsEachFrameOnceAndEnds) {
    m->play(u"walk");
    EXPECT_EQ(spr->take(), "walk0 ") << "shown at once";
    spr->step();
    EXPECT_EQ(spr->take(), "") << "the first update keeps frame 0";
    spr->step(3);
    EXPECT_EQ(spr->take(), "walk1 walk2 walk3 ");
    EXPECT_TRUE(m->needUpdates);
    spr->step();
    EXPECT_EQ(m->getCurrentGroup(), rt::String()) << "ended on the fifth update";
    EXPECT_FALSE(m->needUpdates);
    EXPECT_EQ(spr->frame, 3) << "the last frame stays";

    // Half speed: a frame every second update.
    m->genSpeed = 0.5;
    m->play(u"walk");
    spr->take();
    spr->step(4);
    EXPECT_EQ(spr->take(), "walk1 ");
}

TEST_F(libs_gfx_slib_AnimManager, PassesCallEachLoopAndEnd) {
    rt::Int loops = 0, ends = 0;
    m->play(u"idle", 2)->onEachLoop([&] { loops++; })->onEnd([&] { ends++; });
    spr->step(20);
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(ends, 1);

    ends = 0;
    m->play(u"idle")->loop()->onEnd([&] { ends++; });
    spr->step(500);
    EXPECT_EQ(ends, 0) << "a looping animation does not end";
    EXPECT_EQ(m->getCurrentGroup(), rt::String(u"idle"));
}

TEST_F(libs_gfx_slib_AnimManager, UnknownGroupsPlayNothing) {
    m->play(u"nothing")->loop();
    EXPECT_TRUE(m->stack->isEmpty());
    EXPECT_FALSE(m->needUpdates);
    m->playCustomSequence(u"nothing", 0, 1);
    m->playOverlap(u"nothing");
    m->playOverlap(rt::String());
    EXPECT_FALSE(m->hasOverlapAnim());
    EXPECT_EQ(slibtest::message([&] { m->registerStateAnim(rt::String(), 0); }), "unknown group null")
        << "the current group is found, but an instance needs a name";
}

TEST_F(libs_gfx_slib_AnimManager, CustomSequencesPlayBackwards) {
    m->playCustomSequence(u"ten", 7, 4);
    spr->step(5);
    EXPECT_EQ(spr->take(), "ten7 ten6 ten5 ten4 ");
    m->playCustomSequence(u"ten", 2, 3)->reverse();
    EXPECT_EQ(spr->take(), "ten2 ten3 ") << "reverse shows the head's new frame at once";
}

TEST_F(libs_gfx_slib_AnimManager, TransitionsGoInBetween) {
    bool allowed = true;
    m->registerTransition(u"*", u"b", u"turn", 1.0, true, [&] { return allowed; });
    m->registerTransition(u"a", u"b", u"walk");
    m->play(u"a");
    spr->take();
    m->play(u"b");
    EXPECT_EQ(m->stack->length(), 2);
    EXPECT_EQ(m->getCurrentGroup(), rt::String(u"turn")) << "the one registered first";
    EXPECT_TRUE(m->stack->get(0)->reverse);
    spr->step(3);
    EXPECT_EQ(spr->take(), "turn1 turn0 b0 ") << "then the wanted group";

    allowed = false;
    m->play(u"a");
    m->play(u"b");
    EXPECT_EQ(m->getCurrentGroup(), rt::String(u"walk")) << "the first whose condition holds";
    EXPECT_EQ(m->getTransition(u"idle", u"a"), nullptr);

    m->registerTransition(u"*", u"b", u"idle", 2.0, false);
    AnimManager::Transition* t = m->transitions->get(0);
    EXPECT_EQ(t->anim, rt::String(u"idle"));
    EXPECT_EQ(t->spd, 2.0);
    EXPECT_TRUE(t->reverse) << "re-registering keeps reverse and the condition";
    EXPECT_EQ(m->transitions->length(), 2);
}

TEST_F(libs_gfx_slib_AnimManager, StateAnimationsFollowTheirConditions) {
    bool falling = false;
    m->registerStateAnim(u"idle", 0);
    EXPECT_EQ(m->getCurrentGroup(), rt::String(u"idle")) << "applied at registration";
    m->registerStateAnim(u"fall", 5, 1.0, [&] { return falling; });
    falling = true;
    spr->step();
    EXPECT_EQ(m->getCurrentGroup(), rt::String(u"fall"));
    spr->step(10);
    EXPECT_EQ(m->getCurrentGroup(), rt::String(u"fall")) << "loops";
    falling = false;
    spr->step();
    EXPECT_EQ(m->getCurrentGroup(), rt::String(u"idle")) << "replaced in the same update";

    m->play(u"attack");
    falling = true;
    spr->step(3);
    EXPECT_EQ(m->getCurrentGroup(), rt::String(u"attack")) << "not interrupted";
    spr->step();
    EXPECT_EQ(m->getCurrentGroup(), rt::String(u"fall")) << "taken over at its end";

    // Equal priorities: the one registered first is tried first.
    m->removeAllStateAnims();
    m->stop();
    m->registerStateAnim(u"walk", 1);
    m->registerStateAnim(u"a", 1);
    EXPECT_EQ(m->stateAnims->get(0)->group, rt::String(u"walk"));
    EXPECT_EQ(m->getCurrentGroup(), rt::String(u"walk"));

    m->setStateAnimSpeed(u"walk", 3.0);
    EXPECT_EQ(m->stack->get(0)->speed, 3.0);
    m->removeStateAnim(u"walk", 1);
    EXPECT_EQ(m->stateAnims->length(), 1);
}

TEST_F(libs_gfx_slib_AnimManager, StateAnimationsThatDoNotLoopStayOnTheirLastFrame) {
    rt::Int ends = 0;
    m->registerStateAnim(u"fall", 0, 1.0, nullptr, false, [&] { ends++; });
    spr->step(10);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(m->getCurrentGroup(), rt::String(u"fall"));
    EXPECT_TRUE(m->stack->get(0)->paused);
    EXPECT_EQ(spr->frame, 2);

    // Duration in seconds at 30 frames a second: three frames in 0.5 s give speed 0.2.
    m->registerStateAnimWithDuration(u"attack", 9, 0.5);
    EXPECT_DOUBLE_EQ(m->stateAnims->get(0)->spd, 3 / 15.0);
}

TEST_F(libs_gfx_slib_AnimManager, SuspensionSkipsUpdates) {
    m->play(u"ten");
    spr->step();
    m->suspendForF(5);
    spr->take();
    spr->step(6);
    EXPECT_EQ(spr->take(), "");
    spr->step();
    EXPECT_EQ(spr->take(), "ten1 ");
    m->suspend();
    spr->step(100);
    EXPECT_EQ(spr->take(), "");
    m->unsuspend();
    spr->step();
    EXPECT_EQ(spr->take(), "ten2 ");
}

TEST_F(libs_gfx_slib_AnimManager, RatiosAndDurations) {
    EXPECT_EQ(m->getPlayRatio(), 0);
    spr->set(nullptr, u"walk", 3, false);
    EXPECT_EQ(m->getPlayRatio(), 1) << "empty queue on the group's last frame";
    m->play(u"ten")->setSpeed(2);
    m->setPlayRatio(0.5);
    EXPECT_EQ(spr->frame, 4);
    EXPECT_DOUBLE_EQ(m->getPlayRatio(), 0.4);
    m->setFrame(7);
    EXPECT_EQ(spr->frame, 7);
    m->genSpeed = 0.5;
    EXPECT_DOUBLE_EQ(m->getDurationF(), 10.0);
    EXPECT_DOUBLE_EQ(m->getDurationS(60), 10.0 / 60);
    m->pauseCurrentAnim();
    spr->take();
    spr->step(10);
    EXPECT_EQ(spr->take(), "");
    m->resumeCurrentAnim();
    spr->step(4);
    EXPECT_EQ(spr->take(), "ten8 ten9 ");
}

TEST_F(libs_gfx_slib_AnimManager, UnsyncSpreadsSpritesOfOneGroup) {
    AnimManager::UNSYNC->remove(u"ten");
    rt::Random::seed(77);
    rt::Int r1 = rt::Random::int32() & 0x3FFFFFFF;
    rt::Int r2 = rt::Random::int32() & 0x3FFFFFFF;
    rt::Random::seed(77);
    m->play(u"ten");
    m->unsync();
    EXPECT_EQ(m->stack->get(0)->animCursor, (r1 % 100 + 4) % 10);
    m->play(u"ten");
    m->unsync();
    EXPECT_EQ(m->stack->get(0)->animCursor, (r2 % 100 + 8) % 10) << "a third further for the second call";
    EXPECT_EQ(AnimManager::UNSYNC->get(u"ten"), 2);
}

TEST_F(libs_gfx_slib_AnimManager, OverlapsDrawOnTopForOnePass) {
    m->play(u"ten")->loop();
    m->playOverlap(u"fall");
    EXPECT_EQ(spr->take(), "ten0 fall0 ");
    spr->step();
    EXPECT_EQ(spr->take(), "") << "neither moved: the sprite still shows fall0";
    spr->step();
    EXPECT_EQ(spr->take(), "ten1 fall1 ") << "the main animation goes on underneath";
    spr->step();
    EXPECT_EQ(spr->take(), "ten2 fall2 ");
    spr->step();
    EXPECT_EQ(spr->take(), "ten3 ");
    EXPECT_FALSE(m->hasOverlapAnim());
    m->playOverlap(u"fall");
    m->clearOverlapAnim();
    EXPECT_FALSE(m->hasOverlapAnim());
}

TEST_F(libs_gfx_slib_AnimManager, EndOfPlayChoices) {
    m->play(u"b")->killAfterPlay();
    spr->step(10);
    EXPECT_EQ(spr->removed, 1);
    EXPECT_TRUE(m->destroyed);
    EXPECT_EQ(m->play(u"a"), m) << "a destroyed manager does nothing";
    EXPECT_EQ(m->getPlayRatio(), 0);

    spr = new FakeSprite(lib);
    m = spr->get_anim();
    m->registerStateAnim(u"idle", 0);
    m->play(u"walk")->stopOnLastFrame();
    spr->step(5);
    EXPECT_TRUE(m->stack->isEmpty()) << "no state animation after a stop on the last frame";
    EXPECT_EQ(spr->frame, 3);
    EXPECT_FALSE(m->needUpdates);
}

// An end hook that removes the sprite itself destroys the manager, which drops its sprite: the
// removal asked by killAfterPlay must not follow then (it went through a null sprite).
TEST_F(libs_gfx_slib_AnimManager, AnEndHookThatRemovesTheSpriteBeforeKillAfterPlay) {
    int ended = 0;
    m->play(u"b")->killAfterPlay()->onEnd([&] {
        ended++;
        spr->remove();
    });
    spr->step(10);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(spr->removed, 1) << "removed once, by the hook";
    EXPECT_TRUE(m->destroyed);
}

TEST_F(libs_gfx_slib_AnimManager, AnEndCallbackMayPlayAgain) {
    m->registerStateAnim(u"idle", 0);
    m->play(u"a")->onEnd([&] { m->play(u"b"); });
    spr->take();
    spr->step(3);
    EXPECT_EQ(spr->take(), "a1 b0 idle0 ") << "b is shown, then removed: the state animation takes over";

    m->play(u"a")->onEnd([&] { m->play(u"b", 1, true); });
    spr->take();
    spr->step(3);
    EXPECT_EQ(spr->take(), "a1 b0 ");
    EXPECT_EQ(m->getCurrentGroup(), rt::String(u"b")) << "queued: b plays after a";
}

TEST_F(libs_gfx_slib_AnimManager, QueuedAnimationsFollowInTurn) {
    std::string entered;
    m->onEnterFrame = [&](rt::Int f) { entered += std::to_string(f); };
    m->play(u"a");
    m->play(u"b", 1, true);
    spr->step(5);
    EXPECT_EQ(spr->take(), "a0 a1 b0 b1 ");
    EXPECT_EQ(entered, "11") << "called only when the instance's frame changes";
    m->stopWithoutStateAnims(u"walk", 2);
    EXPECT_EQ(spr->take(), "walk2 ");
    m->stopWithoutStateAnims(rt::String(), 1);
    EXPECT_EQ(spr->frame, 1);
}

TEST_F(libs_gfx_slib_AnimManager, AStateAnimationThatCannotPlayLeavesThePlayingOneAlone) {
    m->registerStateAnim(u"idle", 0);
    m->registerStateAnim(u"ghost", 5, 3.0, nullptr, false);
    AnimManager::AnimInstance* idle = m->stack->get(0);
    EXPECT_EQ(idle->group, rt::String(u"idle"));
    EXPECT_EQ(idle->speed, 1.0) << "the unplayable entry's speed is not given to idle";
    EXPECT_FALSE(idle->pauseOnLastFrame);
    EXPECT_EQ(idle->plays, 999999);

    // A sprite bound to no library has nothing to play.
    auto* bare = new FakeSprite(nullptr);
    AnimManager* bm = bare->get_anim();
    bm->play(u"walk")->loop();
    bm->playOverlap(u"walk");
    bm->registerStateAnim(u"walk", 0);
    EXPECT_TRUE(bm->stack->isEmpty());
    EXPECT_FALSE(bm->needUpdates);
}
