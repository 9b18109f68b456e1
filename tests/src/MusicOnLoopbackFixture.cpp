#include "src/MusicOnLoopbackFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Audio.h"
#include "Const.h"
#include "Data.h"
#include "Main.h"
#include "Options.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/Manager.h"
#include "gcore/snd/SoundTestSupport.h"
#include "gcore/snd/openal/Driver.h"
#include "libs/Process.h"
#include "rt/Clock.h"
#include "tool/MusicManager.h"

namespace fixture {

void MusicOnLoopback::SetUp() {
    SaveDir::SetUp();
    makeController();
    Options::keyLayout = u"qwerty";
    usePack();
    Data::loadFrom(Const::CDB_PATH);
    vvtest::snd::useProjectOpenALSettings();
    driver = gcore::snd::openal::Driver::openLoopback(RATE);
    manager = vvtest::snd::ManagerFixture::installOver(driver);
    rt::Clock::setManual(0);
    Main::create()->secondDone = true;  // the frames drive the audio, not the start-up screens
    audio = Main::ME->audio;
}

void MusicOnLoopback::TearDown() {
    // The device's sources go before the device.
    while (manager->channels) manager->releaseChannel(manager->channels);
    driver->dispose();
    rt::Clock::setReal();
    SaveDir::TearDown();
}

double MusicOnLoopback::frame() {
    rt::Clock::advance(1.0 / 60);
    libs::Process::updateAll(1);
    manager->update();
    rt::Bytes* out = rt::Bytes::alloc(PER_FRAME * 4);
    driver->renderSamples(out, PER_FRAME);
    double sum = 0;
    for (rt::Int i = 0; i < PER_FRAME * 2; i++) {
        double v = static_cast<std::int16_t>(out->get(i * 2) | (out->get(i * 2 + 1) << 8));
        sum += v * v;
    }
    return std::sqrt(sum / (PER_FRAME * 2));
}

double MusicOnLoopback::frames(int n) {
    double loudest = 0;
    for (int i = 0; i < n; i++) loudest = std::max(loudest, frame());
    return loudest;
}

gcore::res::Sound* MusicOnLoopback::tune(const char16_t* name, const char16_t* folder) {
    return tool::MusicManager::get(text(name), text(folder));
}

bool MusicOnLoopback::alive(gcore::snd::Channel* c) { return c->manager != nullptr; }

rt::String MusicOnLoopback::text(const char16_t* s) { return s ? rt::String::fromUnits(s) : rt::String(); }

std::string MusicOnLoopback::pathOf(gcore::res::Sound* s) {
    return s ? s->entry->get_path().toStdString() : "(none)";
}

}  // namespace fixture
