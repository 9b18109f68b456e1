#include "sdl/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Device.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "sdl/Cursor.h"
#include "sdl/Event.h"
#include "sdl/Surface.h"
#include "sdl/Sdl.h"
#include "support/Headless.h"

namespace {

struct Sleeps : rt::Object {
    rt::Array<rt::Float>* seconds = new rt::Array<rt::Float>();
};

// Records the present's sleeps instead of sleeping.
Sleeps* recordSleeps() {
    auto* s = new Sleeps();
    sdl::Window::sleepFor = [s](rt::Float t) { s->seconds->push(t); };
    return s;
}

}  // namespace

TEST(sdl_Window, ShaderVersionOfTheContextTest) {
    struct Case {
        rt::String glVersion;
        rt::String glsl;
        rt::Int version;
        bool es;
    };
    const Case cases[] = {
        {u"OpenGL ES 3.2 Mesa 22.3.6", u"OpenGL ES GLSL ES 3.20", 100, true},
        {u"OpenGL ES 3.0", u"OpenGL ES GLSL ES 3.00", 100, true},
        {u"OpenGL ES 2.0", u"OpenGL ES GLSL ES 0.99", 99, true},
        {u"OpenGL ES 3.0", rt::String(), 120, true},
        {u"4.6 Mesa", u"4.10", 410, false},
        {u"4.6 Mesa", u"1.20", 150, false},
        {u"2.1", u"no digits here", 130, false},
        // No GL_VERSION at all is not OpenGL ES.
        {rt::String(), u"OpenGL ES GLSL ES 3.00", 300, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::Window::testShaderVersion(c.glVersion, c.glsl), c.version) << c.glsl.toStdString();
        EXPECT_EQ(sdl::Window::isES(c.glVersion), c.es);
    }
    EXPECT_EQ(sdl::Window::testFragmentBody(true), rt::String(u"lowp vec4 color; void main() { color = vec4(1.0); }"));
    EXPECT_EQ(sdl::Window::testFragmentBody(false), rt::String(u"out vec4 color; void main() { color = vec4(1.0); }"));
}

