// The game's debug console: the opening chord, the interface and capture switches and how they
// combine, the lines commands print, the cheats only with a debug section in the options, the
// life-scaling table, and the trace output taken over.
#include "ui/Console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "g2d/Layers.h"
#include "g2d/TextInput.h"
#include "gcore/Event.h"
#include "gcore/Key.h"
#include "mobile/FS.h"
#include "rt/Dyn.h"
#include "rt/File.h"
#include "rt/Trace.h"
#include "src/ui/ScreenFixture.h"
#include "ui/Window.h"

namespace {

using gcore::EventKind;

std::string run(ui::Console* c, const char16_t* line) {
    testing::internal::CaptureStdout();
    c->runCommand(rt::String::fromUnits(line));
    return testing::internal::GetCapturedStdout();
}

class ui_Console : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ui::Console::ME = nullptr;
        ui::Window::ALL = new rt::Array<ui::Window*>();
    }
    void TearDown() override {
        ui::Console::ME = nullptr;
        ui::Window::ALL = new rt::Array<ui::Window*>();
        ScreenTest::TearDown();
    }
    ui::Console* console() { return ui::Console::create(); }
    static bool on(const char16_t* flag) { return ui::Console::hasFlag(rt::String::fromUnits(flag)); }
};

}  // namespace

TEST_F(ui_Console, LivesOnTheDebugLayerOfTheRootProcess) {
    ui::Console* c = console();
    EXPECT_EQ(ui::Console::ME, c);
    EXPECT_EQ(c->parent, Main::ME->root);
    EXPECT_EQ(Main::ME->root->getChildLayer(c), 6);
    EXPECT_FALSE(c->isActive()) << "made hidden";
    EXPECT_TRUE(on(u"hideDebug"));
}

TEST_F(ui_Console, OnlyCtrlShiftF1OpensItAndOnlyWhileHidden) {
    struct Case {
        bool ctrl, shift;
        rt::Int key;
        bool opens;
    } cases[] = {
        {true, true, 112, true}, {true, false, 112, false}, {false, true, 112, false},
        {false, false, 112, false}, {true, true, 113, false},
    };
    for (const Case& c : cases) {
        ui::Console* con = console();
        if (c.ctrl) keyEvent(EventKind::EKeyDown, gcore::KeyCode::CTRL);
        if (c.shift) keyEvent(EventKind::EKeyDown, gcore::KeyCode::SHIFT);
        gcore::Event e(EventKind::EKeyDown);
        e.keyCode = c.key;
        con->onEvent(&e);
        EXPECT_EQ(con->isActive(), c.opens) << c.ctrl << c.shift << c.key;
        keyEvent(EventKind::EKeyUp, gcore::KeyCode::CTRL);
        keyEvent(EventKind::EKeyUp, gcore::KeyCode::SHIFT);
        con->remove();
    }
    // Typing the engine console's short key does not open the game's console.
    ui::Console* con = console();
    gcore::Event slash(EventKind::ETextInput);
    slash.charCode = '/';
    con->onEvent(&slash);
    EXPECT_FALSE(con->isActive());
}

TEST_F(ui_Console, InterfaceAndCapturePresetsCombineByFlag) {
    ui::Console* c = console();
    ui::Window* w = ui::Window::create(Main::ME);

    EXPECT_EQ(run(c, u"toggleUI"), "UI OFF\n");
    EXPECT_FALSE(w->root->visible);
    EXPECT_FALSE(c->visible);
    EXPECT_EQ(run(c, u"toggleUI"), "UI ON\n");
    EXPECT_TRUE(w->root->visible);

    EXPECT_EQ(run(c, u"gif"), "UI OFF\n");
    for (const char16_t* f : {u"vp", u"nofx", u"hideDebug", u"hideUI"}) EXPECT_TRUE(on(f));
    EXPECT_EQ(run(c, u"toggleUI"), "UI ON\n") << "only the interface comes back";
    EXPECT_TRUE(on(u"vp"));
    EXPECT_TRUE(on(u"nofx"));
    EXPECT_TRUE(w->root->visible);

    EXPECT_EQ(run(c, u"gif"), "UI OFF\n") << "off by its test flag: on again";
    EXPECT_EQ(run(c, u"gif"), "UI ON\n");
    for (const char16_t* f : {u"vp", u"nofx", u"hideDebug", u"hideUI"}) EXPECT_FALSE(on(f));

    EXPECT_EQ(run(c, u"market"), "market mode ON\n");
    for (const char16_t* f : {u"NoStatusIcon", u"hideCineBars", u"noVignette", u"lightTip", u"NoPopText"})
        EXPECT_TRUE(on(f));
    EXPECT_EQ(run(c, u"market"), "market mode OFF\n");
    EXPECT_FALSE(on(u"lightTip"));

    run(c, u"screenshotMode");
    EXPECT_TRUE(on(u"captureMode"));
    EXPECT_TRUE(on(u"hideDebug"));
    run(c, u"screenshotMode");
    EXPECT_FALSE(on(u"captureMode"));
    EXPECT_FALSE(on(u"hideDebug"));

    c->setFlag(ui::Console::HIDE_CONSOLE);
    c->updateUIVisibility();
    EXPECT_FALSE(c->visible);
    EXPECT_TRUE(w->root->visible) << "hiding the console leaves the interface";
}

