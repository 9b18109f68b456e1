#include "platform/Launcher.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>

#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"
#include "gcore/System.h"
#include "mobile/FS.h"
#include "nativeui/UI.h"
#include "platform/Device.h"
#include "platform/FrameDriver.h"
#include "platform/InputScript.h"
#include "mobile/Utils.h"
#include "rt/Clock.h"
#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/Gc.h"
#include "rt/Random.h"

#ifndef VV_DEFAULT_RES
#define VV_DEFAULT_RES "content"
#endif

namespace platform {

namespace {

// A whole number from its text; nothing when the text is not one.
std::optional<rt::Int> wholeNumber(const rt::String& text) {
    std::optional<rt::Int> n = text.parseInt();
    if (!n || rt::String::ofInt(*n) != text) return std::nullopt;
    return n;
}

rt::String defaultDocuments() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return rt::String::fromUtf8(data) + u"/vevodo";
    const char* home = std::getenv("HOME");
    return rt::String::fromUtf8(home ? home : ".") + u"/.local/share/vevodo";
}

}  // namespace

bool Launcher::headless = false;
rt::Int Launcher::frames = -1;
rt::String Launcher::screenshot;
rt::String Launcher::memoryReport;
rt::String Launcher::resPath;
rt::String Launcher::documentsPath;
std::optional<rt::UInt> Launcher::seed;
rt::Int Launcher::screenWidth = 0;
rt::Int Launcher::screenHeight = 0;
InputScript* Launcher::input = nullptr;

rt::String Launcher::usage() {
    return u"usage: vevodo [--headless] [--frames N] [--screenshot FILE.png] [--res PATH] [--documents DIR]\n"
           u"              [--seed N] [--screen WxH] [--input FILE] [--memory-report FILE.csv]";
}

rt::String Launcher::parse(int argc, char** argv) {
    resPath = rt::String::fromUtf8(VV_DEFAULT_RES);
    documentsPath = defaultDocuments();
    for (int i = 1; i < argc; i++) {
        rt::String flag = rt::String::fromUtf8(argv[i]);
        if (flag == rt::String(u"--headless")) {
            headless = true;
            continue;
        }
        if (flag == rt::String(u"--help")) return usage();
        bool takesValue = flag == rt::String(u"--frames") || flag == rt::String(u"--screenshot") ||
                          flag == rt::String(u"--res") || flag == rt::String(u"--documents") ||
                          flag == rt::String(u"--seed") || flag == rt::String(u"--screen") ||
                          flag == rt::String(u"--input") || flag == rt::String(u"--memory-report");
        if (!takesValue) return rt::String(u"unknown option ") + flag;
        if (i + 1 >= argc) return flag + u" needs a value";
        rt::String value = rt::String::fromUtf8(argv[++i]);
        if (flag == rt::String(u"--frames")) {
            std::optional<rt::Int> n = wholeNumber(value);
            if (!n || *n < 1) return rt::String(u"--frames needs a count of at least 1, not ") + value;
            frames = *n;
        } else if (flag == rt::String(u"--screenshot")) {
            screenshot = value;
        } else if (flag == rt::String(u"--memory-report")) {
            memoryReport = value;
        } else if (flag == rt::String(u"--res")) {
            resPath = value;
        } else if (flag == rt::String(u"--input")) {
            try {
                input = InputScript::load(value);
            } catch (const rt::Error& e) {
                return e.message();
            }
        } else if (flag == rt::String(u"--documents")) {
            documentsPath = value;
        } else if (flag == rt::String(u"--seed")) {
            std::optional<rt::Int> n = wholeNumber(value);
            if (!n) return rt::String(u"--seed needs a whole number, not ") + value;
            seed = static_cast<rt::UInt>(*n);
        } else {
            rt::Int x = value.indexOf(u"x");
            std::optional<rt::Int> w = x > 0 ? wholeNumber(value.substr(0, x)) : std::nullopt;
            std::optional<rt::Int> h = x > 0 ? wholeNumber(value.substr(x + 1)) : std::nullopt;
            if (!w || !h || *w < 1 || *h < 1) return rt::String(u"--screen needs WIDTHxHEIGHT, not ") + value;
            screenWidth = *w;
            screenHeight = *h;
        }
    }
    // A screenshot is of the last frame: without a frame count the run stops after one.
    if (!screenshot.isNull() && frames < 0) frames = 1;
    return rt::String();
}

void Launcher::prepare() {
    if (headless) {
        // Keep a driver the person chose (x11 under a virtual display gives real-window shots).
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LP_NUM_THREADS", "4", 0);
        nativeui::UI::headless = true;
        // Every clock the game reads moves by exactly one frame step per pass, so the same run
        // comes out the same on any machine.
        rt::Clock::setManual(1.0);
        gcore::MainLoop::add([] { rt::Clock::advance(FRAME_STEP); }, std::numeric_limits<rt::Int>::max())
            ->isBlocking = false;
    }
    if (seed) rt::Random::seed(*seed);
    // A desktop has a keyboard, and a scripted run types on it.
    mobile::Utils::keyboardPresent = true;
    // The device's folders: --res names the folder of res.pak (or res.pak itself).
    rt::String res = resPath;
    if (res.toLowerCase().endsWith(u".pak")) {
        rt::Int slash = res.lastIndexOf(u"/");
        res = slash < 0 ? rt::String(u".") : res.substring(0, slash);
    }
    mobile::FS::setResourcePath(res);
    mobile::FS::setDocumentPath(documentsPath);
    Device::nativeWidth = screenWidth;
    Device::nativeHeight = screenHeight;
}

int Launcher::main(int argc, char** argv, void (*program)()) {
    rt::init();
    rt::String problem = parse(argc, argv);
    if (!problem.isNull()) {
        bool help = problem == usage();
        std::fprintf(help ? stdout : stderr, "%s\n", problem.utf8());
        if (!help) std::fprintf(stderr, "%s\n", usage().utf8());
        return help ? 0 : 2;
    }
    return guard([program] {
        prepare();
        FrameDriver::install(frames, screenshot, memoryReport)->script = input;
        program();
    });
}

int Launcher::guard(rt::Fn<void()> body) {
    try {
        body();
        return 0;
    } catch (const rt::Error& e) {
        return uncaught(e);
    } catch (const std::exception& e) {
        return uncaught(rt::Error(rt::String::fromUtf8(e.what())));
    } catch (...) {
        return uncaught(rt::Error(u"????"));
    }
}

int Launcher::uncaught(const rt::Error& e) {
    // The handler in force hears of it first: the game's saves its logs and ends the program,
    // the default prints it and shows its box (headless, that box ends the program at once,
    // with the same status).
    gcore::System::report(e);
    std::printf("Uncaught exception: %s\n", e.message().utf8());
    for (const rt::String& entry : *e.stack()) std::printf("Called from %s\n", entry.utf8());
    std::fflush(stdout);
    return 1;
}

}  // namespace platform
