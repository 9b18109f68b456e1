#include "g3d/Engine.h"

#include <gc/gc.h>
#include <gtest/gtest.h>

#include <cmath>

#include "g3d/Buffer.h"
#include "g3d/Indexes.h"
#include "g3d/RecordingDriver.h"
#include "g3d/impl/MemoryManager.h"
#include "g3d/mat/Texture.h"
#include "gcore/Timer.h"
#include "gcore/Window.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "support/Errors.h"

namespace {

using g3d::BufferFlag;
using g3d::test::EngineFixture;
using g3d::test::ib;
using vvtest::errorMessage;

g3d::mat::Texture* target(rt::Int w = 16, rt::Int h = 16) {
    return new g3d::mat::Texture(w, h, {g3d::mat::TextureFlags::Target});
}

}  // namespace

TEST(g3d_Engine, ResizeKeepsAtLeast32Pixels) {
    struct Case {
        rt::Int w, h, ew, eh;
    };
    for (Case c : {Case{10, 5000, 32, 5000}, Case{0, -4, 32, 32}, Case{640, 480, 640, 480}, Case{32, 31, 32, 32}}) {
        EngineFixture f;
        f.engine->resize(c.w, c.h);
        EXPECT_EQ(f.engine->width, c.ew) << c.w;
        EXPECT_EQ(f.engine->height, c.eh) << c.h;
        EXPECT_EQ(f.driver->joined(), u"resize(" + rt::String::ofInt(c.ew) + u", " + rt::String::ofInt(c.eh) + u")");
    }
}

TEST(g3d_Engine, CreationMakesMemoryAndBecomesReady) {
    gcore::Window::inst = gcore::Window::detached(800, 600);
    auto* driver = new g3d::test::RecordingDriver();
    auto* engine = new g3d::Engine(driver, false);
    rt::Int ready = 0;
    engine->onReady = [&] { ready++; };
    EXPECT_EQ(engine->mem, nullptr);
    EXPECT_FALSE(engine->ready);
    EXPECT_FALSE(engine->fullScreen);  // the desktop program runs windowed
    engine->init();
    ASSERT_NE(engine->mem, nullptr);
    EXPECT_TRUE(engine->ready);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(engine->hardware);  // the driver's answer replaces the constructor's
    EXPECT_EQ(engine->width, 800);
    EXPECT_EQ(engine->height, 600);
    EXPECT_EQ(g3d::Engine::CURRENT, engine);
    EXPECT_NE(engine->mem->triIndexes, nullptr);
    EXPECT_NE(engine->mem->quadIndexes, nullptr);
    EXPECT_EQ(driver->joined(), u"init; resize(800, 600)");
}

TEST(g3d_Engine, WindowResizeFollowsTheWindowUnlessDisabledOrDisposed) {
    EngineFixture f;
    rt::Int resized = 0;
    f.engine->onResized = [&] { resized++; };
    gcore::Window* w = gcore::Window::inst;

    w->windowWidth = 1024;
    w->windowHeight = 768;
    w->onResize();
    EXPECT_EQ(f.engine->width, 1024);
    EXPECT_EQ(f.engine->height, 768);
    EXPECT_EQ(resized, 1);
    w->onResize();  // same size: no driver resize, but the hook still runs
    EXPECT_EQ(resized, 2);
    EXPECT_EQ(f.driver->callsStartingWith(u"resize")->length(), 1);

    f.driver->disposed = true;
    w->windowWidth = 500;
    w->onResize();
    EXPECT_EQ(f.engine->width, 1024);
    EXPECT_EQ(resized, 2);

    f.driver->disposed = false;
    f.engine->autoResize = false;
    w->onResize();
    EXPECT_EQ(f.engine->width, 1024);
    EXPECT_EQ(resized, 2);
}

