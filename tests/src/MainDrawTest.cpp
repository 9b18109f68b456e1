// The root process's screens drawn on a real GL ES context: the splash's background over the
// whole stage, a logo centred on it, and the overlay of a screen change covering everything once
// opaque.
#include <gtest/gtest.h>

#include "Main.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g3d/Engine.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/Texture.h"
#include "gcore/Pixels.h"
#include "gcore/Window.h"
#include "pl/SplashScreen.h"
#include "src/RootProcessFixture.h"
#include "support/Headless.h"
#include "ui/Loading.h"

using gltest::at;
using gltest::Rgba;

namespace {

// The root process fixture on Mesa's GL ES instead of the recording driver, drawing a 64 x 64
// scene into a 64 x 64 target.
class MainOnGpu : public fixture::RootProcess {
protected:
    void SetUp() override {
        RootProcess::SetUp();
        testsupport::startHeadlessSdl();
        testsupport::resetEngine();
        gcore::Window::inst = new gcore::Window(u"root process test", 800, 600);
        gpu = new g3d::Engine();
        gpu->onCreate(false);
        ASSERT_TRUE(gpu->begin());
        scene = new g2d::Scene();
        scene->setFixedSize(64, 64);
        tex = new g3d::mat::Texture(64, 64, {g3d::mat::TextureFlags::Target});
    }
    void TearDown() override {
        RootProcess::TearDown();
        testsupport::resetEngine();
    }
    gcore::Pixels* shot() {
        scene->ctx->start();
        scene->sync(scene->ctx);
        tex->flags &= ~g3d::mat::flagBit(g3d::mat::TextureFlags::WasCleared);
        scene->drawTo(tex);
        return tex->capturePixels();
    }
    static Rgba rgb(rt::Int c) { return Rgba{c >> 16 & 255, c >> 8 & 255, c & 255, 255}; }

    g3d::Engine* gpu = nullptr;
    g3d::mat::Texture* tex = nullptr;
};

}  // namespace

TEST_F(MainOnGpu, TheSplashFillsTheStageAndTheOpaqueOverlayCoversIt) {
    Main* m = root();
    // A stage twice as wide as the picture: the logo's right half falls outside it.
    libs::Process::CUSTOM_STAGE_WIDTH = 128;
    libs::Process::CUSTOM_STAGE_HEIGHT = 64;
    pl::SplashScreen* s = pl::SplashScreen::create();
    m->curProcess = s;
    frames(1);
    gcore::Pixels* px = shot();
    // The video step: the launch video's first picture covers the stage (its dark stage colour,
    // 0x121219 give or take what the video's colour coding loses), over the splash's black.
    for (rt::Int x : {0, 31, 63})
        for (rt::Int y : {0, 31}) {
            Rgba got = at(px, x, y);
            EXPECT_NEAR(got.r, 0x12, 4) << x << "," << y;
            EXPECT_NEAR(got.g, 0x12, 4) << x << "," << y;
            EXPECT_NEAR(got.b, 0x19, 4) << x << "," << y;
        }

    s->touch->onPush(nullptr);
    frames(40);  // the maker's logo (96 x 64, centred at x = 64), faded in
    ASSERT_EQ(s->win->getChildAt(0), s->logoOV);
    px = shot();
    gltest::expectNear(at(px, 4, 32), rgb(0x121219), "logos' background");
    gltest::expectNear(at(px, 20, 32), rgb(0x556688), "logo's panel");
    gltest::expectNear(at(px, 56, 32), rgb(0xEEBB33), "logo's disc");

    // Once opaque, the overlay hides the logo: the loading screen without a level card is black
    // whatever colour the transition asked for.
    m->transition(0x204060, []() -> libs::Process* { return nullptr; });
    frames(18);
    ASSERT_NE(m->loading, nullptr);
    px = shot();
    for (rt::Int x : {0, 31, 63})
        for (rt::Int y : {0, 31, 63}) gltest::expectNear(at(px, x, y), rgb(0x000000), "overlay");
}
