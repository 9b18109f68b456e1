#include "platform/Launcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gcore/System.h"
#include "platform/LauncherApp.h"
#include "platform/Screenshot.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/File.h"

using platform::Launcher;

namespace {

rt::String parse(std::initializer_list<const char*> args) {
    Launcher::headless = false;
    Launcher::frames = -1;
    Launcher::screenshot = rt::String();
    Launcher::seed.reset();
    Launcher::screenWidth = Launcher::screenHeight = 0;
    char* argv[16] = {const_cast<char*>("vevodo")};
    int argc = 1;
    for (const char* a : args) argv[argc++] = const_cast<char*>(a);
    return Launcher::parse(argc, argv);
}

}  // namespace

TEST(platform_Launcher, ReadsEveryFlag) {
    EXPECT_TRUE(parse({"--headless", "--frames", "120", "--screenshot", "/tmp/a.png", "--res", "/r", "--documents",
                       "/d", "--seed", "42", "--screen", "1280x720"})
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

    // Defaults: a window, no frame limit, the built sample pack, the user's data folder.
    EXPECT_TRUE(parse({}).isNull());
    EXPECT_FALSE(Launcher::headless);
    EXPECT_EQ(Launcher::frames, -1);
    EXPECT_FALSE(Launcher::resPath.isNull());
    EXPECT_TRUE(Launcher::documentsPath.endsWith(u"vevodo"));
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

TEST(platform_LauncherApp, ClearColourMovesWithTheFrames) {
    EXPECT_EQ(static_cast<rt::UInt>(platform::LauncherApp::colorOf(0)), 0xFF203060u);
    EXPECT_EQ(static_cast<rt::UInt>(platform::LauncherApp::colorOf(5)), 0xFF203560u);
    EXPECT_EQ(platform::LauncherApp::colorOf(127), platform::LauncherApp::colorOf(0));
    EXPECT_EQ(platform::LauncherApp::colorOf(128), platform::LauncherApp::colorOf(0));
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