TEST(g3d_Engine, BeginResetsCountersAndClearsToTheBackground) {
    EngineFixture f;
    f.engine->backgroundColor = 0xFF336699;
    gcore::Timer::frameCount = 42;
    f.engine->drawCalls = f.engine->drawTriangles = f.engine->shaderSwitches = 7;
    ASSERT_TRUE(f.engine->begin());
    EXPECT_EQ(f.engine->drawCalls, 0);
    EXPECT_EQ(f.engine->drawTriangles, 0);
    EXPECT_EQ(f.engine->shaderSwitches, 0);
    EXPECT_EQ(f.driver->frame, 42);
    auto* clears = f.driver->callsStartingWith(u"clear");
    ASSERT_EQ(clears->length(), 1);
    EXPECT_EQ((*clears)[0], u"clear(0.2 0.4 0.6 1, 1, 0)");

    f.engine->backgroundColor = std::nullopt;
    f.driver->calls->clear();
    f.engine->begin();
    EXPECT_EQ(f.driver->callsStartingWith(u"clear")->length(), 0);
}

TEST(g3d_Engine, BeginRefusedWhileDisposedKeepsLastFrameCounters) {
    EngineFixture f;
    f.engine->drawCalls = 3;
    f.engine->drawTriangles = 9;
    f.driver->disposed = true;
    EXPECT_FALSE(f.engine->begin());
    EXPECT_EQ(f.engine->drawCalls, 3);
    EXPECT_EQ(f.engine->drawTriangles, 9);
    EXPECT_EQ(f.driver->calls->length(), 0);

    struct App {
        rt::Int frames = 0;
        void render(g3d::Engine*) { frames++; }
    } app;
    EXPECT_FALSE(f.engine->render(&app));
    EXPECT_EQ(app.frames, 0);
}

TEST(g3d_Engine, ABaseDriverRefusesFrames) {
    auto* engine = new g3d::Engine(new g3d::impl::Driver());
    EXPECT_FALSE(engine->begin());
}

TEST(g3d_Engine, RenderWrapsTheApplicationBetweenBeginAndEnd) {
    EngineFixture f;
    struct App {
        g3d::test::RecordingDriver* driver;
        void render(g3d::Engine* e) {
            driver->calls->push(u"app");
            e->clear(0xFF000000);
        }
    } app{f.driver};
    gcore::Timer::frameCount = 5;
    EXPECT_TRUE(f.engine->render(&app));
    EXPECT_EQ(f.driver->joined(), u"begin(5); app; clear(0 0 0 1, -, -); end");
}

TEST(g3d_Engine, FrameRateIsSmoothed) {
    rt::Clock::setManual(100);
    EngineFixture f;
    struct App {
        void render(g3d::Engine*) {}
    } app;
    rt::Clock::advance(1.0 / 60);
    f.engine->render(&app);
    EXPECT_NEAR(f.engine->realFps, 60, 1e-9);
    rt::Clock::advance(1);  // a stall counts at most as half the rate
    f.engine->render(&app);
    EXPECT_NEAR(f.engine->realFps, 51, 1e-9);
    f.engine->render(&app);  // no time passed: unchanged
    EXPECT_NEAR(f.engine->realFps, 51, 1e-9);
    rt::Clock::setReal();
}

TEST(g3d_Engine, ClearTurnsArgbIntoAColourVector) {
    struct Case {
        rt::Int argb;
        double r, g, b, a;
    };
    EngineFixture f;
    for (Case c : {Case{static_cast<rt::Int>(0x80FF0000), 1, 0, 0, 128 / 255.0},
                   Case{static_cast<rt::Int>(0xFF00FF00), 0, 1, 0, 1}, Case{0x000000FF, 0, 0, 1, 0},
                   Case{0x7F102030, 16 / 255.0, 32 / 255.0, 48 / 255.0, 127 / 255.0}}) {
        f.engine->clear(c.argb);
        const g3d::Vector& v = f.driver->lastClearColor;
        EXPECT_DOUBLE_EQ(v.x, c.r) << std::hex << c.argb;
        EXPECT_DOUBLE_EQ(v.y, c.g) << std::hex << c.argb;
        EXPECT_DOUBLE_EQ(v.z, c.b) << std::hex << c.argb;
        EXPECT_DOUBLE_EQ(v.w, c.a) << std::hex << c.argb;
    }
    f.driver->calls->clear();
    f.engine->clear(std::nullopt, 1.0, 3);
    EXPECT_EQ(f.driver->joined(), u"clear(-, 1, 3)");
}

