#include "libs/misc/Cinematic.h"

#include <gtest/gtest.h>

#include "rt/Error.h"

namespace {

using libs::misc::Cinematic;

// Records which step ran at which update.
struct Script : rt::Object {
    Cinematic* c = nullptr;
    rt::Int frame = 0;
    rt::Array<rt::String>* lines = new rt::Array<rt::String>();

    explicit Script(rt::Int fps) : c(new Cinematic(fps)) {}
    rt::Fn<void()> step(rt::String name) {
        auto* self = this;
        return [self, name] { self->lines->push(name + u"@" + rt::String::ofInt(self->frame)); };
    }
    void run(rt::Int updates) {
        for (rt::Int i = 0; i < updates; i++) {
            frame++;
            c->update(1);
        }
    }
    std::string text() const { return rt::join(lines, u" ").toStdString(); }
};

TEST(libs_misc_Cinematic, StepsOfAQueueWaitForTheStepBefore) {
    Script* s = new Script(30);
    s->c->__beginNewQueue();
    s->c->__add(s->step(u"a"), 500);
    s->c->__add(s->step(u"b"), 500);
    s->c->__add(s->step(u"c"), 0);  // runs with b, in the same update
    s->run(40);
    EXPECT_EQ(s->text(), "a@15 b@30 c@30");
    EXPECT_TRUE(s->c->queues->isEmpty());
    EXPECT_EQ(s->c->curQueue, nullptr);
}

TEST(libs_misc_Cinematic, DelayIsTheIntegerProductOverAThousand) {
    Cinematic* c = new Cinematic(30);
    c->__add([] {}, 17);  // 17 × 30 = 510 → 0.51 frames
    EXPECT_DOUBLE_EQ((*(*c->queues)[0])[0]->t, 0.51);
}

TEST(libs_misc_Cinematic, SignalsReleaseWaitingStepsEarlyOrLate) {
    Script* s = new Script(60);
    s->c->__beginNewQueue();
    s->c->__add(s->step(u"waits"), 100, u"go");
    s->c->__add(s->step(u"after"), 0);
    s->run(20);
    EXPECT_EQ(s->text(), "");  // delay elapsed, signal still missing
    s->c->signal(u"go");
    EXPECT_EQ(s->text(), "waits@20");
    s->run(1);
    EXPECT_EQ(s->text(), "waits@20 after@21");

    // A signal before the delay has elapsed runs the step early.
    Script* e = new Script(60);
    e->c->__add(e->step(u"early"), 1000, u"go");
    e->run(3);
    e->c->signal(u"go");
    EXPECT_EQ(e->text(), "early@3");
}

TEST(libs_misc_Cinematic, SignalMatchingRules) {
    struct Case {
        const char* name;
        rt::String waitsFor;
        rt::String sent;
        bool released;
    };
    Case cases[] = {
        {"same name", u"go", u"go", true},
        {"other name", u"go", u"stop", false},
        {"empty signal step, any signal", u"", u"whatever", true},
        {"empty signal step, no name", u"", rt::String(), true},
        {"no signal step, no name", rt::String(), rt::String(), true},
        {"no signal step, a name", rt::String(), u"go", false},
        {"named step, no name", u"go", rt::String(), false},
    };
    for (const Case& c : cases) {
        Script* s = new Script(60);
        s->c->__add(s->step(u"x"), 5000, c.waitsFor);
        s->c->signal(c.sent);
        EXPECT_EQ(s->lines->length(), c.released ? 1 : 0) << c.name;
    }
}

TEST(libs_misc_Cinematic, SignalLooksOnlyAtTheFirstStepOfEachQueue) {
    Script* s = new Script(60);
    s->c->__beginNewQueue();
    s->c->__add(s->step(u"first"), 1000);
    s->c->__add(s->step(u"second"), 0, u"go");
    s->c->__addParallel(s->step(u"parallel"), 1000);
    s->c->signal(u"go");
    EXPECT_EQ(s->text(), "");
    s->c->signal();  // releases the two first steps, which wait for no signal
    EXPECT_EQ(s->text(), "first@0 parallel@0");
}

TEST(libs_misc_Cinematic, PersistantSignalLetsALaterStepThroughOnce) {
    Script* s = new Script(60);
    s->c->persistantSignal(u"x");
    EXPECT_TRUE(s->c->persistSignals->get(u"x"));
    s->c->__beginNewQueue();
    s->c->__add(s->step(u"a"), 50, u"x");  // 3 frames
    s->c->__add(s->step(u"b"), 50, u"x");
    s->run(3);
    EXPECT_EQ(s->text(), "a@3");
    EXPECT_FALSE(s->c->persistSignals->exists(u"x"));  // consumed
    s->run(10);
    EXPECT_EQ(s->text(), "a@3");
}

TEST(libs_misc_Cinematic, ParallelQueuesRunBesideTheCurrentOne) {
    Script* s = new Script(60);
    s->c->__beginNewQueue();
    s->c->__add(s->step(u"main1"), 100);
    s->c->__addParallel(s->step(u"par"), 50);
    s->c->__add(s->step(u"main2"), 100);  // goes to the current queue, not the parallel one
    int completions = 0;
    s->c->onAllComplete = [&completions] { completions++; };
    s->run(20);
    EXPECT_EQ(s->text(), "par@3 main1@6 main2@12");
    EXPECT_EQ(completions, 1);
}

TEST(libs_misc_Cinematic, SkipPlaysEverythingWithoutWaiting) {
    Script* s = new Script(60);
    int completions = 0;
    s->c->onAllComplete = [&completions] { completions++; };
    s->c->__beginNewQueue();
    s->c->__add(s->step(u"a"), 100);
    s->c->__add(s->step(u"blocked"), 0, u"never");
    s->c->__add(s->step(u"c"), 100);
    s->c->__addParallel(s->step(u"p"), 1000);
    s->run(10);
    EXPECT_EQ(s->text(), "a@6");
    s->c->skip();
    EXPECT_EQ(s->lines->length(), 4);
    EXPECT_EQ((*s->lines)[1], rt::String(u"blocked@10"));
    EXPECT_EQ((*s->lines)[2], rt::String(u"c@10"));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s->c->turbo);
}

TEST(libs_misc_Cinematic, StepsAddedLaterRestartTheScript) {
    Script* s = new Script(60);
    s->c->__add(s->step(u"a"), 0);
    s->run(1);
    EXPECT_EQ(s->c->curQueue, nullptr);
    s->c->__add(s->step(u"b"), 50);
    s->run(3);
    EXPECT_EQ(s->text(), "a@1 b@4");
}

TEST(libs_misc_Cinematic, StepCanDestroyTheRunnerOrFailWithoutACallback) {
    Script* s = new Script(60);
    Cinematic* c = s->c;
    c->__add([c] { c->destroy(); }, 0);
    c->__add(s->step(u"never"), 0);
    s->run(1);
    EXPECT_EQ(c->queues, nullptr);
    EXPECT_EQ(s->lines->length(), 0);

    Cinematic* bad = new Cinematic(60);
    bad->__add(nullptr, 0);
    EXPECT_THROW(bad->update(1), rt::Error);
}

}  // namespace
