// The music of the audio, on the sample pack's Ogg tunes.
#include <gtest/gtest.h>

#include <algorithm>

#include "Audio.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/ChannelGroup.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "src/MusicOnLoopbackFixture.h"

using gcore::snd::Channel;

namespace {

class AudioMusic : public fixture::MusicOnLoopback {};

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