TEST(g3d_Engine, TargetsReachTheDriverOnlyWhenSomethingIsDrawn) {
    EngineFixture f;
    auto* a = target();
    auto* b = target();
    a->setName(u"A");
    b->setName(u"B");
    f.driver->calls->clear();

    // A push and pop with nothing drawn costs no driver call.
    f.engine->pushTarget(a);
    f.engine->popTarget();
    EXPECT_FALSE(f.engine->needFlushTarget);
    f.engine->clear(0);
    EXPECT_EQ(f.driver->callsStartingWith(u"setRenderTarget")->length(), 0);

    // Only the target on top when drawing is applied.
    f.driver->calls->clear();
    f.engine->pushTarget(a);
    f.engine->pushTarget(b, 2, 1);
    EXPECT_EQ(f.engine->getCurrentTarget(), b);
    f.engine->popTarget();
    f.engine->setRenderZone();
    f.engine->popTarget();
    f.engine->clear(0);
    EXPECT_EQ(f.driver->joined(),
              u"setRenderTarget(A(16x16), 0, 0); setRenderZone(0, 0, -1, -1); "
              u"setRenderTarget(screen, 0, 0); clear(0 0 0 0, -, -)");
    EXPECT_EQ(f.engine->getCurrentTarget(), nullptr);
}

TEST(g3d_Engine, PushingTheAppliedTargetAgainNeedsNoFlush) {
    EngineFixture f;
    auto* a = target();
    f.engine->pushTarget(a);
    EXPECT_TRUE(f.engine->needFlushTarget);
    f.engine->clear(0);
    EXPECT_FALSE(f.engine->needFlushTarget);
    f.engine->pushTarget(a);
    EXPECT_FALSE(f.engine->needFlushTarget);
    f.engine->pushTarget(a, 1);  // another layer of the same texture
    EXPECT_TRUE(f.engine->needFlushTarget);
    f.engine->popTarget();
    EXPECT_FALSE(f.engine->needFlushTarget);
}

TEST(g3d_Engine, ATargetLeftBoundIsReleasedAtTheNextFrame) {
    EngineFixture f;
    f.engine->pushTarget(target());
    f.engine->clear(0);
    f.driver->calls->clear();
    f.engine->begin();  // the stack is emptied, the texture is still bound in the driver
    EXPECT_TRUE(f.engine->needFlushTarget);
    f.engine->clear(0);
    EXPECT_EQ(f.driver->callsStartingWith(u"setRenderTarget")->length(), 1);
    EXPECT_EQ((*f.driver->callsStartingWith(u"setRenderTarget"))[0], u"setRenderTarget(screen, 0, 0)");
}

TEST(g3d_Engine, PopWithoutPushFails) {
    EngineFixture f;
    EXPECT_EQ(errorMessage([&] { f.engine->popTarget(); }), u"popTarget() with no matching pushTarget()");
    f.engine->pushTarget(target());
    f.engine->popTarget();
    EXPECT_EQ(errorMessage([&] { f.engine->popTarget(); }), u"popTarget() with no matching pushTarget()");
}

TEST(g3d_Engine, PushTargetsBindsAtOnceAndPopRestores) {
    EngineFixture f;
    auto* a = target();
    a->setName(u"A");
    f.engine->pushTarget(a);
    auto* mrt = rt::Array<g3d::mat::Texture*>::of({target(), target(), target()});
    f.engine->clear(0);
    f.driver->calls->clear();
    f.engine->pushTargets(mrt);
    EXPECT_FALSE(f.engine->needFlushTarget);
    EXPECT_EQ(f.driver->joined(), u"setRenderTargets(3)");
    f.engine->popTarget();
    f.engine->clear(0);
    EXPECT_EQ(f.driver->joined(), u"setRenderTargets(3); setRenderTarget(A(16x16), 0, 0); clear(0 0 0 0, -, -)");
}

