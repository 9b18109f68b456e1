#include "gcore/System.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gcore/BitmapData.h"
#include "gcore/CustomCursor.h"
#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"
#include "gcore/Timer.h"
#include "gcore/Window.h"
#include "nativeui/UI.h"
#include "nativeui/WindowRecord.h"
#include "rt/Array.h"
#include "rt/Error.h"
#include "sdl/Window.h"
#include "support/Headless.h"

using gcore::System;

namespace {

struct Reports : rt::Object {
    rt::Array<rt::String>* messages = new rt::Array<rt::String>();
    rt::Int boxes = 0;
};

class gcore_System : public testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadlessSdl();
        testsupport::resetEngine();
        gcore::Window::inst = gcore::Window::detached(640, 480);
        reports = new Reports();
    }
    void TearDown() override {
        testsupport::resetEngine();
        System::_loc = System::_lang = rt::String();
    }
    // The error handler records what it is given.
    void recordReports() {
        Reports* r = reports;
        System::reportError = [r](const rt::Error& e) { r->messages->push(e.message()); };
    }
    // A person who presses button `id` of every box, counted.
    void pressEveryBox(rt::Int id) {
        Reports* r = reports;
        nativeui::UI::showBox = [r, id](nativeui::WindowRecord*) {
            r->boxes++;
            return id;
        };
    }
    Reports* reports = nullptr;
};

}  // namespace

TEST_F(gcore_System, LocaleAndLanguageFromLang) {
    struct Case {
        const char* lang;  // null: unset
        const char16_t* locale;
        const char16_t* language;
    };
    for (Case c : {Case{nullptr, u"en", u"en"}, Case{"fr_FR.UTF-8", u"fr", u"fr"}, Case{"pt-BR", u"pt-BR", u"pt"},
                   Case{"de_DE@euro", u"de", u"de"}, Case{"", u"", u""}}) {
        if (c.lang)
            setenv("LANG", c.lang, 1);
        else
            unsetenv("LANG");
        System::_loc = System::_lang = rt::String();
        EXPECT_EQ(System::getLocale(), rt::String::fromUnits(c.locale)) << (c.lang ? c.lang : "unset");
        EXPECT_EQ(System::get_lang(), rt::String::fromUnits(c.language));
    }
    // Both are read once and kept.
    setenv("LANG", "it_IT", 1);
    EXPECT_EQ(System::get_lang(), rt::String(u""));
}

TEST_F(gcore_System, PlatformAnswersAndTheFrameLock) {
    EXPECT_TRUE(System::getValue(gcore::SystemValue::IsWindowed));
    EXPECT_FALSE(System::getValue(gcore::SystemValue::IsTouch));
    EXPECT_FALSE(System::getValue(gcore::SystemValue::IsMobile));
    EXPECT_EQ(System::get_platform(), 4);
    EXPECT_EQ(System::getDefaultFrameRate(), 60);
    EXPECT_EQ(System::get_width(), sdl::Sdl::getScreenWidth());
    EXPECT_TRUE(System::set_allowTimeout(false));  // the new pause state
    EXPECT_FALSE(System::set_allowTimeout(true));

    System::lockFPS(30);
    EXPECT_TRUE(sdl::Window::frameCap);
    EXPECT_EQ(sdl::Window::frameRateLimit, 30u);
    System::lockFPS(std::nullopt);
    EXPECT_FALSE(sdl::Window::frameCap);
    System::lockFPS(30);
    System::lockFPS(0);
    EXPECT_FALSE(sdl::Window::frameCap);
}

TEST_F(gcore_System, AnErrorInAPassIsReportedOnceAndTheNextPassRuns) {
    recordReports();
    struct Frames : rt::Object {
        rt::Int n = 0;
    };
    auto* frames = new Frames();
    System::setLoop([frames] {
        frames->n++;
        if (frames->n == 2) throw rt::Error(u"boom in update");
        if (frames->n == 3) throw std::runtime_error("from the standard library");
        if (frames->n == 4) throw 42;
    });
    for (int i = 0; i < 5; i++) EXPECT_TRUE(System::runMainLoopPass());
    EXPECT_EQ(frames->n, 5);
    ASSERT_EQ(reports->messages->length(), 3);
    EXPECT_EQ((*reports->messages)[0], rt::String(u"boom in update"));
    EXPECT_EQ((*reports->messages)[1], rt::String(u"from the standard library"));
    EXPECT_EQ((*reports->messages)[2], rt::String(u"????"));
    // Errors of main-loop events are caught by the same guard.
    gcore::MainLoop::delay([] { throw rt::Error(u"from an event"); }, 0);
    EXPECT_TRUE(System::runMainLoopPass());
    EXPECT_EQ(reports->messages->last(), rt::String(u"from an event"));
}