TEST_F(ui_Console, InformationCommandsPrintTheirLines) {
    ui::Console* c = console();
    c->setFlag(u"nofx");
    EXPECT_EQ(run(c, u"flags"), "Current flags:\n  hideDebug\n  nofx\n");
    EXPECT_EQ(run(c, u"pad"), "No game controller detected\n");
    std::string gpu = run(c, u"gpu");
    EXPECT_EQ(gpu.find("GL Version: OpenGL ES"), 0u) << gpu;
    EXPECT_NE(gpu.find("\nGLSL Version: "), std::string::npos);
    EXPECT_NE(gpu.find("\nGL Renderer: "), std::string::npos);
    EXPECT_NE(gpu.find("\nSDL Devices: "), std::string::npos);
    std::string version = run(c, u"version");
    EXPECT_EQ(version.find("GCC "), 0u);
    EXPECT_NE(version.find("; SDL 2."), std::string::npos) << version;
    EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 1);

    run(c, u"flags");
    ASSERT_GT(c->logs->length(), 0);
    run(c, u"cls");
    EXPECT_EQ(c->logs->length(), 0);
}

TEST_F(ui_Console, MemoryDumpIsWrittenToTheDocuments) {
    rt::String saved = mobile::FS::getDocumentPath();
    mobile::FS::setDocumentPath(rt::String::fromUtf8(testing::TempDir()));
    ui::Console* c = console();
    std::string out = run(c, u"memorydump");
    mobile::FS::setDocumentPath(saved);
    EXPECT_EQ(out.find("Memory dump written to "), 0u) << out;
    rt::String path = rt::String::fromUtf8(out.substr(23, out.size() - 24));
    EXPECT_TRUE(rt::File::exists(path));
    EXPECT_TRUE(rt::File::getText(path).startsWith(u"date: "));
    rt::File::deleteFile(path);
}

TEST_F(ui_Console, CheatsOnlyWithADebugSectionInTheOptions) {
    ui::Console* plain = console();
    EXPECT_FALSE(plain->commands->exists(u"godmode"));
    EXPECT_TRUE(plain->commands->exists(u"toggleUI"));
    plain->remove();

    Main::ME->options->debug = new rt::DynRecord();
    ui::Console* debug = console();
    EXPECT_TRUE(debug->debugActive);
    ASSERT_TRUE(debug->commands->exists(u"godmode"));
    run(debug, u"godmode");
    EXPECT_TRUE(on(u"god"));
    run(debug, u"godmode");
    EXPECT_FALSE(on(u"god"));
    rt::Int count = debug->commands->size();
    debug->activateDebug();
    EXPECT_EQ(debug->commands->size(), count) << "installed once";
    EXPECT_EQ(debug->aliases->get(u"ct"), rt::String(u"chkTier"));
}

TEST_F(ui_Console, LifeScalingTableListsTheUpgradeTiersAndSpreads) {
    std::string sheets = uitest::screenSheet();
    sheets.pop_back();  // the closing bracket
    sheets += R"(, {"name": "truelle", "columns": "id:Id comment:String value0:Dynamic value1:Dynamic color:Color? tile:TilePos",
      "lines": [{"id": "HeroLifeStartScale", "value0": [0.5, 0.3, 0]}, {"id": "HeroLifeTierCap", "value0": [3, 2, 0]}]}])";
    fixture::loadDatabase(sheets.c_str());
    Main::ME->options->debug = new rt::DynRecord();
    ui::Console* c = console();
    std::string out = run(c, u"ct");
    // Printed lines are HTML-escaped.
    EXPECT_EQ(out.find("--- Brutality ---------------------\n"
                       "-&gt;   T.1 =&gt; x1 / +0%\n"
                       "-&gt;   T.2 =&gt; x1.5 / +50%\n"
                       "-&gt;   T.3 =&gt; x1.75 / +17%\n"
                       "--- Tactic ---------------------\n"
                       "-&gt;   T.1 =&gt; x1 / +0%\n"
                       "-&gt;   T.2 =&gt; x1.3 / +30%\n"
                       "--- Survival ---------------------\n"),
              0u)
        << out;
    // Every tier beyond the caps: brutality 1.75, tactic 1.3, survival 1; 227.5 rounds to 228.
    EXPECT_NE(out.find("T.15.9.4 (ups=25)\n&gt; B: avg~228 HP\n&gt; T: avg~228 HP\n&gt; S: avg~228 HP\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("T.20.5.3 (ups=25)\n"), std::string::npos);
}

TEST_F(ui_Console, TracesBecomeConsoleLines) {
    console();
    testing::internal::CaptureStdout();
    rt::Trace::write(u"src/x.cpp:3: a <b>");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "src/x.cpp:3: a &lt;b&gt;\n");
}
