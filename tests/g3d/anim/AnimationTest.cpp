#include "g3d/anim/Animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "rt/Error.h"

namespace {

using g3d::anim::Animation;

// Ten frames at ten frames a second: one frame per 0.1 s.
Animation* tenFrames() {
    auto* a = new Animation(u"walk", 10, 10);
    a->isInstance = true;
    return a;
}

// Plays dt the way the scene does: again with the time left while any is.
void play(Animation* a, double dt) {
    for (int guard = 0; dt > 0; guard++) {
        ASSERT_LT(guard, 100) << "the animation never consumed its time";
        dt = a->update(dt);
    }
}

rt::Array<rt::String>* names(std::initializer_list<rt::String> n) { return rt::Array<rt::String>::of(n); }

// Records what the handlers saw, with the frame at each call.
struct Log {
    rt::String text = u"";
    void add(rt::String what, double frame) { text = text + what + u"@" + rt::String::ofFloat(frame) + u" "; }
};

}  // namespace

TEST(g3d_anim_Animation, OnlyAnInstancePlaysAndTheBaseAnimatesNothing) {
    auto* a = new Animation(u"idle", 4, 30);
    EXPECT_EQ(a->frame, 0);
    EXPECT_EQ(a->speed, 1);
    EXPECT_TRUE(a->loop);
    EXPECT_EQ(a->lastEvent, -1);
    EXPECT_EQ(a->endFrame(), 4);
    try {
        a->update(0.1);
        FAIL() << "a template played";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"You must instanciate this animation first"));
    }
    try {
        a->sync(false);
        FAIL() << "the base synced";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"assert"));
    }
    EXPECT_TRUE(a->getPropValue(u"hip", u"x").isNull());
}

TEST(g3d_anim_Animation, AdvancesBetweenFramesWrapsWhenLoopingAndStopsAtTheEndOtherwise) {
    struct Case {
        const char* name;
        double start, speed, dt;
        bool loop, pause;
        double frame;
    };
    for (Case c : {
             Case{"between frames", 0, 1, 0.25, true, false, 2.5},
             Case{"at half speed", 2, 0.5, 0.5, true, false, 4.5},
             Case{"wraps past the end", 9, 1, 0.35, true, false, 2.5},
             Case{"wraps more than once", 0, 1, 2.55, true, false, 5.5},
             Case{"stays on the end", 9, 1, 0.35, false, false, 10},
             Case{"paused", 3, 1, 0.5, true, true, 3},
             Case{"at speed zero", 3, 0, 0.5, true, false, 3},
         }) {
        Animation* a = tenFrames();
        a->frame = c.start;
        a->speed = c.speed;
        a->loop = c.loop;
        a->pause = c.pause;
        EXPECT_EQ(a->update(c.dt), 0) << c.name;
        EXPECT_NEAR(a->frame, c.frame, 1e-9) << c.name;
    }
    Animation* a = tenFrames();
    a->speed = 1e-7;
    EXPECT_FALSE(a->isPlaying());

    // Without frames there is nothing to wrap around: the frame stays a number.
    auto* none = new Animation(u"empty", 0, 10);
    none->isInstance = true;
    none->update(0.5);
    EXPECT_EQ(none->frame, 0);
}

