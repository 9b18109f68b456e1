#include "libs/Process.h"

#include <gc/gc.h>
#include <gtest/gtest.h>

#include "g2d/Layers.h"
#include "gcore/Timer.h"
#include "libs/Cooldown.h"
#include "libs/Delayer.h"
#include "libs/misc/Tweenie.h"
#include "rt/Error.h"

namespace {

using libs::Process;

// Every hook of a process writes "<label>.<hook>" to a shared journal.
struct Journal : rt::Object {
    rt::Array<rt::String>* lines = new rt::Array<rt::String>();
    void add(rt::String s) { lines->push(s); }
    std::string text() const { return rt::join(lines, u" ").toStdString(); }
    void clear() { lines->clear(); }
};

class Probe : public Process {
public:
    static Probe* create(Process* parent, rt::String label, Journal* journal) {
        return (new Probe())->construct(parent, label, journal);
    }
    void update() override {
        journal->add(label + u".update");
        if (onUpdateHook) onUpdateHook();
    }
    void postUpdate() override {
        journal->add(label + u".post");
        if (onPostHook) onPostHook();
    }
    void onResize() override { journal->add(label + u".resize"); }
    void onDispose() override { journal->add(label + u".dispose"); }

    rt::Fn<void()> onUpdateHook;
    rt::Fn<void()> onPostHook;
    rt::String label;
    Journal* journal = nullptr;

protected:
    Probe* construct(Process* parent, rt::String label, Journal* journal) {
        this->label = label;
        this->journal = journal;
        Process::construct(parent);
        return this;
    }
};

// In static data, which the collector scans (a test fixture lives in malloc memory).
Journal* j = nullptr;

// The forest is global: every test starts and ends with it empty.
class libs_Process : public testing::Test {
protected:
    void SetUp() override {
        gcore::Timer::wantedFPS = 60;
        clearForest();
        j = new Journal();
    }
    void TearDown() override {
        clearForest();
        gcore::Timer::wantedFPS = 60;
    }
    static void clearForest() {
        while (!Process::ROOTS->isEmpty()) (*Process::ROOTS)[0]->disposeImmediately();
    }
};

TEST_F(libs_Process, PassesRunUpdateThenPostUpdateInTreeOrder) {
    Probe* a = Probe::create(nullptr, u"a", j);
    Probe* b = Probe::create(a, u"b", j);
    Probe::create(b, u"d", j);
    Probe::create(a, u"c", j);
    Probe::create(nullptr, u"e", j);
    Process::updateAll(1);
    EXPECT_EQ(j->text(), "a.update b.update d.update c.update e.update a.post b.post d.post c.post e.post");
}

TEST_F(libs_Process, SpeedFactorsMultiplyDownTheTree) {
    Process* parent = Process::create();
    Process* child = Process::create(parent);
    parent->speedMod = 0.5;
    child->speedMod = 0.5;
    Process::updateAll(2);
    EXPECT_DOUBLE_EQ(parent->tmod, 1);
    EXPECT_DOUBLE_EQ(child->tmod, 0.5);
    Process::updateAll(2);
    EXPECT_DOUBLE_EQ(child->ftime, 1);
    EXPECT_DOUBLE_EQ(child->delayer->now, 1);
}

TEST_F(libs_Process, ZeroSpeedFreezesTimersButStillUpdates) {
    Probe* p = Probe::create(nullptr, u"p", j);
    p->speedMod = 0;
    bool ran = false;
    p->delayer->addF(rt::String(), [&ran] { ran = true; }, 1);
    p->cd->setF(libs::Cooldown::key(u"lock"), 1);
    for (int i = 0; i < 5; i++) Process::updateAll(1);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(p->cd->has(libs::Cooldown::key(u"lock")));
    EXPECT_DOUBLE_EQ(p->ftime, 0);
    EXPECT_EQ(j->lines->length(), 10);  // update and post-update every frame
}

TEST_F(libs_Process, PausedSubtreeIsSkippedWithFrozenTimersButResized) {
    Probe* p = Probe::create(nullptr, u"p", j);
    Probe::create(p, u"c", j);
    int calls = 0;
    p->delayer->addF(rt::String(), [&calls] { calls++; }, 0);
    p->pause();
    Process::updateAll(1);
    Process::updateAll(1);
    EXPECT_EQ(calls, 0);
    EXPECT_DOUBLE_EQ(p->delayer->now, 0);
    EXPECT_EQ(j->text(), "");
    Process::resizeAll();
    EXPECT_EQ(j->text(), "p.resize c.resize");
    p->resume();
    j->clear();
    Process::updateAll(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(j->text(), "p.update c.update p.post c.post");
}

TEST_F(libs_Process, SelfDestroyInUpdateRunsCallbackSkipsRestAndDisposesSameFrame) {
    Probe* p = Probe::create(nullptr, u"p", j);
    Probe::create(p, u"c", j);
    int cbCalls = 0;
    p->onUpdateCb = [&cbCalls] { cbCalls++; };
    p->onUpdateHook = [p] { p->destroy(); };
    Process::updateAll(1);
    EXPECT_EQ(cbCalls, 1);
    EXPECT_EQ(j->text(), "p.update c.dispose p.dispose");
    EXPECT_TRUE(p->isDisposed());
    EXPECT_TRUE(p->destroyed);
    EXPECT_TRUE(Process::ROOTS->isEmpty());
}

TEST_F(libs_Process, DestroyedByOwnTimerCallbackSkipsItsUpdate) {
    // Each timer service in turn destroys its process; the process never gets its update.
    struct Case {
        const char* name;
        void (*arm)(Process*);
    };
    Case cases[] = {
        {"delayer", [](Process* p) { p->delayer->addF(rt::String(), [p] { p->destroy(); }, 0); }},
        {"cooldown", [](Process* p) { p->cd->setF(libs::Cooldown::key(u"delay"), 0.5, [p] { p->destroy(); }); }},
        {"tween", [](Process* p) {
             p->tw->create_([] { return 0.0; }, [](rt::Float) {}, std::nullopt, 1, std::nullopt, 10)
                 ->end([p] { p->destroy(); });
         }},
        {"immediate disposal", [](Process* p) { p->delayer->addF(rt::String(), [p] { p->disposeImmediately(); }, 0); }},
    };
    for (const Case& c : cases) {
        j->clear();
        Probe* p = Probe::create(nullptr, u"p", j);
        c.arm(p);
        Process::updateAll(1);
        EXPECT_EQ(j->text(), "p.dispose") << c.name;
        EXPECT_TRUE(p->isDisposed()) << c.name;
    }
}

TEST_F(libs_Process, DisposalGoesDeepestFirstAndLeavesNothingBehind) {
    g2d::Layers* scene = new g2d::Layers();
    Probe* p = Probe::create(nullptr, u"p", j);
    p->createRoot(scene);
    Probe* c1 = Probe::create(p, u"c1", j);
    Probe::create(c1, u"g", j);
    Probe::create(p, u"c2", j);
    rt::Array<rt::String>* order = new rt::Array<rt::String>();
    p->onDisposeCb = [order] { order->push(u"cb"); };
    p->destroy();
    Process::updateAll(1);
    EXPECT_EQ(j->text(), "g.dispose c1.dispose c2.dispose p.dispose");
    EXPECT_EQ(order->length(), 1);
    EXPECT_EQ(scene->numChildren(), 0);
    EXPECT_EQ(p->parent, nullptr);
    EXPECT_EQ(p->children, nullptr);
    EXPECT_EQ(p->delayer, nullptr);
    EXPECT_EQ(p->cd, nullptr);
    EXPECT_EQ(p->tw, nullptr);
    EXPECT_EQ(p->root, nullptr);
    EXPECT_TRUE(c1->isDisposed());
    // Disposing again is harmless.
    p->disposeImmediately();
    EXPECT_EQ(j->lines->length(), 4);
}

TEST_F(libs_Process, ProcessesAddedDuringThePassAreUpdatedInIt) {
    Probe* p = Probe::create(nullptr, u"p", j);
    Journal* jj = j;
    p->onUpdateHook = [p, jj] {
        if (p->ftime == 1) {
            Probe::create(p, u"child", jj);
            Probe::create(nullptr, u"root", jj);
        }
    };
    Process::updateAll(1);
    EXPECT_EQ(j->text(), "p.update child.update root.update p.post child.post root.post");
}

TEST_F(libs_Process, ToStringIsNameAndUniqueId) {
    Process::UNIQ_ID = 0;
    Process* first = Process::create();
    Process* second = Process::create();
    EXPECT_EQ(first->toString(), rt::String(u"process:0"));
    EXPECT_EQ(second->toString(), rt::String(u"process:1"));
}

TEST_F(libs_Process, ChildProcessRunsItsCallbacksWithItself) {
    Process* p = Process::create();
    Process* seenUpdate = nullptr;
    Process* seenDispose = nullptr;
    int updates = 0;
    Process* c = p->createChildProcess([&](Process* x) { seenUpdate = x, updates++; },
                                       [&](Process* x) { seenDispose = x; }, true);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(seenUpdate, c);
    EXPECT_EQ(c->name, rt::String(u"childProcess"));
    EXPECT_DOUBLE_EQ(c->ftime, 1);
    Process::updateAll(1);
    EXPECT_EQ(updates, 2);
    c->destroy();
    Process::updateAll(1);
    EXPECT_EQ(seenDispose, c);
    // Without callbacks the child keeps the empty defaults.
    Process* quiet = p->createChildProcess(nullptr, nullptr, true);
    quiet->disposeImmediately();
    EXPECT_TRUE(quiet->isDisposed());
}

TEST_F(libs_Process, DisplayRootGoesUnderContextOrParentRootOrFails) {
    g2d::Layers* scene = new g2d::Layers();
    Process* parent = Process::create();
    parent->createRoot(scene);
    EXPECT_EQ(parent->root->parent, scene);
    Process* child = Process::create(parent);
    child->createRoot();
    EXPECT_EQ(child->root->parent, parent->root);
    Process* layered = Process::create();
    layered->createRootInLayers(scene, 3);
    EXPECT_EQ(scene->getChildLayer(layered->root), 3);

    Process* orphan = Process::create();
    Process* rootless = Process::create(Process::create());
    struct Case {
        Process* p;
        void (*call)(Process*);
        rt::String suffix;
    };
    Case cases[] = {
        {parent, [](Process* p) { p->createRoot(new g2d::Layers()); }, u": root already created!"},
        {orphan, [](Process* p) { p->createRoot(); }, u": context required"},
        {rootless, [](Process* p) { p->createRoot(); }, u": context required"},
        {layered, [](Process* p) { p->createRootInLayers(new g2d::Layers(), 0); }, u": root already exists"},
    };
    for (const Case& c : cases) {
        g2d::Layers* before = c.p->root;
        try {
            c.call(c.p);
            ADD_FAILURE() << c.suffix.toStdString();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), c.p->toString() + c.suffix);
        }
        EXPECT_EQ(c.p->root, before);
    }
}

