#include "gcore/MainLoop.h"

#include <gtest/gtest.h>

#include <string>

#include "gcore/MainEvent.h"
#include "rt/Array.h"
#include "rt/Clock.h"

using gcore::MainEvent;
using gcore::MainLoop;

namespace {

struct Journal : rt::Object {
    rt::Array<rt::String>* calls = new rt::Array<rt::String>();
    rt::Fn<void()> note(const rt::String& name) {
        Journal* self = this;
        return [self, name] { self->calls->push(name); };
    }
    std::string joined() const { return rt::join(calls, u",").toStdString(); }
};

class gcore_MainLoop : public testing::Test {
protected:
    void SetUp() override {
        stopAll();
        rt::Clock::setManual(10.0);
    }
    void TearDown() override { stopAll(); }
    static void stopAll() {
        while (MainLoop::pending) MainLoop::pending->stop();
    }
};

}  // namespace

TEST_F(gcore_MainLoop, RunsByPriorityThenByDueTime) {
    auto* j = new Journal();
    MainLoop::add(j->note(u"low"), -1);
    MainLoop::add(j->note(u"zero-late"), 0)->delay(0.0);
    MainLoop::add(j->note(u"high"), 16777215);
    MainLoop::add(j->note(u"zero-always"), 0);  // no delay: due since forever
    MainLoop::add(j->note(u"zero-first"), 0);
    EXPECT_EQ(MainLoop::runPendingEvents(), 0.0);
    // Equal priorities keep the order of their due times; ties keep the queue's order, the
    // newest first.
    EXPECT_EQ(j->joined(), "high,zero-first,zero-always,zero-late,low");
    MainLoop::runPendingEvents();
    EXPECT_EQ(j->calls->length(), 10);
}

TEST_F(gcore_MainLoop, DelayedCallsRunOnceWhenDue) {
    auto* j = new Journal();
    MainEvent* keep = MainLoop::add(j->note(u"step"));
    MainLoop::delay(j->note(u"later"), 5);
    MainLoop::delay(j->note(u"now"), 0);
    MainLoop::runPendingEvents();
    EXPECT_EQ(j->joined(), "step,now");
    // Not yet due: the answer is the time left.
    MainLoop::pending->stop();  // the step, first after the sort
    EXPECT_NEAR(MainLoop::runPendingEvents(), 0.005, 1e-9);
    rt::Clock::advance(0.005);
    MainLoop::runPendingEvents();
    EXPECT_EQ(j->joined(), "step,now,later");
    EXPECT_TRUE(keep->isStopped());
    // Every one-shot is gone: nothing keeps the runner going.
    EXPECT_EQ(MainLoop::pending, nullptr);
    EXPECT_LT(MainLoop::runPendingEvents(), 0);
}

TEST_F(gcore_MainLoop, AOneShotIsOutOfTheQueueBeforeItRuns) {
    struct Seen : rt::Object {
        bool queuedWhileRunning = true;
    };
    auto* seen = new Seen();
    MainLoop::delay(
        [seen] {
            bool found = false;
            for (MainEvent* e = MainLoop::pending; e; e = e->next)
                if (!e->isStopped()) found = true;
            seen->queuedWhileRunning = found;
        },
        0);
    MainLoop::runPendingEvents();
    EXPECT_FALSE(seen->queuedWhileRunning);
}

TEST_F(gcore_MainLoop, NonBlockingEventsDoNotKeepTheRunnerGoing) {
    auto* j = new Journal();
    MainLoop::add(j->note(u"tick"), -1)->isBlocking = false;
    EXPECT_FALSE(MainLoop::hasEvents());
    EXPECT_LT(MainLoop::runPendingEvents(), 0);
    EXPECT_EQ(j->calls->length(), 1);  // it still ran
    // The runner stops once the last blocking event is gone.
    MainLoop::delay(j->note(u"once"), 0);
    MainLoop::runEventLoop();
    EXPECT_EQ(j->joined(), "tick,once,tick");
}

TEST_F(gcore_MainLoop, StoppingAndAddingDuringARun) {
    auto* j = new Journal();
    struct Holder : rt::Object {
        MainEvent* victim = nullptr;
    };
    auto* h = new Holder();
    MainLoop::add(
        [j, h] {
            j->calls->push(u"first");
            h->victim->stop();                        // the next one in this run
            MainLoop::add(j->note(u"added"), 100);    // waits for the next run
        },
        3);
    h->victim = MainLoop::add(j->note(u"victim"), 2);
    MainLoop::add(j->note(u"last"), 1);
    MainLoop::runPendingEvents();
    EXPECT_EQ(j->joined(), "first,last");
    j->calls->clear();
    MainLoop::runPendingEvents();
    EXPECT_EQ(j->joined(), "added,first,last");
    EXPECT_THROW(MainLoop::add(nullptr), rt::Error);
}
