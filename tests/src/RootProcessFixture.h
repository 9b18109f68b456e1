#pragma once
// The root process on the sample pack: a documents folder of the test's own (SaveDir), the built
// pack as resources, the real language services (fonts from the pack), an input controller, an
// engine over the recording driver with an 800 x 600 window, and a scene the root process's
// display hangs under. Frames are driven by hand through the process forest; the launch video's
// report needs the main-loop queue run (`runMainLoop`). Every process left is disposed after the
// test.
#include <gtest/gtest.h>

#include <cmath>

#include "Assets.h"
#include "Lang.h"
#include "Main.h"
#include "g2d/Scene.h"
#include "g3d/RecordingDriver.h"
#include "gcore/MainLoop.h"
#include "libs/Process.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "pl/Utils.h"
#include "platform/TouchPlayerViewController.h"
#include "rt/Gc.h"
#include "src/SaveDirFixture.h"

namespace fixture {

class RootProcess : public SaveDir {
public:
    // The collector does not scan the C++ heap where the test framework makes its fixtures.
    static void* operator new(std::size_t bytes) { return rt::gcAllocRoot(bytes); }
    static void operator delete(void* p) { rt::gcFreeRoot(p); }

protected:
    void SetUp() override {
        SaveDir::SetUp();
        // The catalogues and fonts of the pack, as the program reads them.
        Lang::initStatics();
        Lang::fileReader = nullptr;
        makeController();
        usePack();
        Assets::initStatics();
        scene = new g2d::Scene();
        scene->setFixedSize(800, 600);
    }
    void TearDown() override {
        pl::Utils::stopVideo();
        pl::Utils::onVideoEnd = nullptr;
        platform::TouchPlayerViewController::reset();
        while (!libs::Process::ROOTS->isEmpty()) (*libs::Process::ROOTS)[0]->disposeImmediately();
        libs::gfx::slib::assets::Atlas::LOADING_TICK_FUN = nullptr;
        libs::gfx::slib::SpriteLib::TMOD = std::nan("");
        libs::Process::CUSTOM_STAGE_WIDTH = -1;
        libs::Process::CUSTOM_STAGE_HEIGHT = -1;
        Assets::initStatics();
        SaveDir::TearDown();
    }

    // The root process under the scene, its start-up screens left out unless a test wants them.
    Main* root(bool withSplash = false) {
        Main* m = Main::create(scene);
        m->secondDone = !withSplash;
        return m;
    }
    // n frames of the process forest at 60 frames a second.
    static void frames(int n) {
        for (int i = 0; i < n; i++) libs::Process::updateAll(1);
    }
    static void runMainLoop() { gcore::MainLoop::runPendingEvents(); }

    g3d::test::EngineFixture engine;  // made with the fixture: the current engine and an 800 x 600 window
    g2d::Scene* scene = nullptr;
};

}  // namespace fixture
