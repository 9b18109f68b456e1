#include "libs/gfx/Emitter.h"

#include <gtest/gtest.h>

#include <string>

#include "libs/Delayer.h"

using libs::gfx::Emitter;

namespace {

// An emitter that writes what its handlers do into a trace: "A" activate, "D" deactivate,
// "U" update, "X" dispose.
class Traced : public Emitter {
public:
    static Traced* create(rt::Float fps = 60) { return (new Traced())->construct(fps); }
    std::string trace;
    int updates = 0;

protected:
    Traced* construct(rt::Float fps) {
        // Handlers set before the base's construction are kept.
        onActivate = [this] { trace += "A"; };
        onDeactivate = [this] { trace += "D"; };
        onUpdate = [this] {
            trace += "U";
            updates++;
        };
        onDispose = [this] { trace += "X"; };
        Emitter::construct(u"traced", fps);
        return this;
    }
};

// The numbers of the updates (counted from 1) in which onUpdate ran, among n updates of dt.
std::string updateFrames(Emitter* e, int n, rt::Float dt = 1) {
    std::string out;
    int calls = 0;
    e->onUpdate = [&] { calls++; };
    for (int i = 1; i <= n; i++) {
        int before = calls;
        e->update(dt);
        if (calls != before) out += (out.empty() ? "" : " ") + std::to_string(i);
    }
    return out;
}

}  // namespace

TEST(libs_gfx_Emitter, ANewEmitterIsActiveAndPermanent) {
    Traced* e = Traced::create();
    EXPECT_EQ(e->trace, "A") << "activated once while constructed";
    EXPECT_TRUE(e->active);
    EXPECT_TRUE(e->permanent);
    EXPECT_EQ(e->id, rt::String(u"traced"));
    EXPECT_EQ(e->cd->baseFps, 60);
    EXPECT_EQ(e->delayer->fps, 60);
    Emitter* plain = Emitter::create(u"plain", 30);
    plain->update(1);  // the default handlers do nothing
    plain->dispose();
    EXPECT_TRUE(plain->destroyed);
}

TEST(libs_gfx_Emitter, TheTickPeriodIsRoundedUpToWholeUpdates) {
    struct Case {
        rt::Float tickS, dt;
        int n;
        const char* frames;
    };
    const Case cases[] = {
        {0.5, 1, 70, "1 31 61"},
        {0, 1, 3, "1 2 3"},
        {-1, 1, 2, "1 2"},
        {0.1, 4, 6, "1 3 5"},  // 6 frames: two updates of 4 use them up
        {0.05, 1.5, 8, "1 3 5 7"},
    };
    for (const Case& c : cases) {
        Emitter* e = Emitter::create(u"tick", 60);
        e->tickS = c.tickS;
        EXPECT_EQ(updateFrames(e, c.n, c.dt), c.frames) << c.tickS << " " << c.dt;
        EXPECT_EQ(e->dt, c.dt);
    }
}

TEST(libs_gfx_Emitter, ADurationEndsTheEmitterOnlyWhileActive) {
    Traced* e = Traced::create();
    bool visible = true;
    e->activeCond = [&] { return visible; };
    e->setDurationS(2);
    EXPECT_FALSE(e->permanent);
    for (int i = 0; i < 60; i++) e->update(1);
    visible = false;
    for (int i = 0; i < 500; i++) e->update(1);
    EXPECT_FALSE(e->destroyed) << "no time passes while inactive";
    visible = true;
    for (int i = 0; i < 59; i++) e->update(1);
    EXPECT_FALSE(e->destroyed);
    e->update(1);
    EXPECT_TRUE(e->destroyed) << "in the 120th active update";
    EXPECT_EQ(e->updates, 120);
    EXPECT_EQ(e->trace.substr(e->trace.size() - 2), "UX") << "after that update's handler";
    EXPECT_EQ(e->cd, nullptr);
    EXPECT_FALSE(e->activeCond);
    e->update(1);
    EXPECT_EQ(e->updates, 120) << "nothing after dispose";
}