TEST(g3d_Engine, ShaderSwitchesCountOnlyRealChanges) {
    EngineFixture f;
    auto* s1 = new gsl::RuntimeShader();
    auto* s2 = new gsl::RuntimeShader();
    s2->id = 1;
    f.engine->pushTarget(target());
    EXPECT_TRUE(f.engine->selectShader(s1));
    EXPECT_FALSE(f.engine->needFlushTarget);  // selecting a program applies the target first
    EXPECT_FALSE(f.engine->selectShader(s1));
    EXPECT_TRUE(f.engine->selectShader(s2));
    EXPECT_EQ(f.engine->shaderSwitches, 2);
}

TEST(g3d_Engine, RenderBufferDrawsEachPieceFromItsOwnPosition) {
    EngineFixture f;
    // 65,632 quad vertices: pieces of 65,532 and 100, each at position 0 of its own buffer.
    auto* b = new g3d::Buffer(65632, 8, {BufferFlag::Quads, BufferFlag::Managed});
    ASSERT_NE(b->next, nullptr);
    ASSERT_EQ(b->vertices, 65532);
    ASSERT_EQ(b->next->vertices, 100);
    ASSERT_NE(b->buffer, b->next->buffer);
    rt::String q = ib(f.mem()->quadIndexes);

    struct Case {
        rt::Int startTri, drawTri;
        rt::String draws;
        rt::Int calls, triangles;
    };
    for (const Case& c : {
             Case{32766, -1, u"draw(" + q + u", 0, 50)", 1, 50},  // the first piece skipped whole
             Case{0, -1, u"draw(" + q + u", 0, 32766); draw(" + q + u", 0, 50)", 2, 32816},
             Case{32760, 10, u"draw(" + q + u", 98280, 6); draw(" + q + u", 0, 4)", 2, 10},
             Case{10, 32756, u"draw(" + q + u", 30, 32756)", 1, 32756},  // stops when the count is used up
             Case{0, 0, u"", 0, 0},
             Case{40000, -1, u"", 0, 0},
         }) {
        f.engine->begin();
        f.driver->calls->clear();
        f.engine->renderBuffer(b, f.mem()->quadIndexes, 2, c.startTri, c.drawTri);
        auto* draws = f.driver->callsStartingWith(u"draw");
        EXPECT_EQ(rt::join(draws, u"; "), c.draws) << c.startTri << " " << c.drawTri;
        EXPECT_EQ(f.engine->drawCalls, c.calls) << c.startTri;
        EXPECT_EQ(f.engine->drawTriangles, c.triangles) << c.startTri;
    }
}

TEST(g3d_Engine, RenderBufferSkipsWhatHasNoGpuStorage) {
    EngineFixture f;
    auto* b = new g3d::Buffer(6, 4, {BufferFlag::Triangles, BufferFlag::Managed});
    auto* disposed = new g3d::Buffer(6, 4, {BufferFlag::Triangles, BufferFlag::Managed});
    disposed->dispose();
    EXPECT_FALSE(f.engine->selectBuffer(disposed));
    f.engine->renderBuffer(disposed, f.mem()->triIndexes, 3);
    auto* deadIndexes = new g3d::Indexes(3);
    deadIndexes->dispose();
    f.engine->renderBuffer(b, deadIndexes, 3);
    EXPECT_EQ(f.driver->callsStartingWith(u"draw")->length(), 0);
    EXPECT_EQ(f.engine->drawCalls, 0);

    f.engine->renderBuffer(b, f.mem()->triIndexes, 3);
    // The second buffer shares the managed buffer at position 6: its triangles start at index 6.
    auto* c = new g3d::Buffer(3, 4, {BufferFlag::Triangles, BufferFlag::Managed});
    ASSERT_EQ(c->position, 6);
    f.engine->renderBuffer(c, f.mem()->triIndexes, 3);
    // Skipped triangles count from the piece's own first triangle.
    auto* q = new g3d::Buffer(8, 4, {BufferFlag::Quads, BufferFlag::Managed});
    ASSERT_EQ(q->position, 12);
    f.engine->renderBuffer(q, f.mem()->quadIndexes, 2, 1);
    rt::String t = ib(f.mem()->triIndexes);
    EXPECT_EQ(rt::join(f.driver->callsStartingWith(u"draw"), u"; "),
              u"draw(" + t + u", 0, 2); draw(" + t + u", 6, 1); draw(" + ib(f.mem()->quadIndexes) + u", 21, 3)");
}

