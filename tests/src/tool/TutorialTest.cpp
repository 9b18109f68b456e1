#include "tool/Tutorial.h"

#include <gtest/gtest.h>

#include "rt/Clock.h"
#include "src/SaveBlobFixture.h"

namespace {

// Real time driven by hand, from a start far from the clock's origin.
class TutorialClock : public testing::Test {
protected:
    void SetUp() override { rt::Clock::setManual(1000.0); }
    void TearDown() override { rt::Clock::setReal(); }
    static void wait(rt::Float seconds) { rt::Clock::advance(seconds); }
};

using tool_Tutorial = TutorialClock;

}  // namespace

TEST_F(tool_Tutorial, OnePromptAtATimeAndTheFirstAskedWins) {
    auto* t = new tool::Tutorial();
    EXPECT_TRUE(t->tryToStart(u"jump"));
    EXPECT_FALSE(t->tryToStart(u"attackM"));  // same frame: refused while "jump" shows
    EXPECT_FALSE(t->tryToStart(rt::String()));
    EXPECT_FALSE(t->tryToStart(u"jump"));
    EXPECT_EQ(t->current, rt::String(u"jump"));
}

TEST_F(tool_Tutorial, ANewPromptWaitsAThirdOfASecondAfterTheLastOneEnded) {
    struct Case {
        bool cancelled;
        rt::Float after;
        bool starts;
    };
    for (const Case& c : {Case{false, 0.2, false}, Case{false, 0.4, true}, Case{true, 0.2, false},
                          Case{true, 0.4, true}, Case{false, 0.329, false}, Case{false, 0.33, true}}) {
        SCOPED_TRACE(testing::Message() << (c.cancelled ? "cancelled" : "completed") << " " << c.after << " s");
        auto* t = new tool::Tutorial();
        ASSERT_TRUE(t->tryToStart(u"jump"));
        if (c.cancelled) t->cancel();
        else ASSERT_TRUE(t->complete(u"jump"));
        wait(c.after);
        EXPECT_EQ(t->tryToStart(u"dodge1"), c.starts);
        EXPECT_EQ(t->current, c.starts ? rt::String(u"dodge1") : rt::String());
        wait(-c.after);
    }
}

TEST_F(tool_Tutorial, ACompletedPromptIsNeverOfferedAgain) {
    auto* t = new tool::Tutorial();
    ASSERT_TRUE(t->tryToStart(u"heal"));
    EXPECT_TRUE(t->complete(u"heal"));
    EXPECT_EQ(t->current, rt::String());
    EXPECT_EQ(t->lastT, 1000.0);
    EXPECT_TRUE(t->dones->get(u"heal"));
    wait(10);
    EXPECT_FALSE(t->tryToStart(u"heal"));
    EXPECT_TRUE(t->tryToStart(u"jump"));
}

TEST_F(tool_Tutorial, CompletingAnotherPromptNeedsForceAndLeavesTheShowingOne) {
    auto* t = new tool::Tutorial();
    ASSERT_TRUE(t->tryToStart(u"jump"));
    wait(1);
    EXPECT_FALSE(t->complete(u"attackS"));
    EXPECT_FALSE(t->dones->exists(u"attackS"));
    EXPECT_EQ(t->lastT, 0);

    EXPECT_TRUE(t->complete(u"explorationBonusIncentive", true));
    EXPECT_TRUE(t->dones->get(u"explorationBonusIncentive"));
    EXPECT_EQ(t->current, rt::String(u"jump"));
    EXPECT_EQ(t->lastT, 0);  // the gap counts from the end of a shown prompt only

    // Forcing the showing prompt completes it as usual.
    EXPECT_TRUE(t->complete(u"jump", true));
    EXPECT_EQ(t->current, rt::String());
    EXPECT_EQ(t->lastT, 1001.0);
    // Nothing shows: a null id names no prompt and records nothing.
    EXPECT_FALSE(t->complete(rt::String()));
    EXPECT_FALSE(t->complete(rt::String(), true));
    EXPECT_EQ(t->dones->size(), 2);
}

TEST_F(tool_Tutorial, CancelOnlyDropsThePromptItNames) {
    auto* t = new tool::Tutorial();
    ASSERT_TRUE(t->tryToStart(u"dodge1"));
    wait(1);
    t->cancel(u"dodge2");
    EXPECT_EQ(t->current, rt::String(u"dodge1"));
    EXPECT_EQ(t->lastT, 0);
    t->cancel(u"dodge1");
    EXPECT_EQ(t->current, rt::String());
    EXPECT_EQ(t->lastT, 1001.0);
    EXPECT_FALSE(t->dones->exists(u"dodge1"));  // cancelled, not done: it may show again
    wait(1);
    EXPECT_TRUE(t->tryToStart(u"dodge1"));
}

TEST_F(tool_Tutorial, ResetForgetsTheCompletedPromptsAndReloadingKeepsThem) {
    auto* t = new tool::Tutorial();
    ASSERT_TRUE(t->tryToStart(u"jump"));
    ASSERT_TRUE(t->complete(u"jump"));
    EXPECT_FALSE(t->tryToStart(rt::String()));  // not yet: the gap
    wait(1);
    ASSERT_TRUE(t->tryToStart(u"heal"));
    t->onReload();
    EXPECT_EQ(t->current, rt::String());
    EXPECT_EQ(t->lastT, 0);
    EXPECT_TRUE(t->dones->exists(u"jump"));
    EXPECT_TRUE(t->prepareSave());
    t->reset();
    EXPECT_EQ(t->dones->size(), 0);
    EXPECT_TRUE(t->tryToStart(u"jump"));
}

TEST_F(tool_Tutorial, OnlyTheCompletedPromptsAreSaved) {
    fixture::useGameClasses();
    EXPECT_EQ(tool::Tutorial::__class.clid, 681);  // its place in the game's class table
    EXPECT_EQ(fixture::schemaText(new tool::Tutorial()), "dones:PMap(PString, PBool)");
    auto* t = new tool::Tutorial();
    ASSERT_TRUE(t->tryToStart(u"jump"));
    ASSERT_TRUE(t->complete(u"jump"));
    ASSERT_TRUE(t->complete(u"homunculus", true));
    wait(1);
    ASSERT_TRUE(t->tryToStart(u"heal"));
    tool::Tutorial* back = fixture::roundTrip(t);
    EXPECT_EQ(back->dones->size(), 2);
    EXPECT_EQ(back->dones->keys()->first(), rt::String(u"jump"));
    EXPECT_TRUE(back->dones->get(u"homunculus"));
    EXPECT_EQ(back->current, rt::String());
    EXPECT_EQ(back->lastT, 0);
    EXPECT_FALSE(back->tryToStart(u"jump"));
    EXPECT_TRUE(back->tryToStart(u"heal"));
}