TEST_F(libs_Process, AddChildMovesAProcessBetweenParentsAndRoots) {
    Process* a = Process::create();
    Process* b = Process::create();
    Process* c = Process::create(a);
    b->addChild(a);
    EXPECT_EQ(Process::ROOTS->length(), 1);
    EXPECT_EQ((*Process::ROOTS)[0], b);
    b->addChild(c);
    EXPECT_TRUE(a->children->isEmpty());
    EXPECT_EQ(c->parent, b);
    EXPECT_EQ(b->children->length(), 2);
}

TEST_F(libs_Process, TimersRunAtTheWantedFrameRateOfTheirCreation) {
    gcore::Timer::wantedFPS = 30;
    Process* p = Process::create();
    EXPECT_DOUBLE_EQ(p->delayer->fps, 30);
    EXPECT_DOUBLE_EQ(p->cd->baseFps, 30);
    EXPECT_DOUBLE_EQ(p->tw->baseFps, 30);
    EXPECT_DOUBLE_EQ(p->secToFrames(2), 60);
    EXPECT_DOUBLE_EQ(p->framesToSec(15), 0.5);
    EXPECT_DOUBLE_EQ(p->getDefaultFrameRate(), 30);
}

// A subclass whose hooks are set before the base constructor runs, and whose init override the
// base constructor reaches: the construction pattern every later class follows.
class Early : public Process {
public:
    static Early* create(rt::Fn<void()> hook) { return (new Early())->construct(hook); }
    void init() override {
        Process::init();
        seenLimit = limit;  // the declared initial value is already there
        name = u"early";
    }
    rt::Int limit = 7;
    rt::Int seenLimit = 0;

protected:
    Early* construct(rt::Fn<void()> hook) {
        onUpdateCb = hook;
        Process::construct(nullptr);
        return this;
    }
};

