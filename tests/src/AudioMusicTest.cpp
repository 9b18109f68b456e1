// The music of the audio and the music packs, on the sample pack's Ogg tunes, mixed by OpenAL
// Soft's loopback device on a clock the test moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "Audio.h"
#include "Const.h"
#include "Data.h"
#include "Main.h"
#include "Options.h"
#include "cdb/Row.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/ChannelGroup.h"
#include "gcore/snd/Data.h"
#include "gcore/snd/Manager.h"
#include "gcore/snd/SoundTestSupport.h"
#include "gcore/snd/openal/Driver.h"
#include "libs/Process.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "src/SaveDirFixture.h"
#include "tool/MusicManager.h"

using gcore::snd::Channel;
using tool::MusicManager;

namespace {

constexpr rt::Int RATE = 44100;
constexpr rt::Int PER_FRAME = RATE / 60;

rt::String text(const char16_t* s) { return s ? rt::String::fromUnits(s) : rt::String(); }
std::string str(const char16_t* s) { return text(s).toStdString(); }

std::string pathOf(gcore::res::Sound* s) { return s ? s->entry->get_path().toStdString() : "(none)"; }

// The root process (options, audio) over the sample pack and its database, its sound mixed by a
// loopback device.
class MusicOnLoopback : public fixture::SaveDir {
protected:
    void SetUp() override {
        fixture::SaveDir::SetUp();
        makeController();
        Options::keyLayout = u"qwerty";
        usePack();
        Data::loadFrom(Const::CDB_PATH);
        vvtest::snd::useProjectOpenALSettings();
        driver = gcore::snd::openal::Driver::openLoopback(RATE);
        manager = vvtest::snd::ManagerFixture::installOver(driver);
        rt::Clock::setManual(0);
        Main::create();
        audio = Main::ME->audio;
    }
    void TearDown() override {
        while (manager->channels) manager->releaseChannel(manager->channels);
        driver->dispose();
        rt::Clock::setReal();
        fixture::SaveDir::TearDown();
    }

