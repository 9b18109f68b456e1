// Music packs on the sample pack's folders: the chosen one, the default one, and the audio's
// current tune.
#include <gtest/gtest.h>

#include "Audio.h"
#include "Data.h"
#include "Main.h"
#include "Options.h"
#include "cdb/Row.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/Data.h"
#include "src/MusicOnLoopbackFixture.h"
#include "tool/MusicManager.h"

using gcore::snd::Channel;
using tool::MusicManager;

namespace {

class tool_MusicManagerPack : public fixture::MusicOnLoopback {};

}  // namespace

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
