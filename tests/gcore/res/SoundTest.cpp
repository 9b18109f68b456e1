#include "gcore/res/Sound.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gcore/ResTestSupport.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/res/Loader.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/ChannelGroup.h"
#include "gcore/snd/Mp3Data.h"
#include "gcore/snd/OggData.h"
#include "gcore/snd/SoundTestSupport.h"
#include "gcore/snd/WavData.h"
#include "mobile/Res.h"
#include "rt/Dyn.h"
#include "rt/File.h"
#include "rt/Json.h"

using namespace vvtest;
using namespace vvtest::snd;

TEST(gcore_res_Sound, TheFirstBytePicksTheDecoder) {
    rt::Bytes* ogg = rt::File::getBytes(rt::String::fromUtf8(fixturePath("tone_mono.ogg")));
    rt::Bytes* wav = wavFile(rampPcm16(10), 8000, 1, 16);
    struct Case {
        const char* name;
        rt::Bytes* bytes;
        const char* kind;  // the decoder's class, or the error
    };
    for (Case k : {Case{"id3.mp3", mp3File(3, false, -1, -1, true), "mp3"}, Case{"sync.mp3", mp3File(3, false), "mp3"},
                   Case{"a.ogg", ogg, "ogg"}, Case{"a.wav", wav, "wav"},
                   Case{"empty.wav", rt::Bytes::alloc(0), "Unsupported sound format empty.wav"},
                   Case{"text.wav", textBytes("hello"), "Unsupported sound format text.wav"}}) {
        gcore::res::Sound* s = fileSound(k.name, k.bytes);
        std::string got;
        try {
            gcore::snd::Data* d = s->getData();
            got = dynamic_cast<gcore::snd::Mp3Data*>(d)   ? "mp3"
                  : dynamic_cast<gcore::snd::OggData*>(d) ? "ogg"
                  : dynamic_cast<gcore::snd::WavData*>(d) ? "wav"
                                                          : "?";
            EXPECT_EQ(s->getData(), d) << k.name;  // made once and kept
        } catch (const rt::Error& e) {
            got = e.what();
        }
        EXPECT_EQ(got, k.kind) << k.name;
    }
}

class gcore_res_SoundPlaying : public ManagerFixture {};

TEST_F(gcore_res_SoundPlaying, PlayingASoundGivesItsChannelAndStopReleasesIt) {
    gcore::res::Sound* s = pcmSound("sfx/a.wav", 44100);
    auto* group = new gcore::snd::ChannelGroup(u"ui");
    gcore::snd::Channel* c = s->play(true, 0.25, group);
    EXPECT_EQ(s->channel, c);
    EXPECT_TRUE(c->loop);
    EXPECT_DOUBLE_EQ(c->volume, 0.25);
    EXPECT_EQ(c->currentFade, nullptr);
    EXPECT_EQ(c->channelGroup, group);
    EXPECT_EQ(c->soundGroup, manager->masterSoundGroup);
    EXPECT_DOUBLE_EQ(s->lastPlay, rt::Clock::stamp());
    s->stop();
    EXPECT_EQ(c->manager, nullptr);
    EXPECT_EQ(s->channel, nullptr);

    s->play();
    s->dispose();
    EXPECT_EQ(s->data, nullptr);
    EXPECT_EQ(manager->channels, nullptr);
}

TEST(gcore_res_Sound, EverySoundOfTheSamplePackDecodesThroughTheLoader) {
    rt::String resDir = rt::String::fromUtf8(VV_CONTENT_DIR);
    mobile::Res::initPak(resDir + u"/res");
    rt::Dyn recipes = rt::Json::parse(rt::File::getText(rt::String::fromUtf8(VV_SOURCE_DIR "/content/sound/sounds.json")));
    rt::Int count = 0;
    for (const rt::Dyn& r : *recipes.field(u"sounds").asArray()) {
        rt::String path = r.field(u"path").asString();
        gcore::res::Sound* s = gcore::Res::load(path)->toSound();
        EXPECT_EQ(gcore::Res::load(path)->toSound(), s) << str(path);  // one object per path
        gcore::snd::Data* d = s->getData();
        EXPECT_EQ(d->samplingRate, r.field(u"rate").asInt()) << str(path);
        EXPECT_EQ(d->channels, r.field(u"channels").asInt()) << str(path);
        EXPECT_NEAR(d->get_duration(), r.field(u"seconds").asFloat(), 1e-3) << str(path);
        bool ogg = r.field(u"container").asString() == u"ogg";
        EXPECT_EQ(dynamic_cast<gcore::snd::OggData*>(d) != nullptr, ogg) << str(path);
        count++;
    }
    EXPECT_GT(count, 0);
    gcore::Res::set_loader(nullptr);
}