TEST(sdl_Window, FrameCapSleepsTheRestOfThePeriodLessTwoMilliseconds) {
    rt::Float period60 = static_cast<rt::Float>(1.0f / 60.0f);
    rt::Float margin = static_cast<rt::Float>(0.002f);
    struct Case {
        rt::Float elapsed;
        rt::Float sleep;
    };
    const Case cases[] = {
        {0.0, 0.0},                            // a wait equal to the period is not below it
        {1e-6, period60 - 1e-6 - margin},       // the first present sleeps almost a whole period
        {0.010, period60 - 0.010 - margin},
        {period60 - 0.001, 0.0},               // 1 ms short of the period: too little to sleep
        {period60 - margin, 0.0},              // exactly 2 ms left: no sleep either
        {0.050, 0.0},                          // a frame longer than the period
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(sdl::Window::frameCapSleep(c.elapsed, 60), c.sleep) << c.elapsed;
    EXPECT_EQ(sdl::Window::frameCapSleep(0.001, 0), 0.0);

    for (rt::Int off : {0, -5}) {
        sdl::Window::setFrameRateLimit(off);
        EXPECT_FALSE(sdl::Window::frameCap);
        EXPECT_EQ(sdl::Window::frameRateLimit, 0u);
    }
    sdl::Window::setFrameRateLimit(60);
    EXPECT_TRUE(sdl::Window::frameCap);
    EXPECT_EQ(sdl::Window::frameRateLimit, 60u);
}

TEST(sdl_Window, CreatesATestedContextAndDestroysIt) {
    testsupport::startHeadlessSdl();
    testsupport::resetEngine();
    auto* w = new sdl::Window(u"Title", 320, 200);
    ASSERT_NE(w->win, nullptr);
    ASSERT_NE(w->glctx, nullptr);
    EXPECT_EQ(sdl::Sdl::gameWindow, w->win);
    EXPECT_TRUE(w->testGL());
    EXPECT_TRUE(w->vsync);
    EXPECT_EQ(w->title, rt::String(u"Title"));
    EXPECT_STREQ(SDL_GetWindowTitle(w->win), "Title");
    EXPECT_EQ(w->get_width(), 320);
    EXPECT_EQ(w->get_height(), 200);
    EXPECT_TRUE(sdl::Window::windows->contains(w));
    Uint32 flags = SDL_GetWindowFlags(w->win);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    EXPECT_TRUE(flags & SDL_WINDOW_BORDERLESS);

    // A mode outside 0..3 is refused; asking for the mode in force changes nothing.
    EXPECT_EQ(w->set_displayMode(5), 0);
    EXPECT_EQ(w->set_displayMode(0), 0);
    EXPECT_FALSE(sdl::Window::setFullscreenMode(w->win, -1));

    w->destroy();
    EXPECT_EQ(w->win, nullptr);
    EXPECT_EQ(w->glctx, nullptr);
    EXPECT_FALSE(sdl::Window::windows->contains(w));
    EXPECT_EQ(sdl::Sdl::gameWindow, nullptr);
}

TEST(sdl_Window, RetriesWhileAskedAndReportsTheFailureOtherwise) {
    testsupport::startHeadlessSdl();
    testsupport::resetEngine();
    struct Counts : rt::Object {
        rt::Int retries = 0;
        rt::Int errors = 0;
    };
    auto* n = new Counts();
    // No context of version 9 exists: the first attempt fails, the retry asks for 3.0 again.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 9);
    sdl::Sdl::onGlContextRetry = [n] {
        n->retries++;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        return true;
    };
    auto* w = new sdl::Window(u"", 64, 64);
    EXPECT_EQ(n->retries, 1);
    EXPECT_NE(w->glctx, nullptr);
    EXPECT_EQ(sdl::Window::windows->length(), 1);
    w->destroy();

    // Without a retry the error function runs once and the window is left without a context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 9);
    sdl::Sdl::onGlContextRetry = nullptr;
    sdl::Sdl::onGlContextError = [n] { n->errors++; };
    auto* failed = new sdl::Window(u"", 64, 64);
    EXPECT_EQ(n->errors, 1);
    EXPECT_EQ(failed->glctx, nullptr);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl::Sdl::onGlContextError = nullptr;
}

TEST(sdl_Window, PresentSleepsUnderTheCapByTheDrivenClock) {
    testsupport::startHeadlessSdl();
    testsupport::resetEngine(50.0);
    auto* w = new sdl::Window(u"", 64, 64);
    Sleeps* s = recordSleeps();
    sdl::Window::setFrameRateLimit(60);
    rt::Float period = static_cast<rt::Float>(1.0f / 60.0f), margin = static_cast<rt::Float>(0.002f);

    // The first present starts the counter; with no time gone by, the whole period is left,
    // which is not below the period: no sleep.
    w->present();
    EXPECT_EQ(s->seconds->length(), 0);
    EXPECT_EQ(sdl::Window::lastPresent, 50.0);
    EXPECT_EQ(w->lastFrame, 50.0);

    rt::Clock::advance(0.005);
    w->present();
    ASSERT_EQ(s->seconds->length(), 1);
    EXPECT_NEAR((*s->seconds)[0], period - 0.005 - margin, 1e-12);

    rt::Clock::advance(0.020);  // longer than the period: no sleep
    w->present();
    EXPECT_EQ(s->seconds->length(), 1);

    sdl::Window::setFrameRateLimit(0);  // cap off: never sleeps, the counter stays
    rt::Clock::advance(0.001);
    w->present();
    EXPECT_EQ(s->seconds->length(), 1);
    EXPECT_DOUBLE_EQ(sdl::Window::lastPresent, 50.025);
    EXPECT_DOUBLE_EQ(w->lastFrame, 50.026);
    w->destroy();
}

TEST(sdl_Window, PresentWaitsInTheBackgroundUntilTheForegroundEventIsQueued) {
    testsupport::startHeadlessSdl();
    testsupport::resetEngine();
    auto* w = new sdl::Window(u"", 64, 64);
    recordSleeps();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    sdl::Sdl::inBackground = true;
    SDL_Event fg{};
    fg.type = SDL_APP_DIDENTERFOREGROUND;
    ASSERT_EQ(SDL_PushEvent(&fg), 1);
    w->present();
    EXPECT_FALSE(sdl::Sdl::inBackground);
    // The event stays queued and still reaches the engine.
    auto* seen = new rt::Array<rt::Int>();
    sdl::Sdl::processEvents([seen](sdl::Event* e) {
        seen->push(e->type);
        return true;
    });
    EXPECT_TRUE(seen->contains(405));
    w->destroy();
}

TEST(sdl_Window, ScreenSizeIsLandscapeNativeBoundsWithHighDpi) {
    testsupport::startHeadlessSdl();
    rt::Int saved = sdl::Sdl::highDpiFlag;
    platform::Device::nativeWidth = 1170;
    platform::Device::nativeHeight = 2532;
    sdl::Sdl::highDpiFlag = 0x2000;
    EXPECT_EQ(sdl::Sdl::getScreenWidth(), 2532);
    EXPECT_EQ(sdl::Sdl::getScreenHeight(), 1170);
    // Without the flag: the display's mode (the offscreen display is 1024 x 768).
    sdl::Sdl::highDpiFlag = 0;
    EXPECT_EQ(sdl::Sdl::getScreenWidth(), 1024);
    EXPECT_EQ(sdl::Sdl::getScreenHeight(), 768);
    // With the flag and no size set by the launcher: the display's mode too.
    sdl::Sdl::highDpiFlag = 0x2000;
    platform::Device::nativeWidth = platform::Device::nativeHeight = 0;
    EXPECT_EQ(sdl::Sdl::getScreenWidth(), 1024);
    EXPECT_EQ(sdl::Sdl::getScreenHeight(), 768);
    sdl::Sdl::highDpiFlag = saved;
}

TEST(sdl_Cursor, SystemCursorsAreNotOffered) {
    for (rt::Int kind : {0, 1, 9, 11}) EXPECT_EQ(sdl::Cursor::fromSystem(kind), nullptr);
}

TEST(sdl_Surface, WrapsCallerMemoryWithoutCopying) {
    testsupport::startHeadlessSdl();
    std::uint8_t pixels[2 * 2 * 4] = {0x10, 0x20, 0x30, 0xFF};  // first pixel B, G, R, A
    SDL_Surface* s = sdl::Surface::fromBGRA(pixels, 2, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pixels, static_cast<void*>(pixels));
    EXPECT_EQ(s->pitch, 8);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(*static_cast<Uint32*>(s->pixels), s->format, &r, &g, &b, &a);
    EXPECT_EQ(r, 0x30);
    EXPECT_EQ(g, 0x20);
    EXPECT_EQ(b, 0x10);
    EXPECT_EQ(a, 0xFF);
    // The offscreen display has no cursors: SDL's refusal comes back as null.
    EXPECT_EQ(sdl::Cursor::fromSurface(s, 0, 0), nullptr);
    sdl::Surface::free(s);
}
