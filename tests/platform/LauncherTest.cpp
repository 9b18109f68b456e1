#include "platform/Launcher.h"

#include <gtest/gtest.h>

#include <limits>

#include <stdexcept>
#include <string>

#include "gcore/System.h"
#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"
#include "platform/FrameDriver.h"
#include "platform/Screenshot.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/File.h"
#include "support/Errors.h"
#include "support/Headless.h"

using platform::Launcher;

namespace {

rt::String parse(std::initializer_list<const char*> args) {
    Launcher::headless = false;
    Launcher::frames = -1;
    Launcher::screenshot = rt::String();
    Launcher::memoryReport = rt::String();
    Launcher::seed.reset();
    Launcher::screenWidth = Launcher::screenHeight = 0;
    char* argv[24] = {const_cast<char*>("vevodo")};
    int argc = 1;
    for (const char* a : args) argv[argc++] = const_cast<char*>(a);
    return Launcher::parse(argc, argv);
}

}  // namespace

TEST(platform_Launcher, ReadsEveryFlag) {
    EXPECT_TRUE(parse({"--headless", "--frames", "120", "--screenshot", "/tmp/a.png", "--res", "/r", "--documents",
                       "/d", "--seed", "42", "--screen", "1280x720", "--memory-report", "/tmp/m.csv"})
                    .isNull());
    EXPECT_TRUE(Launcher::headless);
    EXPECT_EQ(Launcher::frames, 120);
    EXPECT_EQ(Launcher::screenshot, rt::String(u"/tmp/a.png"));
    EXPECT_EQ(Launcher::resPath, rt::String(u"/r"));
    EXPECT_EQ(Launcher::documentsPath, rt::String(u"/d"));
    ASSERT_TRUE(Launcher::seed.has_value());
    EXPECT_EQ(*Launcher::seed, 42u);
    EXPECT_EQ(Launcher::screenWidth, 1280);
    EXPECT_EQ(Launcher::screenHeight, 720);
    EXPECT_EQ(Launcher::memoryReport, rt::String(u"/tmp/m.csv"));

    // Defaults: a window, no frame limit, the built sample pack, the user's data folder.
    EXPECT_TRUE(parse({}).isNull());
    EXPECT_FALSE(Launcher::headless);
    EXPECT_EQ(Launcher::frames, -1);
    EXPECT_FALSE(Launcher::resPath.isNull());
    EXPECT_TRUE(Launcher::documentsPath.endsWith(u"vevodo"));
    EXPECT_TRUE(Launcher::memoryReport.isNull());
    // A screenshot without a frame count is of the first frame.
    EXPECT_TRUE(parse({"--screenshot", "x.png"}).isNull());
    EXPECT_EQ(Launcher::frames, 1);
}

TEST(platform_Launcher, RefusesWrongFlags) {
    struct Case {
        std::initializer_list<const char*> args;
        const char16_t* message;
    };
    const Case cases[] = {
        {{"--bogus"}, u"unknown option --bogus"},
        {{"--frames"}, u"--frames needs a value"},
        {{"--frames", "0"}, u"--frames needs a count of at least 1, not 0"},
        {{"--frames", "12x"}, u"--frames needs a count of at least 1, not 12x"},
        {{"--seed", "abc"}, u"--seed needs a whole number, not abc"},
        {{"--screen", "1280"}, u"--screen needs WIDTHxHEIGHT, not 1280"},
        {{"--screen", "0x720"}, u"--screen needs WIDTHxHEIGHT, not 0x720"},
        {{"--memory-report"}, u"--memory-report needs a value"},
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.args), rt::String::fromUnits(c.message));
}

