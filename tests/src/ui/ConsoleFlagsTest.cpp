// The debug console's flag set: presence is what counts, and without a console (never made, or
// gone from the scene) every flag reads as off.
#include <gtest/gtest.h>

#include "src/ui/UiFixture.h"
#include "rt/Trace.h"
#include "ui/Console.h"

namespace {

class ui_ConsoleFlags : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui::Console::ME = nullptr;
    }
    void TearDown() override {
        ui::Console::ME = nullptr;
        rt::Trace::output = nullptr;  // the console took the trace output
        UiTest::TearDown();
    }
};

}  // namespace

TEST_F(ui_ConsoleFlags, TheSharedNames) {
    EXPECT_EQ(ui::Console::HIDE_UI, rt::String(u"hideUI"));
    EXPECT_EQ(ui::Console::HIDE_DEBUG, rt::String(u"hideDebug"));
    EXPECT_EQ(ui::Console::HIDE_CONSOLE, rt::String(u"hideConsole"));
    EXPECT_EQ(ui::Console::VP, rt::String(u"vp"));
    EXPECT_EQ(ui::Console::SCREENSHOT_MODE, rt::String(u"captureMode"));
}

TEST_F(ui_ConsoleFlags, PresenceCountsNotTheStoredValue) {
    EXPECT_FALSE(ui::Console::hasFlag(ui::Console::HIDE_DEBUG));  // no console yet

    ui::Console* c = ui::Console::create(Assets::font12);
    EXPECT_EQ(ui::Console::ME, c);
    EXPECT_TRUE(ui::Console::hasFlag(ui::Console::HIDE_DEBUG));  // on from the start
    EXPECT_FALSE(ui::Console::hasFlag(ui::Console::HIDE_UI));

    c->setFlag(ui::Console::HIDE_UI);
    EXPECT_TRUE(ui::Console::hasFlag(ui::Console::HIDE_UI));
    c->flags->set(u"nofx", false);
    EXPECT_TRUE(ui::Console::hasFlag(u"nofx"));
    c->flags->set(ui::Console::HIDE_UI, false);
    EXPECT_TRUE(ui::Console::hasFlag(ui::Console::HIDE_UI));

    c->clearFlag(ui::Console::HIDE_UI);
    EXPECT_FALSE(ui::Console::hasFlag(ui::Console::HIDE_UI));
    c->clearFlag(u"neverSet");  // nothing to remove
    EXPECT_TRUE(ui::Console::hasFlag(u"nofx"));
}

TEST_F(ui_ConsoleFlags, AConsoleLeavingTheSceneTurnsEveryFlagOff) {
    ui::Console* c = ui::Console::create(Assets::font12, scene);
    c->setFlag(ui::Console::HIDE_UI);
    ASSERT_TRUE(ui::Console::hasFlag(ui::Console::HIDE_UI));

    c->remove();
    EXPECT_EQ(ui::Console::ME, nullptr);
    EXPECT_FALSE(ui::Console::hasFlag(ui::Console::HIDE_UI));
    EXPECT_FALSE(ui::Console::hasFlag(ui::Console::HIDE_DEBUG));
    EXPECT_TRUE(c->flags->exists(ui::Console::HIDE_UI));  // the set itself is untouched

    // An older console leaving does not clear the current one.
    ui::Console* newer = ui::Console::create(Assets::font12, scene);
    ui::Console* older = ui::Console::create(Assets::font12, scene);
    ui::Console::ME = newer;
    older->remove();
    EXPECT_EQ(ui::Console::ME, newer);
}
