#include "nativeui/UI.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "nativeui/Button.h"
#include "nativeui/Sentinel.h"
#include "nativeui/WinLog.h"
#include "nativeui/WindowRecord.h"
#include "rt/Array.h"
#include "rt/Error.h"

namespace {

struct Journal : rt::Object {
    rt::Array<rt::String>* calls = new rt::Array<rt::String>();
};

// A person who presses the button with the given id (negative: the box could not be shown).
void pressButton(rt::Int id) {
    nativeui::UI::showBox = [id](nativeui::WindowRecord*) { return id; };
}

class nativeui_UI : public testing::Test {
protected:
    void SetUp() override {
        nativeui::UI::initRoot();
        nativeui::UI::showBox = nullptr;
        nativeui::UI::headless = false;
    }
    void TearDown() override {
        nativeui::UI::showBox = nullptr;
        nativeui::UI::headless = false;
    }
};

}  // namespace

TEST_F(nativeui_UI, DialogStyleFromFlags) {
    EXPECT_EQ(nativeui::UI::dialogStyle(3), static_cast<rt::UInt>(SDL_MESSAGEBOX_ERROR));  // bit 1 wins
    EXPECT_EQ(nativeui::UI::dialogStyle(2), static_cast<rt::UInt>(SDL_MESSAGEBOX_ERROR));
    EXPECT_EQ(nativeui::UI::dialogStyle(1), static_cast<rt::UInt>(SDL_MESSAGEBOX_WARNING));
    EXPECT_EQ(nativeui::UI::dialogStyle(0), static_cast<rt::UInt>(SDL_MESSAGEBOX_INFORMATION));
}

TEST_F(nativeui_UI, SecondButtonIsTheReturnDefaultAndThirdTheEscapeDefault) {
    auto* box = new nativeui::WinLog(u"Uncaught Exception", 500, 400);
    box->setTextContent(u"boom\n", true);
    for (const char16_t* label : {u"Continue", u"Dismiss all", u"Exit"}) new nativeui::Button(box, rt::String::fromUnits(label));
    nativeui::WindowRecord* r = box->h;
    EXPECT_EQ(r->title, rt::String(u"Uncaught Exception"));
    EXPECT_EQ(r->message, rt::String(u"boom\n"));
    EXPECT_EQ(r->flags, static_cast<rt::UInt>(SDL_MESSAGEBOX_ERROR));
    ASSERT_EQ(r->buttonLabels->length(), 3);
    EXPECT_EQ((*r->buttonLabels)[1], rt::String(u"Dismiss all"));
    EXPECT_EQ((*r->buttonFlags)[0], 0u);
    EXPECT_EQ((*r->buttonFlags)[1], static_cast<rt::UInt>(SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT));
    EXPECT_EQ((*r->buttonFlags)[2], static_cast<rt::UInt>(SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT));
    // A box holds three buttons and no more.
    EXPECT_THROW(new nativeui::Button(box, u"Fourth"), rt::Error);
    // Ids restart at 0 in the next box.
    auto* next = new nativeui::WinLog(u"Next", 10, 10);
    new nativeui::Button(next, u"Only");
    EXPECT_EQ((*next->h->buttonFlags)[0], 0u);
}

TEST_F(nativeui_UI, RunModalRunsTheChosenButtonsHandlerAtThePress) {
    auto* j = new Journal();
    auto* box = new nativeui::WinLog(u"T", 10, 10);
    auto* a = new nativeui::Button(box, u"A");
    auto* b = new nativeui::Button(box, u"B");
    a->onClick = [j] { j->calls->push(u"A"); };
    b->onClick = [j] { j->calls->push(u"old B"); };
    b->onClick = [j] { j->calls->push(u"new B"); };  // replaced before the box runs
    pressButton(1);
    EXPECT_EQ(nativeui::UI::runModal(), 1);
    EXPECT_TRUE(nativeui::UI::lastModalShown);
    ASSERT_EQ(j->calls->length(), 1);
    EXPECT_EQ((*j->calls)[0], rt::String(u"new B"));

    // A box that cannot be shown counts as button 0.
    pressButton(-1);
    EXPECT_EQ(nativeui::UI::runModal(), 0);
    EXPECT_FALSE(nativeui::UI::lastModalShown);
    EXPECT_EQ(j->calls->last(), rt::String(u"A"));
}

TEST_F(nativeui_UI, DestroyingABoxMakesTheRootCurrentAgain) {
    auto* box = new nativeui::WinLog(u"T", 10, 10);
    EXPECT_EQ(nativeui::UI::current, box->h);
    EXPECT_EQ(box->h->parent, nativeui::UI::root);
    box->destroy();
    EXPECT_EQ(nativeui::UI::current, nativeui::UI::root);
    EXPECT_EQ(box->h, nullptr);
}

TEST_F(nativeui_UI, HeadlessBoxesGoToStandardErrorAtOnce) {
    nativeui::UI::headless = true;
    testing::internal::CaptureStderr();
    rt::Int result = nativeui::UI::dialog(u"OpenGL Error", u"no context", 2);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_LT(result, 0);
    EXPECT_NE(printed.find("OpenGL Error"), std::string::npos);
    EXPECT_NE(printed.find("no context"), std::string::npos);

    auto* j = new Journal();
    auto* box = new nativeui::WinLog(u"Uncaught Exception", 500, 400);
    box->setTextContent(u"the report");
    (new nativeui::Button(box, u"Continue"))->onClick = [j] { j->calls->push(u"Continue"); };
    new nativeui::Button(box, u"Exit");
    testing::internal::CaptureStderr();
    EXPECT_EQ(nativeui::UI::runModal(), 0);
    printed = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(nativeui::UI::lastModalShown);
    EXPECT_NE(printed.find("the report"), std::string::npos);
    EXPECT_EQ(j->calls->length(), 1);
}

TEST_F(nativeui_UI, NoDisplayMeansHeadless) {
    // Before video starts, a box could only appear on a display the environment names.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        EXPECT_TRUE(nativeui::UI::isHeadless());
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    EXPECT_TRUE(nativeui::UI::isHeadless());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(nativeui_Sentinel, ThereIsNoWatchdog) {
    void* s = nativeui::Sentinel::_new(30, [] { throw rt::Error(u"Program timeout (infinite loop?)"); });
    EXPECT_EQ(s, nullptr);
    EXPECT_TRUE(nativeui::Sentinel::set_pause(s, true));
    nativeui::Sentinel::tick(s);  // nothing fires
}
