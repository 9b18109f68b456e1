#pragma once
// Screens over the root process: the interface fixture plus a root process whose display root is
// the test scene, a fixed stage, a hand-driven clock, the "gui" rows windows and pop-ups read, the
// game-elements library of the sample pack, and keys bound to control actions that a test
// presses frame by frame.
#include <initializer_list>
#include <optional>
#include <string>

#include "gcore/Event.h"
#include "gcore/Key.h"
#include "gcore/Timer.h"
#include "libs/Process.h"
#include "rt/Clock.h"
#include "rt/Trace.h"
#include "src/ui/UiFixture.h"
#include "ui/Process.h"

namespace uitest {

// The fixture's sheet with the spacing of button hints, the opacity of separator lines and the
// paddings of the menu background.
inline std::string screenSheet() {
    std::string s = GUI_SHEET;
    const std::string last = R"({"id": "co_defaultOpacityBlack", "v0": 0.5})";
    s.replace(s.find(last), last.size(),
              last + R"(, {"id": "co_spacingButtons", "v0": 8}, {"id": "co_alphaLine", "v0": 0.4},)"
                     R"( {"id": "op_paddingTop", "v0": 10}, {"id": "op_paddingBot", "v0": 12})");
    return s;
}

// The root process with a display root in the test scene.
struct SceneMain : Main {
    static SceneMain* make(g2d::Object* scene) {
        auto* m = new SceneMain();
        m->libs::Process::construct(nullptr);
        m->options = new Options();
        m->createRoot(scene);
        m->secondDone = true;  // no start-up screens: the test's own screen is the current one
        return m;
    }
};

class ScreenTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        fixture::loadDatabase(screenSheet().c_str());
        rt::Clock::setManual(100);
        ui::Process::ALL = new rt::Array<ui::Process*>();
        stage(1200, 600);
        Main::ME = SceneMain::make(scene);
        gcore::Key::keyPressed = new rt::Array<rt::Int>();
        ctrl()->mode |= tool::Controller::ENABLE_KEY;
        Lang::t->emptyDictionary();  // labels named by message id read through the catalogue
        Assets::gameElements = libs::gfx::slib::assets::Atlas::load(u"atlas/gameElements.atlas");
    }
    void TearDown() override {
        if (!Main::ME->isDisposed()) Main::ME->disposeImmediately();
        Assets::gameElements = nullptr;
        rt::Trace::output = nullptr;  // a console made by the test took the trace output
        gcore::Key::keyPressed = new rt::Array<rt::Int>();
        stage(-1, -1);
        ui::Process::ALL = new rt::Array<ui::Process*>();
        rt::Clock::setReal();
        UiTest::TearDown();
    }
    static void stage(rt::Int w, rt::Int h) {
        libs::Process::CUSTOM_STAGE_WIDTH = w;
        libs::Process::CUSTOM_STAGE_HEIGHT = h;
    }
    // Binds a key (its engine code) as the keyboard input of a control action.
    void bindKey(rt::Int action, rt::Int key) {
        ctrl()->bind(action, std::nullopt, std::nullopt, std::nullopt, key);
    }
    // Frames of the game (1/60 s each): the clock, then the process tree.
    static void frames(rt::Int n) {
        for (rt::Int i = 0; i < n; i++) {
            rt::Clock::advance(1 / 60.0);
            libs::Process::updateAll(1);
        }
    }
    static void keyEvent(gcore::EventKind kind, rt::Int key) {
        gcore::Event e(kind);
        e.keyCode = key;
        gcore::Key::onEvent(&e);
    }
    // Keys go down in the event pump of the next frame, which then runs; then they go up.
    static void pressThenFrame(std::initializer_list<rt::Int> keys) {
        for (rt::Int k : keys) keyEvent(gcore::EventKind::EKeyDown, k);
        gcore::Timer::frameCount++;
        frames(1);
        for (rt::Int k : keys) keyEvent(gcore::EventKind::EKeyUp, k);
    }
};

}  // namespace uitest
