#pragma once
// Title-screen backgrounds over the root process: the screen fixture (a root process whose display
// root is the test scene, a 1200 x 600 stage, the game-elements library), plus the effect library
// and the title atlas of the sample pack and a container in the root's main layer, the way the
// title screen hands them to its background. The general random source is seeded per test.
#include "Assets.h"
#include "g2d/Layers.h"
#include "g2d/Object.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "pr/TitleScreenBgBase.h"
#include "rt/Random.h"
#include "src/Const.h"
#include "src/ui/ScreenFixture.h"

namespace titlebg {

class TitleBgTest : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        rt::Random::seed(7);
        Assets::fx = libs::gfx::slib::assets::Atlas::load(u"atlas/fxCommon.atlas");
        titleLib = libs::gfx::slib::assets::Atlas::load(u"atlas/titleScreen.atlas");
        wrapper = g2d::Object::create();
        Main::ME->root->addChildAt(wrapper, Const::ROOT_DP_MAIN);
    }
    void TearDown() override {
        // Backgrounds are roots of the process forest of their own.
        for (rt::Int i = libs::Process::ROOTS->length() - 1; i >= 0; i--) {
            libs::Process* p = (*libs::Process::ROOTS)[i];
            if (dynamic_cast<pr::TitleScreenBgBase*>(p)) p->disposeImmediately();
        }
        Assets::fx = nullptr;
        ScreenTest::TearDown();
    }
    // Frames as the title screen runs them: the process forest, then the owner's per-frame call.
    static void framesWith(pr::TitleScreenBgBase* bg, rt::Int n, rt::Float tmod = 1) {
        for (rt::Int i = 0; i < n; i++) {
            rt::Clock::advance(tmod / 60.0);
            libs::Process::updateAll(tmod);
            if (!bg->isDisposed()) bg->updateTitleScreen();
        }
    }
    // The sample title atlas without one group: the same pages and every other group.
    libs::gfx::slib::SpriteLib* titleLibWithout(const rt::String& group) {
        auto* lib = new libs::gfx::slib::SpriteLib(titleLib->pages);
        for (const auto& e : *titleLib->groups)
            if (e.key != group) lib->groups->set(e.key, e.value);
        return lib;
    }
    // Fits the 800 x 480 scene into the scene's 64 x 64 picture, top-left aligned.
    void fitWrapper() {
        wrapper->set_scaleX(64.0 / 800);
        wrapper->set_scaleY(64.0 / 800);
    }

    libs::gfx::slib::SpriteLib* titleLib = nullptr;
    g2d::Object* wrapper = nullptr;
};

}  // namespace titlebg