TEST(platform_Screenshot, WritesAPngThatReadsBackTheSame) {
    rt::Bytes* pixels = rt::Bytes::alloc(3 * 2 * 4);
    for (rt::Int i = 0; i < pixels->length(); i++) pixels->set(i, static_cast<std::uint8_t>(i * 10));
    rt::String path = u"/tmp/vevodo_screenshot_test.png";
    platform::Screenshot::save(path, pixels, 3, 2);
    rt::Int w = 0, h = 0;
    rt::Bytes* back = platform::Screenshot::load(path, w, h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_TRUE(back->equals(pixels));
    rt::File::deleteFile(path);
    EXPECT_THROW(platform::Screenshot::save(u"/nonexistent-dir/x.png", pixels, 3, 2), rt::Error);
    EXPECT_THROW(platform::Screenshot::save(path, pixels, 4, 2), rt::Error);
}

TEST(platform_FrameDriver, WrapsTheLoopBodyOnceAndCountsItsPasses) {
    struct Counter : rt::Object {
        rt::Int a = 0, b = 0;
    };
    auto* n = new Counter();
    rt::Fn<void()> saved = gcore::System::getCurrentLoop();
    auto* d = platform::FrameDriver::install(-1, rt::String());
    d->watch();  // no loop body yet: nothing to wrap
    EXPECT_TRUE(gcore::System::getCurrentLoop().isNull() == saved.isNull());
    gcore::System::setLoop([n] { n->a++; });
    d->watch();
    d->watch();  // already wrapped: not wrapped twice
    for (int i = 0; i < 3; i++) gcore::System::getCurrentLoop()();
    EXPECT_EQ(n->a, 3);
    EXPECT_EQ(d->count, 3);
    // A new body installed by the application is wrapped in turn.
    gcore::System::setLoop([n] { n->b++; });
    d->watch();
    gcore::System::getCurrentLoop()();
    EXPECT_EQ(n->a, 3);
    EXPECT_EQ(n->b, 1);
    EXPECT_EQ(d->count, 4);
    gcore::System::setLoop(saved);
    // The driver's own event goes, so that no later test's loop body is wrapped.
    auto* mine = new rt::Array<gcore::MainEvent*>();
    for (gcore::MainEvent* e = gcore::MainLoop::pending; e; e = e->next)
        if (e->priority == std::numeric_limits<rt::Int>::min()) mine->push(e);
    for (gcore::MainEvent* e : *mine) e->stop();
}

TEST(platform_FrameDriver, WritesAMemoryReportLineEveryHundredPassesAndAtTheLast) {
    testsupport::startHeadlessSdl();
    rt::String path = u"/tmp/vevodo_memory_report_test.csv";
    auto* d = platform::FrameDriver::install(250, rt::String(), path);
    for (int i = 0; i < 250; i++) d->afterFrame();
    // The last pass asked to quit; this test is not the program: the request goes.
    SDL_FlushEvent(SDL_QUIT);
    rt::Array<rt::String>* lines = rt::File::getText(path).split(u"\n");
    rt::File::deleteFile(path);
    ASSERT_EQ(lines->length(), 5);  // the header, frames 100, 200 and 250, and the final newline
    EXPECT_EQ((*lines)[0], rt::String::fromUtf8(platform::FrameDriver::REPORT_HEADER));
    EXPECT_EQ((*lines)[4], rt::String(u""));
    rt::Int columns = (*lines)[0].split(u",")->length();
    const char16_t* frames[] = {u"100", u"200", u"250"};
    for (int i = 0; i < 3; i++) {
        rt::Array<rt::String>* cells = (*lines)[i + 1].split(u",");
        ASSERT_EQ(cells->length(), columns) << i;
        EXPECT_EQ((*cells)[0], rt::String::fromUnits(frames[i]));
        // Resident memory now and at its peak, in KiB: a running test program holds megabytes.
        rt::Int rss = *(*cells)[1].parseInt(), peak = *(*cells)[2].parseInt();
        EXPECT_GT(rss, 1024);
        EXPECT_GE(peak, rss);
    }
    for (gcore::MainEvent* e = gcore::MainLoop::pending; e;) {
        gcore::MainEvent* next = e->next;
        if (e->priority == std::numeric_limits<rt::Int>::min()) e->stop();
        e = next;
    }

    // A report that cannot be written stops the run before its first frame.
    rt::String message =
        vvtest::errorMessage([] { platform::FrameDriver::install(-1, rt::String(), u"/nonexistent-dir/m.csv"); });
    EXPECT_TRUE(message.startsWith(u"Cannot write /nonexistent-dir/m.csv")) << message.toStdString();
}

// External linkage, so the program exports its name and the printout can show it.
__attribute__((noinline)) void platformLauncherTestFailsAtStart() { throw rt::Error(u"no resources"); }

TEST(platform_Launcher, AnEscapedErrorIsReportedThenPrintedWithItsStack) {
    struct Seen : rt::Object {
        rt::Array<rt::String>* reported = new rt::Array<rt::String>();
        std::string lines;
    };
    auto* seen = new Seen();
    // The handler in force hears of the error first; it notes the stack the printout must show.
    gcore::System::reportError = [seen](const rt::Error& e) {
        seen->reported->push(e.message());
        for (const rt::String& entry : *e.stack()) seen->lines += "Called from " + entry.toStdString() + "\n";
    };
    testing::internal::CaptureStdout();
    int status = Launcher::guard([] { platformLauncherTestFailsAtStart(); });
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    ASSERT_EQ(seen->reported->length(), 1);
    EXPECT_EQ((*seen->reported)[0], rt::String(u"no resources"));
    EXPECT_EQ(out, "Uncaught exception: no resources\n" + seen->lines);
    // Innermost first: the function that raised it is the first line after the message.
    EXPECT_EQ(out.find("Called from platformLauncherTestFailsAtStart"), std::string("Uncaught exception: no resources\n").size());

    // Errors of other kinds are reported the same way; a body that returns is status 0.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Launcher::guard([] { throw std::runtime_error("from a library"); }), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Uncaught exception: from a library\nCalled from ", 0), 0u);
    EXPECT_EQ(Launcher::guard([] {}), 0);
    gcore::System::reportError = nullptr;
}