TEST_F(libs_Process, ConstructionReachesOverridesAndKeepsHooksSetBeforeTheBase) {
    int calls = 0;
    Early* e = Early::create([&calls] { calls++; });
    EXPECT_EQ(e->seenLimit, 7);
    EXPECT_EQ(e->name, rt::String(u"early"));
    Process::updateAll(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(static_cast<bool>(e->onDisposeCb));
}

TEST_F(libs_Process, UpdatePassAllocatesNothing) {
    rt::Float* values = static_cast<rt::Float*>(rt::gcAllocAtomic(sizeof(rt::Float) * 100));
    for (int i = 0; i < 100; i++) {
        Process* p = Process::create(i % 10 == 0 ? nullptr : (*Process::ROOTS)[Process::ROOTS->length() - 1]);
        p->delayer->addS(u"later", [] {}, 1000);
        p->cd->setS(libs::Cooldown::withInstance(libs::Cooldown::key(u"fx"), i), 1000);
        rt::Float* v = values + i;
        p->tw->create_([v] { return *v; }, [v](rt::Float x) { *v = x; }, 0.0, 1, libs::misc::TType::TLoop, 500)
            ->plays = -1;
    }
    for (int i = 0; i < 10; i++) Process::updateAll(1);
    std::size_t before = GC_get_total_bytes();
    for (int i = 0; i < 100; i++) Process::updateAll(1);
    EXPECT_EQ(GC_get_total_bytes() - before, 0u);
}

}  // namespace