TEST_F(gcore_System, DefaultReportShowsTheBoxUntilErrorsAreDismissed) {
    // Reports a message; what it printed.
    auto reportPrinting = [](const char16_t* message) {
        testing::internal::CaptureStdout();
        System::report(rt::Error(rt::String::fromUnits(message)));
        return testing::internal::GetCapturedStdout();
    };
    pressEveryBox(0);  // "Continue"
    EXPECT_NE(reportPrinting(u"first").find("first"), std::string::npos);
    EXPECT_EQ(reports->boxes, 1);
    EXPECT_FALSE(System::dismissErrors);
    pressEveryBox(1);  // "Dismiss all"
    reportPrinting(u"second");
    EXPECT_EQ(reports->boxes, 2);
    EXPECT_TRUE(System::dismissErrors);
    EXPECT_NE(reportPrinting(u"third").find("third"), std::string::npos);
    EXPECT_EQ(reports->boxes, 2);  // printed only
}

TEST_F(gcore_System, AnErrorNobodyCanConfirmEndsTheProgramWithAFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    nativeui::UI::headless = true;
    EXPECT_EXIT(System::report(rt::Error(u"headless failure")), testing::ExitedWithCode(System::ERROR_EXIT_STATUS),
                "headless failure");
    nativeui::UI::headless = false;
    pressEveryBox(2);  // "Exit"
    EXPECT_EXIT(System::report(rt::Error(u"leaving")), testing::ExitedWithCode(System::ERROR_EXIT_STATUS), "");
}

TEST_F(gcore_System, AcceptedQuitEndsTheLoopAndARefusedOneDoesNot) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(System::mainLoop());
    gcore::Window::inst->onClose = [] { return false; };
    SDL_PushEvent(&quit);
    EXPECT_TRUE(System::runMainLoopPass());
}

// External linkage, so the program exports its name and the report can show it.
__attribute__((noinline)) void gcoreSystemTestFailsInUpdate() { throw rt::Error(u"update failed"); }

TEST_F(gcore_System, TheDefaultReportShowsWhereTheErrorWasRaised) {
    struct Box : rt::Object {
        rt::String text;
    };
    auto* box = new Box();
    nativeui::UI::showBox = [box](nativeui::WindowRecord* r) {
        box->text = r->message;
        return 0;
    };
    try {
        gcoreSystemTestFailsInUpdate();
        FAIL();
    } catch (const rt::Error& e) {
        rt::Array<rt::String>* stack = e.stack();
        ASSERT_GT(stack->length(), 1);
        ASSERT_TRUE((*stack)[0].contains(u"gcoreSystemTestFailsInUpdate"));
        std::string lines;
        for (const rt::String& entry : *stack) lines += "\nCalled from " + entry.toStdString();
        testing::internal::CaptureStdout();
        System::report(e);
        // The message and its stack, innermost call first, as one printed line.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "update failed" + lines + "\n");
        EXPECT_EQ(box->text.toStdString(), "update failed\n" + lines);
    }
}

// The engine's one-time block registers the watchdog tick and the cursor animation with the
// main loop. It runs once per process, so the check runs in a process of its own, which ends
// with 100 x (events at priority -1) + 10 x (events that keep the runner going) + the frame
// the queue moved a three-frame cursor to.
[[noreturn]] void initAndRunTheQueue() {
    while (gcore::MainLoop::pending) gcore::MainLoop::pending->stop();
    System::classInit();
    int registered = 0;
    int blocking = 0;
    for (gcore::MainEvent* e = gcore::MainLoop::pending; e; e = e->next) {
        registered += e->priority == -1;
        blocking += e->isBlocking;
    }
    auto* frames = rt::Array<gcore::BitmapData*>::of(
        {new gcore::BitmapData(4, 4), new gcore::BitmapData(4, 4), new gcore::BitmapData(4, 4)});
    System::setNativeCursor(gcore::Cursor::Custom(new gcore::CustomCursor(frames, 10, 0, 0)));
    gcore::Timer::elapsedTime = 0.25;
    gcore::MainLoop::runPendingEvents();
    std::exit(registered * 100 + blocking * 10 + System::currentCustomCursor->frameIndex);
}

TEST(gcore_System_Init, RegistersTheWatchdogAndTheCursorAnimation) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Two events; only the cursor's keeps the runner going; the cursor reached frame 2.
    EXPECT_EXIT(initAndRunTheQueue(), testing::ExitedWithCode(212), "");
}