    // One frame at 60 a second: the clock, the process tree (the audio's fades and mixes), the
    // sound manager, then a frame of mixed output; answers its loudness (root mean square of
    // both sides).
    double frame() {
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
    // The loudest of n frames.
    double frames(int n) {
        double loudest = 0;
        for (int i = 0; i < n; i++) loudest = std::max(loudest, frame());
        return loudest;
    }
    static gcore::res::Sound* tune(const char16_t* name, const char16_t* folder = nullptr) {
        return MusicManager::get(text(name), text(folder));
    }
    static bool alive(Channel* c) { return c->manager != nullptr; }

    gcore::snd::openal::Driver* driver = nullptr;
    gcore::snd::Manager* manager = nullptr;
    Audio* audio = nullptr;
};

class AudioMusic : public MusicOnLoopback {};
class tool_MusicManagerPack : public MusicOnLoopback {};

}  // namespace

TEST_F(AudioMusic, ATuneLoopsAndAnIntroPlaysOnceBeforeItsLoop) {
    gcore::res::Sound* intro = tune(u"prison_intro");  // 2 s, read whole
    gcore::res::Sound* loop = tune(u"prison_loop");    // 8 s, streamed
    Channel* c = audio->playMusic(loop, intro);
    EXPECT_EQ(audio->music, c);
    EXPECT_EQ(c->channelGroup, audio->musicChanGroup);
    EXPECT_TRUE(c->loop);
    EXPECT_EQ(c->sound, intro);
    EXPECT_EQ(audio->currentMusicName.toStdString(), "music/default/prison_loop.ogg") << "the loop names the music";

    double loudest = 0;
    rt::Float switchedAt = -1;
    for (int f = 0; f < 60 * 3; f++) {
        loudest = std::max(loudest, frame());
        if (switchedAt < 0 && c->sound == loop) switchedAt = rt::Clock::stamp();
    }
    EXPECT_NEAR(switchedAt, 2.0, 0.1) << "the loop follows the intro on the same channel";
    EXPECT_GT(loudest, 300);
    frames(60 * 8);
    EXPECT_TRUE(alive(c)) << "the loop goes round";
    EXPECT_EQ(c->sound, loop);
    EXPECT_GT(frames(10), 300);

    // A new tune stops the old one at once.
    Channel* next = audio->playMusic(tune(u"training_loop"));
    EXPECT_FALSE(alive(c));
    EXPECT_EQ(next->sound, tune(u"training_loop"));
    EXPECT_EQ(audio->currentMusicName.toStdString(), "music/default/training_loop.ogg");
    EXPECT_THROW(audio->playMusic(nullptr), rt::Error);
    EXPECT_EQ(audio->music, next);
}

TEST_F(AudioMusic, StopMusicEndsBothTracksAtOnceOrFadesThemOutUnderANewTune) {
    Channel* m = audio->playMusic(tune(u"prison_loop"));
    audio->overrideMusic(tune(u"bossrush_loop"));
    Channel* o = audio->musicOverride;
    EXPECT_GT(frames(30), 300);
    audio->stopMusic();
    EXPECT_FALSE(alive(m));
    EXPECT_FALSE(alive(o));
    EXPECT_EQ(audio->music, nullptr);
    EXPECT_EQ(audio->musicOverride, nullptr);
    EXPECT_TRUE(audio->currentMusicName.isNull());
    frame();
    EXPECT_EQ(frames(5), 0) << "silence";

    // Faded out over 2 s; a tune started meanwhile plays at once over them.
    m = audio->playMusic(tune(u"prison_loop"));
    audio->overrideMusic(tune(u"bossrush_loop"), nullptr, 0.5);
    o = audio->musicOverride;
    frames(31);
    EXPECT_EQ(o->volume, 1);
    audio->stopMusic(2);
    EXPECT_TRUE(audio->currentMusicName.isNull());
    EXPECT_EQ(audio->music, nullptr) << "forgotten at once";
    EXPECT_EQ(audio->musicOverride, nullptr);
    frames(60);
    EXPECT_NEAR(o->volume, 0.5, 0.02);
    Channel* n = audio->playMusic(tune(u"training_loop"));
    EXPECT_EQ(audio->music, n);
    EXPECT_EQ(audio->currentMusicName.toStdString(), "music/default/training_loop.ogg");
    EXPECT_TRUE(alive(m) && alive(o)) << "the old tracks go on fading";
    frames(62);
    EXPECT_FALSE(alive(m));
    EXPECT_FALSE(alive(o));
    EXPECT_TRUE(alive(n));
    EXPECT_EQ(n->volume, 1);
    EXPECT_GT(frames(10), 300);
}

TEST_F(AudioMusic, AnOverrideFadesInOverTheMainTuneAndGivesItBack) {
    Channel* m = audio->playMusic(tune(u"prison_loop"));
    frames(10);
    audio->overrideMusic(tune(u"bossrush_loop"));  // 0.75 s
    Channel* o = audio->musicOverride;
    EXPECT_EQ(o->volume, 0);
    EXPECT_TRUE(o->loop);
    EXPECT_EQ(o->channelGroup, audio->musicChanGroup);
    EXPECT_EQ(audio->currentMusicName.toStdString(), "music/default/prison_loop.ogg") << "the main tune stays current";
    frames(23);
    EXPECT_NEAR(m->volume, 0.5, 0.03);
    EXPECT_NEAR(o->volume, 0.5, 0.03);
    frames(23);
    EXPECT_EQ(m->volume, 0);
    EXPECT_TRUE(alive(m)) << "the main tune goes on underneath";
    EXPECT_EQ(o->volume, 1);
    EXPECT_GT(frames(10), 300);

    // A second override replaces the first at once; the main tune stays down.
    audio->overrideMusic(tune(u"prison_loop", u"chiptune"), tune(u"prison_intro"));
    Channel* o2 = audio->musicOverride;
    EXPECT_FALSE(alive(o));
    EXPECT_EQ(o2->sound, tune(u"prison_intro"));
    frames(46);
    EXPECT_EQ(o2->volume, 1);
    EXPECT_EQ(m->volume, 0);

    audio->stopOverrideMusic();
    EXPECT_EQ(audio->musicOverride, nullptr) << "forgotten at once";
    frames(23);
    EXPECT_TRUE(alive(o2));
    EXPECT_NEAR(m->volume, 0.5, 0.03);
    frames(23);
    EXPECT_FALSE(alive(o2));
    EXPECT_EQ(m->volume, 1);

    // Without an override nothing moves.
    m->set_volume(0.3);
    audio->stopOverrideMusic();
    frames(60);
    EXPECT_EQ(m->volume, 0.3);
    EXPECT_EQ(m->currentFade, nullptr);

    // Without a main tune only the override fades in.
    audio->stopMusic();
    audio->overrideMusic(tune(u"bossrush_loop"), nullptr, 0.25);
    frames(16);
    EXPECT_EQ(audio->music, nullptr);
    EXPECT_EQ(audio->musicOverride->volume, 1);
    EXPECT_GT(frames(10), 300);
    EXPECT_THROW(audio->overrideMusic(nullptr), rt::Error);
}

TEST_F(AudioMusic, FadingTheTracksToAVolumeWithOrWithoutTime) {
    Channel* m = audio->playMusic(tune(u"prison_loop"));
    audio->overrideMusic(tune(u"bossrush_loop"), nullptr, 0);
    frame();
    Channel* o = audio->musicOverride;
    ASSERT_EQ(m->volume, 0);
    ASSERT_EQ(o->volume, 1);
    int ends = 0;
    audio->fadeMusicToVolume(1, [&ends] { ends++; }, 0.5);
    frames(30);
    EXPECT_NEAR(m->volume, 0.25, 0.02);
    EXPECT_NEAR(o->volume, 0.75, 0.02);
    frames(31);
    EXPECT_EQ(m->volume, 0.5);
    EXPECT_EQ(o->volume, 0.5);
    EXPECT_EQ(ends, 2) << "each track ends its fade";

    audio->fadeMainMusicToVolume(2, [&ends] { ends++; }, 1);
    frames(30);
    audio->fadeMainMusicToVolume(0.2);  // at once: the fade is dropped with its end
    EXPECT_EQ(m->volume, 0.2);
    EXPECT_EQ(m->currentFade, nullptr);
    audio->fadeOverrideMusicToVolume(0, [&ends] { ends++; }, 0.7);
    EXPECT_EQ(o->volume, 0.7);
    audio->fadeOverrideMusicToVolume(0.5, 0.1);
    frames(120);
    EXPECT_EQ(m->volume, 0.2);
    EXPECT_EQ(o->volume, 0.1);
    EXPECT_EQ(ends, 2);

    audio->stopMusic();
    audio->fadeMusicToVolume(1, [&ends] { ends++; }, 0.5);  // no tracks: nothing
    audio->fadeMusicToVolume(0.5);
    frames(70);
    EXPECT_EQ(ends, 2);
}

TEST_F(AudioMusic, TheOverridePositionIsWrappedIntoTheTrack) {
    EXPECT_EQ(audio->getOverrideMusicPosition(), 0) << "no override";
    audio->setOverrideMusicPosition(3);  // nothing to move
    audio->overrideMusic(tune(u"prison_loop"));  // 8 s
    Channel* o = audio->musicOverride;
    ASSERT_NEAR(o->duration, 8, 0.01);
    double d = o->duration;
    struct Case {
        double pos, expected;
    };
    for (Case c : {Case{20, 20 - 2 * d}, Case{2 * d, 0}, Case{5, 5}, Case{d, d}, Case{-3, 0}, Case{0, 0}}) {
        audio->setOverrideMusicPosition(c.pos);
        EXPECT_NEAR(audio->getOverrideMusicPosition(), c.expected, 1e-9) << c.pos;
    }
    audio->setOverrideMusicPosition(20);
    audio->setOverrideMusicPosition();
    EXPECT_EQ(audio->getOverrideMusicPosition(), 0) << "to the start when no position is given";
    audio->setOverrideMusicPosition(4.5);
    frames(30);
    EXPECT_NEAR(audio->getOverrideMusicPosition(), 5.0, 0.1) << "the track plays on from there";
}

TEST_F(tool_MusicManagerPack, ATuneMissingFromTheChosenPackLoadsFromTheDefaultFolder) {
    Main::ME->options->musicFolder = u"chiptune";
    struct Case {
        const char16_t* name;
        const char16_t* folder;
        const char* path;
    };
    const Case cases[] = {
        {u"prison_loop", nullptr, "music/chiptune/prison_loop.ogg"},
        {u"bossrush_loop", nullptr, "music/default/bossrush_loop.ogg"},  // not in the chosen pack
        {u"prison_intro", nullptr, "music/default/prison_intro.ogg"},
        {u"music/default/training_loop.ogg", nullptr, "music/chiptune/training_loop.ogg"},  // a path names its tune
        {u"prison_loop", u"default", "music/default/prison_loop.ogg"},
        {u"bossrush_loop", u"chiptune", "music/default/bossrush_loop.ogg"},
    };
    for (const Case& c : cases) {
        gcore::res::Sound* s = tune(c.name, c.folder);
        ASSERT_NE(s, nullptr) << str(c.name);
        EXPECT_EQ(pathOf(s), c.path) << str(c.name);
        EXPECT_GT(s->getData()->get_duration(), 1) << c.path << " is a real tune";
    }
    EXPECT_NE(tune(u"prison_loop")->getData()->get_duration(), tune(u"prison_loop", u"default")->getData()->get_duration())
        << "the packs hold different recordings";
    EXPECT_EQ(MusicManager::get(rt::String()), nullptr);

    // Every tune the sample levels name is in the default pack.
    for (rt::DynRecord* row : *Data::level->byIndex) {
        rt::DynRecord* props = cdb::Row::getRecord(row, u"props");
        for (const char16_t* column : {u"musicIntro", u"musicLoop"}) {
            rt::String name = props ? cdb::Row::getString(props, text(column)) : rt::String();
            if (name.isNull() || name.length() == 0) continue;
            EXPECT_EQ(pathOf(MusicManager::get(name, u"default")), "music/default/" + name.toStdString() + ".ogg");
        }
    }
}

TEST_F(tool_MusicManagerPack, TheCurrentMusicIsKnownByItsTuneName) {
    EXPECT_FALSE(MusicManager::isCurrentMusic(u"prison_loop")) << "no music yet";
    audio->playMusic(tune(u"prison_loop"));
    struct Case {
        const char16_t* name;
        bool current;
    };
    for (Case c : {Case{u"prison_loop", true}, Case{u"prison_loop.ogg", true},
                   Case{u"music/chiptune/prison_loop.ogg", true}, Case{u"training_loop", false},
                   Case{u"prison", false}}) {
        EXPECT_EQ(MusicManager::isCurrentMusic(text(c.name)), c.current) << str(c.name);
    }
    EXPECT_FALSE(MusicManager::isCurrentMusic(rt::String()));
    Audio::ME = nullptr;
    EXPECT_FALSE(MusicManager::isCurrentMusic(u"prison_loop")) << "no audio";
    Audio::ME = audio;
    audio->stopMusic(1);
    EXPECT_FALSE(MusicManager::isCurrentMusic(u"prison_loop")) << "stopped, even while fading out";
}

TEST_F(tool_MusicManagerPack, PreloadReadsTheTuneOfEveryPackAndNoOther) {
    MusicManager::preload(rt::String());
    MusicManager::preload(u"music/default/prison_loop.ogg");
    EXPECT_NE(tune(u"prison_loop", u"default")->data, nullptr);
    EXPECT_NE(tune(u"prison_loop", u"chiptune")->data, nullptr);
    EXPECT_EQ(tune(u"training_loop", u"default")->data, nullptr);
    EXPECT_EQ(tune(u"training_loop", u"chiptune")->data, nullptr);
    MusicManager::preload(u"bossrush_loop");  // the default pack's for both
    EXPECT_NE(tune(u"bossrush_loop", u"default")->data, nullptr);
}

TEST_F(tool_MusicManagerPack, RefreshPlaysTheTuneAgainFromTheChosenPackWhereItWas) {
    MusicManager::refreshMusic();
    EXPECT_EQ(audio->music, nullptr) << "no current music: nothing";
    Audio::ME = nullptr;
    MusicManager::refreshMusic();
    Audio::ME = audio;

    Channel* old = audio->playMusic(tune(u"prison_loop"), tune(u"prison_intro"));  // default: 8 s after 2 s
    frames(60 * 3);
    ASSERT_EQ(old->sound, tune(u"prison_loop"));
    Options* o = Main::ME->options;
    struct Case {
        const char16_t* folder;
        double from;
        const char* path;
        double expected;  // -1: the new tune's end
    };
    for (Case c : {Case{u"chiptune", 7, "music/chiptune/prison_loop.ogg", -1},
                   Case{u"default", 3.5, "music/default/prison_loop.ogg", 3.5},
                   Case{u"chiptune", 8, "music/chiptune/prison_loop.ogg", -1},
                   Case{u"chiptune", 0.25, "music/chiptune/prison_loop.ogg", 0.25}}) {
        o->musicFolder = text(c.folder);
        Channel* before = audio->music;
        before->set_position(c.from);
        MusicManager::refreshMusic();
        Channel* now = audio->music;
        EXPECT_NE(now, before) << c.from;
        EXPECT_FALSE(alive(before)) << c.from;
        EXPECT_EQ(pathOf(now->sound), c.path) << c.from;
        EXPECT_EQ(audio->currentMusicName.toStdString(), c.path) << c.from;
        EXPECT_TRUE(now->loop);
        EXPECT_DOUBLE_EQ(now->position, c.expected < 0 ? now->duration : c.expected) << c.from;
        EXPECT_GT(frames(20), 300) << c.from << ": it plays on";
        EXPECT_TRUE(alive(now)) << c.from;
    }
    EXPECT_NEAR(tune(u"prison_loop", u"chiptune")->getData()->get_duration(), 6, 0.01);
}