TEST(g3d_Engine, RenderIndexedDrawsTheIndexRangeOfAWholeBuffer) {
    EngineFixture f;
    auto* b = new g3d::Buffer(4, 5, {BufferFlag::Managed});
    auto* idx = g3d::Indexes::alloc(rt::Array<std::uint16_t>::of({0, 1, 2, 2, 1, 3, 0, 2, 3}));
    rt::String i = ib(idx);
    f.engine->renderIndexed(b, idx);
    f.engine->renderIndexed(b, idx, 1);
    f.engine->renderIndexed(b, idx, 1, 1);
    f.engine->renderIndexed(b, idx, 3);  // nothing left
    EXPECT_EQ(rt::join(f.driver->callsStartingWith(u"draw"), u"; "),
              u"draw(" + i + u", 0, 3); draw(" + i + u", 3, 2); draw(" + i + u", 3, 1)");
    EXPECT_EQ(f.engine->drawTriangles, 6);

    auto* split = new g3d::Buffer(65600, 4, {BufferFlag::Triangles});
    EXPECT_EQ(errorMessage([&] { f.engine->renderIndexed(split, idx); }), u"Buffer is split");
}

TEST(g3d_Engine, ContextLossReleasesEverythingAndRebuildsSharedIndexes) {
    EngineFixture f;
    rt::Int lost = 0, ready = 0;
    f.engine->onContextLost = [&] { lost++; };
    f.engine->onReady = [&] { ready++; };
    auto* b = new g3d::Buffer(40, 8, {BufferFlag::Quads, BufferFlag::Managed});
    auto* t = target();
    g3d::impl::MemoryManager* mem = f.mem();
    g3d::Indexes* oldQuads = mem->quadIndexes;

    f.engine->onCreate(true);
    EXPECT_EQ(f.mem(), mem);  // the same manager, emptied
    EXPECT_TRUE(b->isDisposed());
    EXPECT_EQ(t->t, nullptr);
    EXPECT_FALSE(t->isDisposed());  // a target can be re-created
    EXPECT_EQ(mem->bufferCount, 0);
    EXPECT_EQ(mem->texMemory, 0);
    EXPECT_TRUE(oldQuads->isDisposed());
    EXPECT_FALSE(mem->quadIndexes->isDisposed());
    EXPECT_FALSE(mem->triIndexes->isDisposed());
    EXPECT_EQ(mem->usedMemory, (65533 + 16383 * 6) * 2);  // only the rebuilt index buffers
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(f.driver->liveVertexBuffers, 0);
    EXPECT_EQ(f.driver->liveTextures, 0);
}

namespace {

// Builds and draws one frame the way the 2D scene does: targets, clears, buffers.
struct FrameWork {
    g3d::Engine* engine;
    g3d::Buffer* quads;
    g3d::mat::Texture* tex;
    void render(g3d::Engine* e) {
        e->pushTarget(tex);
        e->clear(0);
        e->renderBuffer(quads, e->mem->quadIndexes, 2);
        e->popTarget();
        e->setRenderZone(0, 0, 10, 10);
        e->renderBuffer(quads, e->mem->quadIndexes, 2, 1, 3);
    }
};

}  // namespace

TEST(g3d_Engine, AFrameAllocatesNothingFromTheCollector) {
    EngineFixture f;
    f.driver->record = false;
    f.engine->backgroundColor = 0xFF000000;
    FrameWork work{f.engine, new g3d::Buffer(400, 8, {BufferFlag::Quads, BufferFlag::Managed}), target()};
    f.engine->render(&work);  // the first frame fills the target-stack pool
    GC_word before = GC_get_total_bytes();
    for (int i = 0; i < 100; i++) f.engine->render(&work);
    EXPECT_EQ(GC_get_total_bytes() - before, 0u);
    EXPECT_EQ(f.engine->drawCalls, 2);
}