TEST(g3d_anim_Animation, TheEndCallbackStopsTheStepAtTheEnd) {
    // Looping: the callback sees the end frame, the animation restarts at 0 and hands back the
    // time past the end.
    Animation* a = tenFrames();
    Log log;
    a->onAnimEnd = [&] { log.add(u"end", a->frame); };
    a->frame = 8;
    EXPECT_NEAR(a->update(0.5), 0.3, 1e-12);
    EXPECT_EQ(a->frame, 0);
    EXPECT_EQ(log.text, rt::String(u"end@10 "));
    play(a, 0.3);
    EXPECT_NEAR(a->frame, 3, 1e-9);

    // Reaching the end exactly counts; short of it does not.
    a->frame = 9;
    EXPECT_NEAR(a->update(0.05), 0, 1e-12);
    EXPECT_NEAR(a->frame, 9.5, 1e-9);
    EXPECT_NEAR(a->update(0.05), 0, 1e-12);
    EXPECT_EQ(a->frame, 0);

    // Not looping: it stays on the end, and the callback runs once.
    Animation* b = tenFrames();
    int ends = 0;
    b->loop = false;
    b->onAnimEnd = [&] { ends++; };
    b->frame = 9;
    EXPECT_EQ(b->update(1), 0);
    EXPECT_EQ(b->frame, 10);
    play(b, 1);
    EXPECT_EQ(b->frame, 10);
    EXPECT_EQ(ends, 1);

    // A callback that moves the frame or pauses keeps its choice, and the time left is returned.
    Animation* c = tenFrames();
    c->onAnimEnd = [&] { c->frame = 4; };
    c->frame = 9;
    EXPECT_NEAR(c->update(0.3), 0.2, 1e-12);
    EXPECT_EQ(c->frame, 4);
    Animation* d = tenFrames();
    d->onAnimEnd = [&] { d->pause = true; };
    d->frame = 9;
    EXPECT_NEAR(d->update(0.3), 0.2, 1e-12);
    EXPECT_EQ(d->frame, 10);
    EXPECT_EQ(d->update(0.2), 0);
}

TEST(g3d_anim_Animation, EventsFireOnceOnTheirFrameInOrder) {
    Animation* a = tenFrames();
    a->events = new rt::Array<rt::Array<rt::String>*>();
    a->events->set(3, names({u"step", u"dust"}));
    a->events->set(6, names({}));  // an empty list is no event
    a->events->set(9, names({u"last"}));
    Log log;
    a->onEvent = [&](rt::String n) { log.add(n, a->frame); };
    a->onAnimEnd = [&] { log.add(u"end", a->frame); };

    // The step stops on the event's frame and hands back the rest of the time.
    a->frame = 1.5;
    EXPECT_NEAR(a->update(0.3), 0.15, 1e-12);
    EXPECT_EQ(a->frame, 3);
    EXPECT_EQ(log.text, rt::String(u"step@3 dust@3 "));
    EXPECT_EQ(a->update(0.15), 0);
    EXPECT_NEAR(a->frame, 4.5, 1e-9);

    // Small steps inside frame 3 do not fire it again.
    log.text = u"";
    a->frame = 2.95;
    a->lastEvent = 2;
    for (int i = 0; i < 10; i++) play(a, 0.01);
    EXPECT_EQ(log.text, rt::String(u"step@3 dust@3 "));
    EXPECT_NEAR(a->frame, 3.95, 1e-9);

    // The last frame's events come before the end callback within one step; after the wrap the
    // events come round again.
    log.text = u"";
    a->frame = 8.5;
    EXPECT_NEAR(a->update(0.2), 0.05, 1e-12);
    EXPECT_EQ(log.text, rt::String(u"last@9 end@10 "));
    EXPECT_EQ(a->frame, 0);
    play(a, 0.05);
    EXPECT_NEAR(a->frame, 0.5, 1e-9);
    play(a, 0.3);
    EXPECT_EQ(log.text, rt::String(u"last@9 end@10 step@3 dust@3 "));
    EXPECT_NEAR(a->frame, 3.5, 1e-9);
}

TEST(g3d_anim_Animation, AnEventHandlerMayJumpToAnotherFrame) {
    Animation* a = tenFrames();
    a->events = new rt::Array<rt::Array<rt::String>*>();
    a->events->set(5, names({u"back"}));
    int fired = 0;
    a->onEvent = [&](rt::String) {
        fired++;
        a->frame = 1;
    };
    a->frame = 4;
    // The time up to frame 5 is used; the rest plays on from frame 1.
    EXPECT_NEAR(a->update(0.3), 0.2, 1e-12);
    EXPECT_EQ(a->frame, 1);
    play(a, 0.2);
    EXPECT_NEAR(a->frame, 3, 1e-9);
    EXPECT_EQ(fired, 1);
    play(a, 0.25);  // through frame 5 again
    EXPECT_EQ(fired, 2);
    EXPECT_NEAR(a->frame, 1 + 0.5, 1e-9);
}
