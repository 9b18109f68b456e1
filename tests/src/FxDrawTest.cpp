// The effects drawn on the real GL ES context: particles of the effect layers show where they
// are put, tinted and scaled, additive ones adding to what lies under them.
#include <gtest/gtest.h>

#include "Assets.h"
#include "Fx.h"
#include "FxLevel.h"
#include "Main.h"
#include "Options.h"
#include "g2d/SceneShot.h"
#include "gcore/Res.h"
#include "libs/Process.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "mobile/FS.h"
#include "mobile/Res.h"
#include "tool/FxTileCache.h"

namespace {

class FxOnScreen : public gltest::SceneShot {
protected:
    void SetUp() override {
        SceneShot::SetUp();
        Assets::initStatics();
        mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res");
        using libs::gfx::slib::assets::Atlas;
        Assets::fx = Atlas::load(u"atlas/fxCommon.atlas");
        Assets::fxTile = new tool::FxTileCache(Assets::fx);
        Assets::fxEnemy = Atlas::load(u"atlas/fxEnemy.atlas");
        Assets::fxDisplace = Atlas::load(u"atlas/fxDisplace.atlas");
        Main::ME = new Main();
        Main::ME->options = new Options();
        levelProcess = libs::Process::create();
        auto* view = new FxLevel();
        view->process = levelProcess;
        view->viewportX = [] { return rt::Float{0}; };
        view->viewportY = [] { return rt::Float{0}; };
        fx = Fx::create(view, g2d::Object::create(scene), g2d::Object::create(scene), g2d::Object::create(scene));
    }
    void TearDown() override {
        levelProcess->disposeImmediately();
        Main::ME = nullptr;
        gcore::Res::set_loader(nullptr);
        Assets::initStatics();
        SceneShot::TearDown();
    }
    libs::Process* levelProcess = nullptr;
    Fx* fx = nullptr;
};

}  // namespace

// A red disk of radius 8 at (20, 20) on the background layer and a green one of radius 6 at
// (44, 40) on the top layer.
TEST_F(FxOnScreen, TintedDisksShowWhereTheyArePut) {
    fx->allocDisk(20, 20, 8, 0xFF0000);
    fx->allocDisk(44, 40, 6, 0x00FF00, true);
    gcore::Pixels* p = shot();
    gltest::Rgba red = gltest::at(p, 20, 20);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 30);
    gltest::Rgba green = gltest::at(p, 44, 40);
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.r, 30);
    struct Case {
        rt::Int x, y;
    };
    // Inside the red disk's box but outside its radius, and well away from both.
    for (Case c : {Case{13, 13}, Case{20, 30}, Case{5, 50}, Case{60, 5}, Case{44, 48}}) {
        gltest::Rgba o = gltest::at(p, c.x, c.y);
        EXPECT_LT(o.r + o.g + o.b, 30) << c.x << "," << c.y;
    }
    EXPECT_GT(gltest::at(p, 26, 20).r, 200) << "the disk reaches its radius";
}

// Additive particles add up where they overlap.
TEST_F(FxOnScreen, AdditiveParticlesAddUp) {
    for (int i = 0; i < 2; i++) {
        libs::gfx::HParticle* d = fx->allocDisk(32, 32, 10, 0x404040);
        d->set_lifeS(1);
    }
    gcore::Pixels* p = shot();
    gltest::Rgba both = gltest::at(p, 32, 32);
    EXPECT_NEAR(both.r, 0x80, 4);
    EXPECT_NEAR(both.g, 0x80, 4);
}
