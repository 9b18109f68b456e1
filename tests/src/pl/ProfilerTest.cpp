#include "pl/Profiler.h"

#include <gtest/gtest.h>

#include "rt/Clock.h"
#include "rt/Digest.h"
#include "rt/Error.h"

namespace {

using pl::Profiler;

// The profiler is all static: each test starts it inactive and empty, on a clock it drives.
class pl_Profiler : public testing::Test {
protected:
    void SetUp() override {
        Profiler::isActive = false;
        Profiler::activateFlag = false;
        Profiler::maxFrames = Profiler::DEFAULT_MAX_FRAMES;
        Profiler::_reset();
        rt::Clock::setManual(100);
    }
    void TearDown() override {
        Profiler::isActive = false;
        Profiler::_reset();
        rt::Clock::setReal();
    }
    static void activate() {
        Profiler::activateFlag = true;
        Profiler::startFrame();
    }
    static void run(rt::String tag, rt::Float seconds) {
        Profiler::start(tag);
        rt::Clock::advance(seconds);
        Profiler::end(tag);
    }
    static std::string messageOf(void (*f)()) {
        try {
            f();
        } catch (const rt::Error& e) {
            return e.message().toStdString();
        }
        return "no error";
    }
};

TEST_F(pl_Profiler, InactiveItDoesNothingEvenWhenMisused) {
    Profiler::startFrame();
    Profiler::start(u"a");
    Profiler::end(u"b");
    Profiler::end(u"c");
    Profiler::endFrame();
    EXPECT_FALSE(Profiler::isActive);
    EXPECT_TRUE(Profiler::callstack->isEmpty());
    EXPECT_EQ(Profiler::frameData->size(), 0);
    EXPECT_TRUE(Profiler::stats->isEmpty());
    EXPECT_EQ(Profiler::frameStart, -1);
}

TEST_F(pl_Profiler, ATagRunThreeTimesGivesOneSummary) {
    activate();
    run(u"draw", 0.002);
    run(u"draw", 0.005);
    run(u"draw", 0.001);
    rt::Clock::advance(0.002);
    Profiler::endFrame();
    ASSERT_EQ(Profiler::stats->length(), 1);
    pl::FrameStat* f = (*Profiler::stats)[0];
    EXPECT_NEAR(f->duration, 0.010, 1e-9);
    ASSERT_EQ(f->tags->length(), 1);
    pl::TagSummary* s = (*f->tags)[0];
    EXPECT_EQ(s->occurences, 3);
    EXPECT_NEAR(s->total, 0.008, 1e-9);
    EXPECT_NEAR(s->min, 0.001, 1e-9);
    EXPECT_NEAR(s->max, 0.005, 1e-9);
    EXPECT_DOUBLE_EQ(s->start, 100);  // the first run's start
    EXPECT_EQ(s->hash, rt::Digest::sha1Hex(rt::String(u"draw")));
    EXPECT_TRUE(s->parent.isNull());
    EXPECT_TRUE(Profiler::frameData->size() == 0 && Profiler::frameStart == -1);
}

TEST_F(pl_Profiler, TheSameNameUnderTwoParentsIsTwoTags) {
    activate();
    Profiler::start(u"light");
    run(u"pass", 0.001);
    Profiler::end(u"light");
    Profiler::start(u"fx");
    run(u"pass", 0.001);
    Profiler::end(u"fx");
    Profiler::endFrame();
    pl::FrameStat* f = (*Profiler::stats)[0];
    ASSERT_EQ(f->tags->length(), 4);
    rt::String light = Profiler::hash(u"light", rt::String());
    rt::String fx = Profiler::hash(u"fx", rt::String());
    rt::String underLight = Profiler::hash(u"pass", light);
    rt::String underFx = Profiler::hash(u"pass", fx);
    EXPECT_NE(underLight, underFx);
    EXPECT_EQ(underLight, rt::Digest::sha1Hex(rt::String(u"pass") + light));
    EXPECT_EQ(underLight.length(), 40);
    int found = 0;
    for (pl::TagSummary* s : *f->tags) {
        if (s->hash == underLight) {
            EXPECT_EQ(s->parent, light);
            found++;
        }
        if (s->hash == underFx) {
            EXPECT_EQ(s->parent, fx);
            found++;
        }
    }
    EXPECT_EQ(found, 2);
}

TEST_F(pl_Profiler, KeepsTheLastMaxFrames) {
    activate();
    for (int i = 0; i < 1801; i++) {
        Profiler::startFrame();
        rt::Clock::advance(i == 0 ? 1 : 0.5);
        Profiler::endFrame();
    }
    EXPECT_EQ(Profiler::stats->length(), 1800);
    EXPECT_DOUBLE_EQ((*Profiler::stats)[0]->duration, 0.5);  // the first frame (1 s) was dropped
}

TEST_F(pl_Profiler, ResetFlagDropsEverythingAtTheNextFrameEnd) {
    activate();
    Profiler::endFrame();
    Profiler::startFrame();
    Profiler::start(u"open");
    Profiler::resetFlag = true;
    Profiler::endFrame();
    EXPECT_TRUE(Profiler::stats->isEmpty());
    EXPECT_TRUE(Profiler::callstack->isEmpty());
    EXPECT_FALSE(Profiler::resetFlag);
    EXPECT_TRUE(Profiler::isActive);
}

TEST_F(pl_Profiler, MisuseRaisesTheNamedErrors) {
    activate();
    rt::String a = Profiler::hash(u"a", rt::String());
    rt::String bUnderA = Profiler::hash(u"b", a);

    // Ending a tag that is not the innermost: the innermost is popped all the same.
    Profiler::start(u"a");
    EXPECT_EQ(messageOf([] { Profiler::end(u"b"); }),
              "Benchmarked tag never started b (" + Profiler::hash(u"b", rt::String()).toStdString() + ")");
    EXPECT_TRUE(Profiler::callstack->isEmpty());
    // The run of "a" stays open: the frame end finds it unfinished.
    EXPECT_EQ(messageOf([] { Profiler::endFrame(); }), "Unfinished benchmarking tag : pl.TagData (" + a.toStdString() + ")");
    Profiler::resetFrame();

    Profiler::start(u"a");
    Profiler::start(u"b");
    EXPECT_EQ(messageOf([] { Profiler::endFrame(); }),
              "Unclosed benchmarking tags remain on frame end ! " + bUnderA.toStdString());
    Profiler::resetFrame();

    // A tag started again while its last run is still open.
    Profiler::start(u"a");
    Profiler::end(u"a");
    (*Profiler::frameData->get(a)->timings)[0]->end = -1;
    EXPECT_EQ(messageOf([] { Profiler::start(u"a"); }), "Benchmarking tag a still running.");
    Profiler::resetFrame();

    Profiler::start(u"a");
    Profiler::end(u"a");
    Profiler::callstack->push(a);
    EXPECT_EQ(messageOf([] { Profiler::end(u"a"); }), "Benchmarking tag a already closed.");
    Profiler::resetFrame();

    Profiler::callstack->push(a);
    EXPECT_EQ(messageOf([] { Profiler::end(u"a"); }), "Missing benchmarked tag data for a (" + a.toStdString() + ")");
}

}  // namespace
