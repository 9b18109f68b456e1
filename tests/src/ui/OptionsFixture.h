#pragma once
// The settings screens over the root process: the screen fixture plus the "gui" rows of the
// menus (paddings, spacings, list geometry, the marker's pulse), a music pack sheet of a size the
// test chooses, a save folder of the test's own for the options file, and the menu actions on
// the keys the default bindings give them (arrows, Enter, Escape).
#include <cstdlib>
#include <string>

#include "libs/Process.h"
#include "rt/String.h"
#include "src/ui/ScreenFixture.h"
#include "tool/File.h"
#include "ui/OptionWidget.h"
#include "ui/OptionsBase.h"

namespace uitest {

constexpr rt::Int K_UP = 38, K_DOWN = 40, K_LEFT = 37, K_RIGHT = 39, K_ENTER = 13, K_ESC = 27;

// The screen sheet with the menus' rows, and `packs` music packs.
inline std::string optionsSheet(int packs = 2) {
    std::string s = screenSheet();
    const std::string last = R"({"id": "op_paddingBot", "v0": 12})";
    s.replace(s.find(last), last.size(),
              last + R"(, {"id": "op_paddingLeftMain", "v0": 30}, {"id": "op_paddingLeftSub", "v0": 20},)"
                     R"( {"id": "op_spacingVertMain", "v0": 10}, {"id": "op_spacingVertSub", "v0": 6},)"
                     R"( {"id": "op_listCenter", "v0": 260}, {"id": "op_listArrowSpacing", "v0": 40},)"
                     R"( {"id": "op_listArrowTextSpacing", "v0": 6}, {"id": "co_blinkCursorSpeed", "v0": 1})");
    std::string rows;
    for (int i = 0; i < packs; i++) {
        if (i) rows += ", ";
        std::string n = std::to_string(i);
        rows += R"({"id": ")" + (i == 0 ? std::string("Default") : "Pack" + n) + R"(", "folderName": ")" +
                (i == 0 ? std::string("default") : "pack" + n) + R"(", "name": "Pack )" + n +
                R"(", "description": "Tunes )" + n + R"("})";
    }
    s.insert(s.rfind(']'), R"(, {"name": "musicPack", "columns": "id:Id folderName:String name:String description:String",)"
                           R"( "lines": [)" + rows + "]}");
    return s;
}

class OptionsScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        fixture::loadDatabase(optionsSheet().c_str());
        char tmpl[] = "/tmp/vv_optmenus_XXXXXX";
        dir = mkdtemp(tmpl);
        tool::File::PATH = rt::String::fromUtf8(dir);
        ui::OptionsBase::shouldUpdateEveryWidget = false;
        Main::ME->options->apply();  // the language and the bindings in force, as in the game
        bindMenuKeys();
    }
    void TearDown() override {
        tool::File::PATH = rt::String();
        std::string cmd = "rm -rf " + dir;
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
        ScreenTest::TearDown();
    }
    void bindMenuKeys() {
        bindKey(10, K_UP);
        bindKey(11, K_LEFT);
        bindKey(12, K_DOWN);
        bindKey(13, K_RIGHT);
        bindKey(14, K_ENTER);
        bindKey(16, K_ESC);
    }
    // Holds a key down for n frames (the first one is its press), then lets it go; calls
    // each(frame) after every frame.
    template <class F>
    static void hold(rt::Int key, rt::Int n, F each) {
        keyEvent(gcore::EventKind::EKeyDown, key);
        for (rt::Int i = 0; i < n; i++) {
            gcore::Timer::frameCount++;
            frames(1);
            each(i);
        }
        keyEvent(gcore::EventKind::EKeyUp, key);
    }
    // Past the new screen's silence and its first slide.
    static void settle() { frames(20); }
    bool optionsFileWritten() { return tool::File::exists(Options::FILE); }

    std::string dir;
};

}  // namespace uitest
