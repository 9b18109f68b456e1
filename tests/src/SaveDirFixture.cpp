#include "src/SaveDirFixture.h"

#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <fstream>
#include <sstream>

#include "Audio.h"
#include "Boot.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "gcore/Res.h"
#include "gcore/snd/Manager.h"
#include "mobile/Cloud.h"
#include "mobile/FS.h"
#include "mobile/Res.h"
#include "mobile/Social.h"
#include "pl/TouchController.h"
#include "pl/input/InputConfigHandler.h"
#include "pr/Game.h"
#include "rt/Clock.h"
#include "src/LangFixture.h"
#include "tool/Controller.h"
#include "tool/File.h"
#include "tool/LogUtils.h"
#include "ui/OptionsBase.h"

namespace fixture {

namespace {

int removeEntry(const char* path, const struct stat*, int, FTW*) { return ::remove(path); }

void resetStatics() {
    tool::LogUtils::buffer = nullptr;
    tool::LogUtils::minSeverity.reset();
    tool::LogUtils::logFile = rt::String();
    tool::LogUtils::logDir = rt::String();
    tool::File::PATH = rt::String();
    mobile::Cloud::_initialized = false;
    mobile::Cloud::_isCloudStorageAvailable = false;
    mobile::Social::isSignedIn = false;
    pl::TouchController::lastKnownControllerCount = 0;
    ui::OptionsBase::shouldUpdateEveryWidget = false;
    Options::_keepUniqId = rt::String();
    Options::keyLayout = rt::String();
    Boot::ME = nullptr;
    // A root process made by a test leaves the process forest with it.
    if (Main::ME && !Main::ME->isDisposed()) Main::ME->disposeImmediately();
    Main::ME = nullptr;
    Audio::ME = nullptr;
    pr::Game::ME = nullptr;
    gcore::snd::Manager::setInstance(nullptr);
    pl::input::InputConfigHandler::inputLayoutData = nullptr;
    pl::input::InputConfigHandler::screenRatio = rt::String();
    gcore::Res::set_loader(nullptr);
    mobile::FS::setDocumentPath(rt::String());
}

}  // namespace

void SaveDir::SetUp() {
    const char* tz = getenv("TZ");
    hadTz = tz != nullptr;
    if (tz) savedTz = tz;
    setenv("TZ", "UTC", 1);
    tzset();
    rt::Clock::setWallOverride(NOW_MS);

    snprintf(root, sizeof root, "%s", "/tmp/vv-save-XXXXXX");
    ASSERT_NE(mkdtemp(root), nullptr);
    docs = rt::String::fromUtf8(root);
    resetStatics();
    // Applying options sets the language: no catalogues unless a test serves some, and what the
    // language code reports goes to a journal instead of the error stream.
    freshLang();
    mobile::FS::setDocumentPath(docs);
    // Applying options sets the master volume: a manager without an output device.
    gcore::snd::Manager::setInstance(new gcore::snd::Manager([]() -> gcore::snd::Driver* { return nullptr; }));
    tool::File::PATH = docs + u"/save";
    tool::LogUtils::logDir = docs + u"/logs/";
    if (startLog) tool::LogUtils::init();
}

void SaveDir::TearDown() {
    resetStatics();
    Lang::initStatics();
    rt::Clock::clearWallOverride();
    if (hadTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    nftw(root, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string SaveDir::read(const rt::String& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void SaveDir::write(const rt::String& path, const std::string& text) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << text;
}

void SaveDir::usePack() { mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res"); }

void SaveDir::makeController() {
    Boot::ME = new Boot();
    Boot::ME->controller = new tool::Controller();
}

}  // namespace fixture
