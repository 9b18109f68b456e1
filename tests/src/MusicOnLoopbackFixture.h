#pragma once
// The root process (options, audio) over the sample pack and its database, its sound mixed by
// OpenAL Soft's loopback device on a clock the test moves: the music tests play the pack's real
// Ogg tunes and hear what comes out.
#include <string>

#include "rt/String.h"
#include "src/SaveDirFixture.h"

class Audio;
namespace gcore::res {
class Sound;
}
namespace gcore::snd {
class Channel;
class Manager;
}  // namespace gcore::snd
namespace gcore::snd::openal {
class Driver;
}

namespace fixture {

class MusicOnLoopback : public SaveDir {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame at 60 a second: the clock, the process tree (the audio's fades and mixes), the
    // sound manager, then a frame of mixed output; answers its loudness (root mean square of
    // both sides).
    double frame();
    // The loudest of n frames.
    double frames(int n);
    // The pack's tune through the music packs (the chosen folder when none is given).
    static gcore::res::Sound* tune(const char16_t* name, const char16_t* folder = nullptr);
    static bool alive(gcore::snd::Channel* c);
    // A null text for a null pointer.
    static rt::String text(const char16_t* s);
    static std::string str(const char16_t* s) { return text(s).toStdString(); }
    // The resource path of a sound, "(none)" for none.
    static std::string pathOf(gcore::res::Sound* s);

    static constexpr int RATE = 44100;
    static constexpr int PER_FRAME = RATE / 60;

    gcore::snd::openal::Driver* driver = nullptr;
    gcore::snd::Manager* manager = nullptr;
    Audio* audio = nullptr;
};

}  // namespace fixture
