#include "libs/misc/Tweenie.h"

#include <cmath>

#include <gtest/gtest.h>

#include "rt/Random.h"

namespace {

using libs::misc::TType;
using libs::misc::Tween;
using libs::misc::Tweenie;

// A tweened value and the callbacks' trace.
struct Target : rt::Object {
    rt::Float x = 0;
    rt::Float y = 0;
    rt::Int starts = 0;
    rt::Int ends = 0;
    rt::Int updates = 0;
    rt::Fn<rt::Float()> get() {
        auto* self = this;
        return [self] { return self->x; };
    }
    rt::Fn<void(rt::Float)> set() {
        auto* self = this;
        return [self](rt::Float v) { self->x = v; };
    }
    Tween* watch(Tween* t) {
        auto* self = this;
        t->start([self] { self->starts++; })->end([self] { self->ends++; })->update([self] { self->updates++; });
        return t;
    }
};

TEST(libs_misc_Tweenie, ASecondTweenEndsOnTheSixtiethUpdate) {
    Tweenie* tw = new Tweenie(60);
    Target* o = new Target();
    Tween* t = o->watch(tw->create_(o->get(), o->set(), 0.0, 100, TType::TLinear, 1000));
    EXPECT_DOUBLE_EQ(t->speed, 1.0 / 60);
    tw->update(1);
    EXPECT_EQ(o->starts, 1);
    for (int i = 2; i < 60; i++) tw->update(1);
    EXPECT_EQ(o->ends, 0);
    EXPECT_EQ(tw->count(), 1);
    tw->update(1);
    EXPECT_EQ(o->ends, 1);
    EXPECT_EQ(o->starts, 1);
    EXPECT_DOUBLE_EQ(o->x, 100);
    EXPECT_EQ(tw->count(), 0);
}

TEST(libs_misc_Tweenie, StartValueIsWrittenAtOnceOrReadWhenAbsent) {
    Tweenie* tw = new Tweenie(60);
    Target* o = new Target();
    o->x = 7;
    Tween* read = tw->create_(o->get(), o->set(), std::nullopt, 10);
    EXPECT_DOUBLE_EQ(read->from, 7);
    EXPECT_DOUBLE_EQ(o->x, 7);
    EXPECT_EQ(read->type, TType::TEase);
    Tween* given = tw->create_(o->get(), o->set(), 3.0, 10);
    EXPECT_DOUBLE_EQ(o->x, 3);
    EXPECT_DOUBLE_EQ(given->speed, 1.0 / (Tweenie::DEFAULT_DURATION * 60 / 1000));
}

TEST(libs_misc_Tweenie, ANewTweenOnTheSameValueStopsTheEarlierSilently) {
    Tweenie* tw = new Tweenie(60);
    Target* o = new Target();
    Tween* first = o->watch(tw->create_(o->get(), o->set(), 0.0, 60, TType::TLinear, 1000));
    for (int i = 0; i < 30; i++) tw->update(1);
    EXPECT_NEAR(o->x, 30, 1e-9);
    // Another getter and setter pair over the same field is still the same value.
    auto* ob = o;
    tw->create_([ob] { return ob->x; }, [ob](rt::Float v) { ob->x = v; }, std::nullopt, -10, TType::TLinear, 1000);
    EXPECT_TRUE(first->done);
    EXPECT_NEAR(o->x, 30, 1e-9);
    tw->update(1);
    EXPECT_EQ(o->ends, 0);
    EXPECT_EQ(tw->count(), 1);
    // A tween of another field is left alone; duplicates may be asked for.
    Tween* other = tw->create_([ob] { return ob->y; }, [ob](rt::Float v) { ob->y = v; }, std::nullopt, 5);
    Tween* dup = tw->create_(o->get(), o->set(), std::nullopt, 3, std::nullopt, std::nullopt, true);
    EXPECT_FALSE(other->done);
    EXPECT_FALSE(dup->done);
    EXPECT_EQ(tw->count(), 3);
}

TEST(libs_misc_Tweenie, DelayCountsUpdatesRoundedHalfAwayFromZero) {
    struct Case {
        rt::Float ms;
        rt::Int delay;
    };
    for (Case c : {Case{25, 2}, Case{0, 0}, Case{8, 0}, Case{9, 1}, Case{1000, 60}}) {
        Tweenie* tw = new Tweenie(60);
        Target* o = new Target();
        Tween* t = tw->create_(o->get(), o->set(), 0.0, 1)->delayMs(c.ms);
        EXPECT_EQ(t->delay, c.delay) << c.ms;
    }
    // The delay counts updates whatever their length: two updates of 5 frames do nothing.
    Tweenie* tw = new Tweenie(60);
    Target* o = new Target();
    o->watch(tw->create_(o->get(), o->set(), 0.0, 1, TType::TLinear, 1000)->delayMs(25));
    tw->update(5);
    tw->update(5);
    EXPECT_EQ(o->starts, 0);
    EXPECT_DOUBLE_EQ(o->x, 0);
    tw->update(30);
    EXPECT_EQ(o->starts, 1);
    EXPECT_DOUBLE_EQ(o->x, 0.5);
}

TEST(libs_misc_Tweenie, PlaysRepeatTheRunAndMinusOnePlaysForEver) {
    Tweenie* tw = new Tweenie(40);  // 100 ms = 4 updates, a progress of exactly 1/4 each
    Target* o = new Target();
    Tween* t = o->watch(tw->create_(o->get(), o->set(), 0.0, 10, TType::TLinear, 100));
    t->plays = 3;
    int updates = 0;
    while (tw->count() > 0 && updates < 100) {
        tw->update(1);
        updates++;
        // Each new play starts again from `from`.
        if (updates == 5) {
            EXPECT_DOUBLE_EQ(o->x, 2.5);
        }
    }
    EXPECT_EQ(updates, 12);
    EXPECT_EQ(o->ends, 3);
    EXPECT_DOUBLE_EQ(o->x, 10);

    Target* f = new Target();
    Tween* forever = f->watch(tw->create_(f->get(), f->set(), 0.0, 10, TType::TLinear, 100));
    forever->plays = -1;
    for (int i = 0; i < 40; i++) tw->update(1);
    EXPECT_EQ(f->ends, 10);
    EXPECT_FALSE(forever->done);
}

TEST(libs_misc_Tweenie, LoopReturnsToItsStartAndElasticBothOvershoots) {
    Tweenie* tw = new Tweenie(60);
    Target* loop = new Target();
    tw->create_(loop->get(), loop->set(), 10.0, 20, TType::TLoop, 1000);
    rt::Float peak = 10;
    for (int i = 0; i < 60; i++) {
        tw->update(1);
        peak = std::fmax(peak, loop->x);
    }
    EXPECT_GT(peak, 19);
    EXPECT_EQ(loop->x, 10);

    Target* el = new Target();
    tw->create_(el->get(), el->set(), 2.0, 12, TType::TElasticBoth, 10);
    tw->update(1);
    EXPECT_DOUBLE_EQ(el->x, 2 + 1.59 * 10);
}

// Each curve at its ends and its middle; B(1/2) = (p0 + 3 p1 + 3 p2 + p3) / 8 for the Bézier ones.
TEST(libs_misc_Tweenie, EveryEasingCurve) {
    struct Case {
        TType type;
        rt::Float at0, at1, mid;
    };
    auto mid = [](rt::Float p0, rt::Float p1, rt::Float p2, rt::Float p3) { return (p0 + 3 * p1 + 3 * p2 + p3) / 8; };
    Case cases[] = {
        {TType::TLinear, 0, 1, 0.5},
        {TType::TLoop, 0, 0, mid(0, 1.33, 1.33, 0)},
        {TType::TLoopEaseIn, 0, 0, mid(0, 0, 2.25, 0)},
        {TType::TLoopEaseOut, 0, 0, mid(0, 2.25, 0, 0)},
        {TType::TEase, 0, 1, 0.5},
        {TType::TEaseIn, 0, 1, mid(0, 0, 0.5, 1)},
        {TType::TEaseOut, 0, 1, mid(0, 0.5, 1, 1)},
        {TType::TBurn, 0, 1, 0.5},
        {TType::TBurnIn, 0, 1, mid(0, 1, 1, 1)},
        {TType::TBurnOut, 0, 1, 0.125},
        {TType::TZigZag, 0, 1, mid(0, 2.5, -1.5, 1)},
        {TType::TRand, 0, 1, 0.5},
        {TType::TShake, 0.5, 0, mid(0.5, 1.22, 1.25, 0)},
        {TType::TShakeBoth, 0.5, 0, mid(0.5, 1.22, 1.25, 0)},
        {TType::TJump, 0, 1, mid(0, 2, 2.79, 1)},
        {TType::TElasticEnd, 0, 1, mid(0, 0.7, 1.5, 1)},
        {TType::TElasticStart, 0, 1, mid(0, -0.5, 0.7, 1)},
        {TType::TElasticBoth, 0, 1.59, mid(0, -0.62, 1, 1.59)},
        {TType::TBackOut, 0, 1, 1 + 0.25 * (2.70158 * -0.5 + 1.70158)},
    };
    Tween* t = new Tween(new Tweenie(60));
    for (const Case& c : cases) {
        t->set_type(c.type);
        int k = static_cast<int>(c.type);
        EXPECT_NEAR(t->interpolate(0), c.at0, 1e-12) << k;
        EXPECT_NEAR(t->interpolate(1), c.at1, 1e-12) << k;
        EXPECT_NEAR(t->interpolate(0.5), c.mid, 1e-12) << k;
    }
}

TEST(libs_misc_Tweenie, ShakesStayWithinTheirAmplitudeAndEndOnTheStart) {
    rt::Random::seed(1234);
    Tweenie* tw = new Tweenie(60);
    Target* one = new Target();
    Target* both = new Target();
    tw->create_(one->get(), one->set(), 5.0, -5, TType::TShake, 1000);
    Tween* tb = tw->create_(both->get(), both->set(), 5.0, 15, TType::TShakeBoth, 1000);
    bool below = false, above = false;
    for (int i = 0; i < 59; i++) {
        tw->update(1);
        rt::Float n = tb->n;
        // TShake: between the start and start + d × curve, on the side of the target.
        EXPECT_LE(one->x, 5);
        EXPECT_GE(one->x, 5 - 10 * n - 1e-9);
        EXPECT_LE(std::fabs(both->x - 5), 10 * n + 1e-9);
        below |= both->x < 5;
        above |= both->x > 5;
    }
    EXPECT_TRUE(below && above);
    tw->update(1);
    EXPECT_DOUBLE_EQ(one->x, 5);
    EXPECT_DOUBLE_EQ(both->x, 5);
}

TEST(libs_misc_Tweenie, RandomTypeAdvancesOnAboutAThirdOfTheUpdates) {
    rt::Random::seed(99);
    Tweenie* tw = new Tweenie(60);
    Target* o = new Target();
    Tween* t = tw->create_(o->get(), o->set(), 0.0, 1, TType::TRand, 1000);
    int updates = 0, advanced = 0;
    rt::Float last = 0;
    while (tw->count() > 0 && updates < 10000) {
        tw->update(1);
        updates++;
        if (t->ln != last || t->done) advanced++;
        last = t->ln;
    }
    EXPECT_EQ(advanced, 60);
    EXPECT_GT(updates, 130);
    EXPECT_LT(updates, 260);
}

TEST(libs_misc_Tweenie, PixelSnapRoundsHalvesAwayFromZero) {
    for (rt::Float to : {-2.5, 2.5, 1.49}) {
        Tweenie* tw = new Tweenie(60);
        Target* o = new Target();
        tw->create_(o->get(), o->set(), 0.0, to, TType::TLinear, 10)->pixelSnap = true;
        tw->update(1);
        EXPECT_DOUBLE_EQ(o->x, std::round(to)) << to;
        EXPECT_DOUBLE_EQ(std::fabs(o->x), to == 1.49 ? 1 : 3) << to;
    }
}

TEST(libs_misc_Tweenie, ChainedTweenStartsFromWhereTheFirstEnded) {
    Tweenie* tw = new Tweenie(40);
    Target* o = new Target();
    Tween* first = tw->create_(o->get(), o->set(), 0.0, 10, TType::TLinear, 100);
    Tween* second = first->chainMs(20, TType::TLinear, 100);
    EXPECT_TRUE(second->paused);
    EXPECT_DOUBLE_EQ(second->from, 0);  // the value when chaining...
    for (int i = 0; i < 4; i++) tw->update(1);
    EXPECT_FALSE(second->paused);
    EXPECT_DOUBLE_EQ(second->from, 10);  // ...is replaced by the value the first ended on
    // It advanced once already, in the update in which the first ended.
    EXPECT_DOUBLE_EQ(o->x, 12.5);
    tw->update(1);
    EXPECT_DOUBLE_EQ(o->x, 15);
    tw->update(1);
    tw->update(1);
    EXPECT_DOUBLE_EQ(o->x, 20);
    EXPECT_EQ(tw->count(), 0);
}

TEST(libs_misc_Tweenie, EndingTweensEarly) {
    Tweenie* tw = new Tweenie(60);
    Target* a = new Target();
    Target* b = new Target();
    Target* c = new Target();
    Tween* ta = a->watch(tw->create_(a->get(), a->set(), 0.0, 10, TType::TLinear, 1000));
    b->watch(tw->create_(b->get(), b->set(), 0.0, 10, TType::TLinear, 1000));
    c->watch(tw->create_(c->get(), c->set(), 0.0, 10, TType::TLinear, 1000));
    tw->update(1);
    // Without callbacks: stays where it was, no end.
    ta->endWithoutCallbacks();
    // With callbacks: jumps to the end value and ends; the tween of another value after it is
    // not taken for the same one although the value changed under the probe.
    tw->terminate_(b->get(), b->set(), true);
    EXPECT_DOUBLE_EQ(b->x, 10);
    EXPECT_EQ(b->ends, 1);
    tw->update(1);
    EXPECT_NEAR(a->x, 10.0 / 60, 1e-12);
    EXPECT_EQ(a->ends, 0);
    EXPECT_EQ(tw->count(), 1);
    tw->completeAll();
    EXPECT_DOUBLE_EQ(c->x, 10);
    EXPECT_EQ(c->ends, 1);
    EXPECT_EQ(tw->count(), 0);
}

TEST(libs_misc_Tweenie, TweensMadeDuringAnUpdateAdvanceInIt) {
    Tweenie* tw = new Tweenie(60);
    Target* a = new Target();
    Target* b = new Target();
    Target* c = new Target();
    tw->create_(a->get(), a->set(), 0.0, 1, TType::TLinear, 10)->end([tw, b] {
        tw->create_(b->get(), b->set(), 0.0, 60, TType::TLinear, 1000);
    });
    Tween* tc = tw->create_(c->get(), c->set(), 0.0, 60, TType::TLinear, 1000);
    tw->update(1);
    EXPECT_DOUBLE_EQ(b->x, 1);  // advanced once, in the update that made it
    EXPECT_DOUBLE_EQ(c->x, 1);  // the tween after the removed one still advanced once
    EXPECT_EQ(tw->count(), 2);
    tc->paused = true;
    tw->update(1);
    EXPECT_DOUBLE_EQ(c->x, 1);
    EXPECT_DOUBLE_EQ(b->x, 2);
}

TEST(libs_misc_Tweenie, FieldTweenDrivesTheField) {
    Tweenie* tw = new Tweenie(60);
    Target* o = new Target();
    tw->create(o, &Target::y, 0.0, 6, TType::TLinear, 100);
    for (int i = 0; i < 3; i++) tw->update(1);
    EXPECT_NEAR(o->y, 3, 1e-9);
    // The same field through the plain form is recognised as the same value.
    auto* ob = o;
    tw->create_([ob] { return ob->y; }, [ob](rt::Float v) { ob->y = v; }, std::nullopt, 0);
    EXPECT_EQ(tw->count(), 2);
    tw->update(1);
    EXPECT_EQ(tw->count(), 1);
}

}  // namespace