TEST(libs_gfx_Emitter, AZeroDurationEndsTheEmitterAtItsNextActiveUpdate) {
    Traced* e = Traced::create();
    e->setDurationS(0);
    EXPECT_FALSE(e->destroyed);
    e->update(1);
    EXPECT_EQ(e->trace, "AUX");
    // A duration set again before it ran out only replaces what is left.
    Traced* f = Traced::create();
    f->setDurationS(1);
    for (int i = 0; i < 50; i++) f->update(1);
    f->setDurationS(0.5);
    for (int i = 0; i < 29; i++) f->update(1);
    EXPECT_FALSE(f->destroyed);
    f->update(1);
    EXPECT_TRUE(f->destroyed);
}

TEST(libs_gfx_Emitter, TheConditionSwitchesTheEmitterOnlyWhenItChanges) {
    Traced* e = Traced::create();
    bool on = true;
    e->activeCond = [&] { return on; };
    e->update(1);
    on = false;
    e->update(1);
    e->update(1);
    on = true;
    e->update(1);
    EXPECT_EQ(e->trace, "AUDAU");
    EXPECT_FALSE(e->set_active(false));
    EXPECT_EQ(e->trace, "AUDAUD");
    EXPECT_FALSE(e->set_active(false));
    EXPECT_EQ(e->trace, "AUDAUD") << "no handler without a change";
}

TEST(libs_gfx_Emitter, DelayedCallsWaitWhileTheEmitterIsInactive) {
    Emitter* e = Emitter::create(u"drips", 60);
    bool on = true;
    e->activeCond = [&] { return on; };
    int drips = 0;
    e->delayer->addF(u"drip", [&] { drips++; }, 2);
    e->update(1);
    on = false;
    for (int i = 0; i < 10; i++) e->update(1);
    EXPECT_EQ(drips, 0);
    on = true;
    e->update(1);
    EXPECT_EQ(drips, 0);
    e->update(1);
    EXPECT_EQ(drips, 1) << "due after two active frames";
}

TEST(libs_gfx_Emitter, DisposeIsFinal) {
    Traced* e = Traced::create();
    int delayed = 0;
    e->delayer->addF(u"later", [&] { delayed++; }, 2);
    bool on = true;
    e->activeCond = [&] { return on; };
    e->dispose();
    e->dispose();
    EXPECT_EQ(e->trace, "AX") << "onDispose once";
    on = false;
    e->update(1);
    EXPECT_TRUE(e->set_active(false)) << "a destroyed emitter is not switched";
    EXPECT_TRUE(e->active);
    e->setDurationS(3);
    EXPECT_TRUE(e->permanent) << "no duration for a destroyed emitter";
    for (int i = 0; i < 5; i++) e->update(1);
    EXPECT_EQ(delayed, 0) << "pending calls are dropped";
    EXPECT_EQ(e->trace, "AX");

    // A handler that disposes of its own emitter during an update.
    Emitter* self = Emitter::create(u"self", 60);
    self->setDurationS(10);
    self->onUpdate = [self] { self->dispose(); };
    self->update(1);
    EXPECT_TRUE(self->destroyed);
}

TEST(libs_gfx_Emitter, TheAreaHasInclusiveEdges) {
    Emitter* e = Emitter::create(u"area", 60);
    e->setPosition(10, 20, 5);
    EXPECT_EQ(e->wid, 5);
    EXPECT_EQ(e->hei, 5);
    EXPECT_EQ(e->get_right(), 14);
    EXPECT_EQ(e->get_bottom(), 24);
    EXPECT_EQ(e->get_left(), 10);
    EXPECT_EQ(e->get_top(), 20);
    e->setPosition(0, 0, 8, 3);
    EXPECT_EQ(e->get_right(), 7);
    EXPECT_EQ(e->get_bottom(), 2);
    e->setPosition(1, 1, std::nullopt, 6);
    EXPECT_EQ(e->wid, 8);
    EXPECT_EQ(e->hei, 6);
    e->setSize(2, 3);
    EXPECT_EQ(e->get_right(), 2);
    EXPECT_EQ(e->get_bottom(), 3);
}
