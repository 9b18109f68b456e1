#include <gtest/gtest.h>

#include "libs/signals/Signal.h"
#include "libs/signals/Signal1.h"
#include "libs/signals/Signal2.h"
#include "rt/Error.h"

namespace {

using libs::signals::Signal;
using libs::signals::Signal1;
using libs::signals::Signal2;

struct Calls : rt::Object {
    rt::Array<rt::String>* lines = new rt::Array<rt::String>();
    rt::Fn<void()> f(rt::String name) {
        auto* self = this;
        return [self, name] { self->lines->push(name); };
    }
    std::string text() const { return rt::join(lines, u" ").toStdString(); }
    void clear() { lines->clear(); }
};

// A listener object whose method is added and removed by (object, method) identity.
struct Hero : rt::Object {
    Calls* calls = nullptr;
    rt::String name;
    void onHit() { calls->lines->push(name + u".onHit"); }
    void onHeal() { calls->lines->push(name + u".onHeal"); }
};

TEST(libs_signals_Signal, HigherPrioritiesFirstAndTiesInOrderOfAddition) {
    Calls* c = new Calls();
    Signal* s = new Signal();
    s->add(c->f(u"a0"));
    s->add(c->f(u"b5"), false, 5);
    s->add(c->f(u"c0"));
    s->add(c->f(u"d1"))->priority(1);
    s->add(c->f(u"e5"), false, 5);
    s->dispatch();
    EXPECT_EQ(c->text(), "b5 e5 d1 a0 c0");
    // Added after a sorted dispatch with priority 0: no re-sort, so it runs last.
    s->add(c->f(u"f0"));
    c->clear();
    s->dispatch();
    EXPECT_EQ(c->text(), "b5 e5 d1 a0 c0 f0");
}

TEST(libs_signals_Signal, CallBudgets) {
    struct Case {
        const char* name;
        void (*add)(Signal*, rt::Fn<void()>);
        int calledBy;       // dispatches that call it, out of 6
        int leavesAfter;    // the dispatch after which it is gone
    };
    Case cases[] = {
        {"always", [](Signal* s, rt::Fn<void()> f) { s->add(f); }, 6, 0},
        {"once", [](Signal* s, rt::Fn<void()> f) { s->add(f, true); }, 1, 2},
        {"repeat 2", [](Signal* s, rt::Fn<void()> f) { s->add(f)->repeat(2); }, 3, 4},
        {"repeat 0", [](Signal* s, rt::Fn<void()> f) { s->add(f)->repeat(0); }, 1, 2},
        {"once then no limit", [](Signal* s, rt::Fn<void()> f) { s->add(f, true)->repeat(); }, 6, 0},
    };
    for (const Case& c : cases) {
        Signal* s = new Signal();
        int calls = 0;
        c.add(s, [&calls] { calls++; });
        int goneAfter = 0;
        for (int i = 1; i <= 6; i++) {
            s->dispatch();
            if (goneAfter == 0 && s->numListeners() == 0) goneAfter = i;
        }
        EXPECT_EQ(calls, c.calledBy) << c.name;
        EXPECT_EQ(goneAfter, c.leavesAfter) << c.name;
    }
}

TEST(libs_signals_Signal, FireOnAddCallsAtOnce) {
    Calls* c = new Calls();
    Signal* s = new Signal();
    s->add(c->f(u"a"), false, 0, true);
    EXPECT_EQ(c->text(), "a");
    // The call made by add does not count against a once listener's budget...
    s->add(c->f(u"b"), true, 0, true);
    s->dispatch();
    EXPECT_EQ(c->text(), "a b a b");
    // ...but fireOnAdd() does.
    Signal* t = new Signal();
    c->clear();
    t->add(c->f(u"x"), true)->fireOnAdd();
    t->dispatch();
    EXPECT_EQ(c->text(), "x");
    EXPECT_EQ(t->numListeners(), 0);
    // A signal made to fire on add calls every listener, even when add says false.
    Signal* always = new Signal(true);
    c->clear();
    always->add(c->f(u"y"), false, 0, false);
    EXPECT_EQ(c->text(), "y");
}

TEST(libs_signals_Signal, ListenersChangedDuringADispatchTakeEffectAtTheNext) {
    Calls* c = new Calls();
    Signal* s = new Signal();
    rt::Fn<void()> victim = c->f(u"victim");
    rt::Fn<void()> added = c->f(u"added");
    bool once = false;
    s->add([s, c, victim, added, &once] {
        c->lines->push(u"first");
        if (once) return;
        once = true;
        s->remove(victim);
        s->add(added);
    });
    s->add(victim);
    s->dispatch();
    EXPECT_EQ(c->text(), "first victim");
    c->clear();
    s->dispatch();
    EXPECT_EQ(c->text(), "first added");
}

TEST(libs_signals_Signal, RemovingFindsTheSameFunctionOnTheSameObject) {
    Calls* c = new Calls();
    Hero* h1 = new Hero();
    h1->calls = c;
    h1->name = u"h1";
    Hero* h2 = new Hero();
    h2->calls = c;
    h2->name = u"h2";
    Signal* s = new Signal();
    s->add(rt::Fn<void()>::bind(h1, &Hero::onHit));
    s->add(rt::Fn<void()>::bind(h1, &Hero::onHit));
    s->add(rt::Fn<void()>::bind(h1, &Hero::onHeal));
    s->add(rt::Fn<void()>::bind(h2, &Hero::onHit));
    rt::Fn<void()> lambda = c->f(u"lambda");
    s->add(lambda);
    s->add(c->f(u"lambda"));  // made again: another function
    // A bind made again from the same method of the same object matches every listener made so.
    s->remove(rt::Fn<void()>::bind(h1, &Hero::onHit));
    s->remove(lambda);
    s->dispatch();
    EXPECT_EQ(c->text(), "h1.onHeal h2.onHit lambda");
    s->remove();
    s->remove(false);
    EXPECT_EQ(s->numListeners(), 3);
    s->remove(true);
    EXPECT_EQ(s->numListeners(), 0);
    EXPECT_FALSE(s->hasListeners());
}

TEST(libs_signals_Signal, MuteCallsNobodyAndSpendsNoBudget) {
    Signal* s = new Signal();
    int calls = 0;
    s->add([&calls] { calls++; }, true);
    s->mute = true;
    s->dispatch();
    s->dispatch();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ((*s->callbacks)[0]->callCount, 0);
    s->mute = false;
    s->dispatch();
    EXPECT_EQ(calls, 1);
}

TEST(libs_signals_Signal, ReentrantDispatchKeepsTheOuterList) {
    Calls* c = new Calls();
    Signal* s = new Signal();
    int depth = 0;
    s->add([s, c, &depth] {
        c->lines->push(u"a");
        if (depth++ == 0) s->dispatch();
    });
    s->add(c->f(u"b"));
    s->dispatch();
    // The inner dispatch calls both, then the outer goes on with its own b.
    EXPECT_EQ(c->text(), "a a b b");
    EXPECT_TRUE(s->toTrigger->isEmpty());
}

TEST(libs_signals_Signal, AListenerErrorLeavesNothingForTheNextDispatch) {
    Calls* c = new Calls();
    Signal* s = new Signal();
    bool fail = true;
    s->add(c->f(u"a"));
    s->add([&fail] {
        if (fail) throw rt::Error(u"boom");
    });
    s->add(c->f(u"c"));
    EXPECT_THROW(s->dispatch(), rt::Error);
    EXPECT_EQ(c->text(), "a");
    EXPECT_TRUE(s->toTrigger->isEmpty());
    fail = false;
    c->clear();
    s->dispatch();
    EXPECT_EQ(c->text(), "a c");
}

TEST(libs_signals_Signal, GuardedFirstCall) {
    Signal* s = new Signal();
    int tries = 0;
    // "Invalid call" on the first call is dropped and the listener stays guarded.
    s->add([&tries] {
        if (++tries < 3) throw rt::Error(u"Invalid call");
    });
    s->dispatch();
    s->dispatch();
    EXPECT_TRUE((*s->callbacks)[0]->guarded);
    s->dispatch();
    EXPECT_EQ(tries, 3);
    EXPECT_FALSE((*s->callbacks)[0]->guarded);
    // Once called directly, "Invalid call" goes through like any error.
    tries = 0;
    EXPECT_THROW(s->dispatch(), rt::Error);
    // Any other error of the first call goes through, and the listener is direct from then on.
    Signal* t = new Signal();
    t->add([] { throw rt::Error(u"other"); });
    EXPECT_THROW(t->dispatch(), rt::Error);
    EXPECT_FALSE((*t->callbacks)[0]->guarded);
}

TEST(libs_signals_Signal, ValuesReachTheListeners) {
    Signal1<rt::Int>* s1 = new Signal1<rt::Int>();
    rt::Array<rt::Int>* got = new rt::Array<rt::Int>();
    s1->add([got](rt::Int v) { got->push(v); }, false, 0, true);  // before any dispatch: no value
    s1->dispatch(7);
    s1->add([got](rt::Int v) { got->push(v * 10); }, false, 0, true);  // the last value
    EXPECT_EQ(got->length(), 3);
    EXPECT_EQ((*got)[0], 0);
    EXPECT_EQ((*got)[1], 7);
    EXPECT_EQ((*got)[2], 70);
    EXPECT_EQ(s1->getNumParams(), 1);
    // Mute belongs to the value-less signal only.
    s1->mute = true;
    s1->dispatch(1);
    EXPECT_EQ(got->length(), 5);

    Signal2<rt::Int, rt::String>* s2 = new Signal2<rt::Int, rt::String>();
    rt::String text;
    s2->add([&text](rt::Int n, rt::String w) { text = rt::String::ofInt(n) + w; });
    s2->dispatch(3, u"x");
    EXPECT_EQ(text, rt::String(u"3x"));
    EXPECT_EQ(s2->getNumParams(), 2);

    Signal1<>* dyn = new Signal1<>();
    rt::Dyn seen;
    dyn->add([&seen](rt::Dyn v) { seen = v; });
    dyn->dispatch(rt::Dyn(2.5));
    EXPECT_EQ(seen.asFloat(), 2.5);
}

TEST(libs_signals_Signal, CallsWithTheWrongNumberOfValuesAreRefused) {
    struct Case {
        const char* name;
        void (*call)();
        rt::String message;
    };
    Case cases[] = {
        {"Signal, 1", [] { (new Signal())->dispatchCallback1([] {}); }, u"Use Signal 1"},
        {"Signal, 2", [] { (new Signal())->dispatchCallback2([] {}); }, u"Use Signal 2"},
        {"Signal1, 3", [] { (new Signal1<rt::Int>())->dispatchCallback3([](rt::Int) {}); }, u"Use Signal 3"},
        {"Signal2, 3", [] { (new Signal2<rt::Int, rt::Int>())->dispatchCallback3([](rt::Int, rt::Int) {}); },
         u"Use Signal 3"},
        {"base", [] { (new libs::signals::BaseSignal<rt::Fn<void()>>())->dispatchCallback([] {}); },
         u"implement in override"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), c.message) << c.name;
        }
    }
}

}  // namespace
