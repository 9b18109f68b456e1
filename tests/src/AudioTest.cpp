#include "Audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Main.h"
#include "Options.h"
#include "SfxPrioPreset.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/ChannelGroup.h"
#include "gcore/snd/Manager.h"
#include "gcore/snd/SoundGroup.h"
#include "gcore/snd/SoundTestSupport.h"
#include "gcore/snd/effect/LowPass.h"
#include "gcore/snd/effect/Pitch.h"
#include "gcore/snd/effect/Reverb.h"
#include "libs/Process.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Random.h"
#include "src/SaveDirFixture.h"

namespace {

class AudioDesk : public fixture::SaveDir {
protected:
    void SetUp() override {
        fixture::SaveDir::SetUp();
        makeController();
        Options::keyLayout = u"qwerty";
        Main::create()->secondDone = true;  // the frames drive the audio, not the start-up screens
    }
    void TearDown() override {
        rt::Clock::setReal();
        fixture::SaveDir::TearDown();
    }
    Options* options() { return Main::ME->options; }
    // Frames of the process tree at 60 a second (tweens and delayed calls count frames), the
    // sound clock moving along.
    static void frames(int n) {
        for (int i = 0; i < n; i++) {
            rt::Clock::advance(1.0 / 60);
            libs::Process::updateAll(1);
            gcore::snd::Manager::get()->update();
        }
    }
    // The seven effect categories, in the presets' order.
    static rt::Array<gcore::snd::ChannelGroup*>* subGroups(Audio* a) {
        return rt::Array<gcore::snd::ChannelGroup*>::of({a->sfxActiveChanGroup, a->sfxEnmChanGroup,
                                                         a->sfxEnvChanGroup, a->sfxHeroChanGroup,
                                                         a->sfxInterChanGroup, a->sfxNpcChanGroup,
                                                         a->sfxWeaponChanGroup});
    }
};

}  // namespace

TEST_F(AudioDesk, MakesItsGroupsUnderTheRootWithTheOptionsVolumesAndPriorities) {
    EXPECT_EQ(Main::ME->audio, Audio::ME) << "the root process makes the audio";
    EXPECT_EQ(Audio::ME->parent, Main::ME);
    options()->musicVolume = 0.25;
    options()->sfxVolume = 0.5;
    options()->sfxHeroVolume = 0.5;
    Audio* a = Audio::create(Main::ME);
    EXPECT_EQ(Audio::ME, a);
    EXPECT_EQ(a->name.toStdString(), "Audio");
    struct Group {
        gcore::snd::ChannelGroup* group;
        const char* name;
        double priority, volume;
    };
    for (Group g : {Group{a->musicChanGroup, "music", 100, 0.25}, Group{a->uiChanGroup, "ui", 90, 0.5},
                    Group{a->jingleChanGroup, "jingle", 85, 0.5}, Group{a->sfxChanGroup, "sfx", 80, 0.5},
                    Group{a->ambientChanGroup, "ambient", 10, 0.8}, Group{a->sfxActiveChanGroup, "sfx_act", 80, 0.5},
                    Group{a->sfxEnmChanGroup, "sfx_enm", 80, 0.5}, Group{a->sfxEnvChanGroup, "sfx_env", 80, 0.5},
                    Group{a->sfxHeroChanGroup, "sfx_hero", 80, 0.25}, Group{a->sfxInterChanGroup, "sfx_inter", 80, 0.5},
                    Group{a->sfxNpcChanGroup, "sfx_npc", 80, 0.5}, Group{a->sfxWeaponChanGroup, "sfx_weap", 80, 0.5}}) {
        EXPECT_EQ(g.group->name.toStdString(), g.name);
        EXPECT_EQ(g.group->priority, g.priority) << g.name;
        EXPECT_EQ(g.group->volume, g.volume) << g.name;
    }
    Main::ME->options = nullptr;
    EXPECT_THROW(Audio::create(Main::ME), rt::Error) << "it needs the options";
}

TEST_F(AudioDesk, EffectCategoriesSitBetweenAmbienceAndEffectsByThePreset) {
    Audio* a = Main::ME->audio;
    // Between ambience + 1 (11) and effects - 1 (79).
    options()->sfxThreshold = 0;
    a->updatePriorities();
    const double defaults[7] = {0.5, 0.6, 0.3, 0.4, 0.9, 0.8, 0.7};
    for (int i = 0; i < 7; i++) EXPECT_DOUBLE_EQ((*subGroups(a))[i]->priority, 11 + 68 * defaults[i]) << i;

    SfxPrioPreset* second = options()->sfxPrioPresets->get(1);
    second->sfxEnvPriority = 1;
    second->sfxHeroPriority = 0;
    options()->sfxPrioPresetId = 1;
    a->updatePriorities();
    EXPECT_DOUBLE_EQ(a->sfxEnvChanGroup->priority, 79);
    EXPECT_DOUBLE_EQ(a->sfxHeroChanGroup->priority, 11);
    EXPECT_DOUBLE_EQ(a->sfxEnmChanGroup->priority, 11 + 68 * 0.6) << "the rest of the preset keeps its defaults";

    // The band follows the main groups' priorities.
    a->sfxChanGroup->priority = 50;
    a->updatePriorities();
    EXPECT_DOUBLE_EQ(a->sfxEnvChanGroup->priority, 49);

    options()->sfxThreshold = -1;
    a->updatePriorities();
    for (int i = 0; i < 7; i++) EXPECT_EQ((*subGroups(a))[i]->priority, 50) << "switched off: the effects' priority";

    options()->sfxThreshold = 3;
    options()->sfxPrioPresetId = 2;
    EXPECT_THROW(a->updatePriorities(), rt::Error) << "no third preset";
}

TEST_F(AudioDesk, StartsWithItsSoundGroupsFiltersAndMixesAtRest) {
    Audio* a = Main::ME->audio;
    struct Group {
        gcore::snd::SoundGroup* group;
        const char* name;
        rt::Int maxAudible;
        bool mono;
    };
    for (Group g : {Group{a->ambientSoundGroup, "ambient", 3, true},
                    Group{a->localEventSoundGroup, "spatializedEvent", -1, true},
                    Group{a->speechEventSoundGroup, "speechEvent", 4, false}}) {
        EXPECT_EQ(g.group->name.toStdString(), g.name);
        EXPECT_EQ(g.group->volume, 1) << g.name;
        EXPECT_EQ(g.group->maxAudible, g.maxAudible) << g.name;
        EXPECT_EQ(g.group->mono, g.mono) << g.name;
    }
    for (gcore::snd::effect::LowPass* f : {a->levelFilter, a->musicFilter}) {
        EXPECT_EQ(f->priority, 100);
        EXPECT_EQ(f->gainHF, 1);
    }
    EXPECT_EQ(a->get_reverbMix(), 0.5);
    EXPECT_EQ(a->reverb, nullptr);
    EXPECT_TRUE(a->reverbChanGroups->isEmpty());
    EXPECT_EQ(a->modalEffectMix + a->jingleEffectMix + a->timeEffectMix, 0);
    EXPECT_EQ(a->musicVolumeOverride, 1);
    EXPECT_TRUE(a->currentMusicName.isNull());
    EXPECT_EQ(a->music, nullptr);
    EXPECT_EQ(a->musicOverride, nullptr);
    EXPECT_FALSE(a->keyFrameCineMute);
}

TEST_F(AudioDesk, EachFrameTheMixesAndOptionsSetTheGroupVolumesAndTheFilters) {
    Audio* a = Main::ME->audio;
    Options* o = options();
    o->musicVolume = 0.8;
    o->sfxVolume = 0.6;
    o->ambientVolume = 0.4;
    o->sfxHeroVolume = 0.5;
    struct Case {
        const char* what;
        double modal, jingle, time, musicOverride;
        bool mute, cineMute;
        double ambient, music, sfx, hero, npc, levelHF, musicHF;
    };
    const Case cases[] = {
        {"at rest", 0, 0, 0, 1, false, false, 0.4, 0.8, 0.6, 0.3, 0.6, 1, 1},
        {"modal pause: a quarter off, both filters at 0.05", 1, 0, 0, 1, false, false, 0.3, 0.6, 0.45, 0.225, 0.45,
         0.05, 0.05},
        {"jingle: a quarter off the music, its filter only", 0, 1, 0, 1, false, false, 0.4, 0.6, 0.6, 0.3, 0.6, 1,
         0.02},
        {"slowed time: both filters", 0, 0, 1, 1, false, false, 0.4, 0.8, 0.6, 0.3, 0.6, 0.02, 0.02},
        {"half of everything", 0.5, 0.5, 0.5, 0.5, false, false, 0.35, 0.30625, 0.525, 0.2625, 0.525,
         0.525 * 0.51, 0.525 * 0.51 * 0.51},
        {"muted, whatever the mixes", 1, 1, 0, 1, true, false, 0, 0, 0, 0, 0, 0.05, 0.001},
        {"a keyframe cinematic silences the effects only", 0, 0, 0, 1, false, true, 0.4, 0.8, 0, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        a->modalEffectMix = c.modal;
        a->jingleEffectMix = c.jingle;
        a->timeEffectMix = c.time;
        a->musicVolumeOverride = c.musicOverride;
        o->mute = c.mute;
        a->keyFrameCineMute = c.cineMute;
        a->jingleChanGroup->set_volume(0.7);
        a->uiChanGroup->set_volume(0.9);
        a->musicChanGroup->fadeTo(0, 10);
        a->update();
        EXPECT_DOUBLE_EQ(a->ambientChanGroup->volume, c.ambient) << c.what;
        EXPECT_DOUBLE_EQ(a->musicChanGroup->volume, c.music) << c.what;
        EXPECT_EQ(a->musicChanGroup->currentFade, nullptr) << c.what << ": setting a volume drops the fade";
        EXPECT_DOUBLE_EQ(a->sfxChanGroup->volume, c.sfx) << c.what;
        EXPECT_DOUBLE_EQ(a->sfxHeroChanGroup->volume, c.hero) << c.what;
        for (gcore::snd::ChannelGroup* g : {a->sfxActiveChanGroup, a->sfxEnmChanGroup, a->sfxEnvChanGroup,
                                            a->sfxInterChanGroup, a->sfxNpcChanGroup, a->sfxWeaponChanGroup})
            EXPECT_DOUBLE_EQ(g->volume, c.npc) << c.what << " " << g->name.toStdString();
        EXPECT_NEAR(a->levelFilter->gainHF, c.levelHF, 1e-12) << c.what;
        EXPECT_NEAR(a->musicFilter->gainHF, c.musicHF, 1e-12) << c.what;
        EXPECT_EQ(a->jingleChanGroup->volume, 0.7) << c.what << ": the jingles keep what the options set";
        EXPECT_EQ(a->uiChanGroup->volume, 0.9) << c.what << ": so does the interface";
    }

    // The priorities follow the options every frame.
    o->sfxThreshold = 0;
    a->update();
    EXPECT_DOUBLE_EQ(a->sfxEnvChanGroup->priority, 11 + 68 * 0.3);

    // The frame needs the root process's options.
    Main::ME->options = nullptr;
    EXPECT_THROW(a->update(), rt::Error);
}

TEST_F(AudioDesk, MixesFadeOverTheirDurationAndANewFadeReplacesTheRunningOne) {
    Audio* a = Main::ME->audio;
    rt::Clock::setManual(0);
    struct Mix {
        const char* name;
        void (Audio::*fadeTo)(rt::Float);
        void (Audio::*fadeOver)(rt::Float, rt::Float);
        rt::Float Audio::*field;
        double rest;
    };
    for (Mix m : {Mix{"modal", &Audio::fadeModalEffect, &Audio::fadeModalEffect, &Audio::modalEffectMix, 0},
                  Mix{"time", &Audio::fadeTimeDistortEffect, &Audio::fadeTimeDistortEffect, &Audio::timeEffectMix, 0},
                  Mix{"music volume", &Audio::overrideMusicVolume, &Audio::overrideMusicVolume,
                      &Audio::musicVolumeOverride, 1}}) {
        double target = 1 - m.rest;
        (a->*m.fadeTo)(target);  // 0.25 s: 15 frames
        frames(7);
        double part = a->*m.field;
        EXPECT_GT(std::fabs(part - m.rest), 0.1) << m.name;
        EXPECT_LT(std::fabs(part - m.rest), 0.9) << m.name;
        frames(9);
        EXPECT_DOUBLE_EQ(a->*m.field, target) << m.name;

        (a->*m.fadeOver)(2, m.rest);  // 120 frames
        frames(60);
        EXPECT_NEAR(a->*m.field, 0.5, 0.1) << m.name << ": half-way through its two seconds";
        (a->*m.fadeTo)(target);  // replaces the fade back to rest
        frames(16);
        EXPECT_DOUBLE_EQ(a->*m.field, target) << m.name;
        frames(120);
        EXPECT_DOUBLE_EQ(a->*m.field, target) << m.name << ": the replaced fade is gone";
        (a->*m.fadeOver)(0, m.rest);
        frames(1);
        EXPECT_DOUBLE_EQ(a->*m.field, m.rest) << m.name << ": no time, at the next frame";
    }
}

TEST_F(AudioDesk, AJingleDucksTheMusicAndLetsItBackAfterItsDelay) {
    Audio* a = Main::ME->audio;
    rt::Clock::setManual(0);
    gcore::res::Sound* jingle = vvtest::snd::pcmSound("jingle.wav", 44100 * 3);
    gcore::snd::Channel* c = a->playJingle(jingle);  // in 0.25 s, out over 4 s after 1 s
    EXPECT_EQ(c->channelGroup, a->jingleChanGroup);
    EXPECT_FALSE(c->loop);
    EXPECT_EQ(c->volume, 1);
    frames(16);
    EXPECT_DOUBLE_EQ(a->jingleEffectMix, 1);
    EXPECT_NEAR(a->musicChanGroup->volume, 0.75 * 0.8, 1e-12) << "the frame lowers the music by a quarter";
    frames(44);
    EXPECT_DOUBLE_EQ(a->jingleEffectMix, 1) << "still up until the delay has passed";
    frames(121);
    EXPECT_NEAR(a->jingleEffectMix, 0.5, 0.1) << "half-way down its four seconds";
    frames(125);
    EXPECT_DOUBLE_EQ(a->jingleEffectMix, 0);
    EXPECT_DOUBLE_EQ(a->musicChanGroup->volume, 0.8);

    a->playJingle(jingle, 0.5, 0, 0);
    frames(1);
    EXPECT_DOUBLE_EQ(a->jingleEffectMix, 1);
    frames(31);
    EXPECT_DOUBLE_EQ(a->jingleEffectMix, 0);
    EXPECT_THROW(a->playJingle(nullptr), rt::Error);
}

TEST_F(AudioDesk, InterfaceAndSpeechSoundsPlayOnceInTheirGroupsSpeechPitchedUnlessExactlyOne) {
    Audio* a = Main::ME->audio;
    gcore::res::Sound* s = vvtest::snd::pcmSound("voice.wav", 4410);
    gcore::snd::Channel* ui = a->playUIEvent(s, 0.4);
    EXPECT_EQ(ui->channelGroup, a->uiChanGroup);
    EXPECT_FALSE(ui->loop);
    EXPECT_EQ(ui->volume, 0.4);
    EXPECT_EQ(a->playUIEvent(s)->volume, 1);

    gcore::snd::Channel* plain = a->playSpeechEvent(s, 0.5, 1.0);
    EXPECT_EQ(plain->channelGroup, a->sfxNpcChanGroup);
    EXPECT_EQ(plain->soundGroup, a->speechEventSoundGroup);
    EXPECT_EQ(plain->volume, 0.5);
    EXPECT_TRUE(plain->effects->isEmpty()) << "a pitch of exactly 1 adds no effect";
    auto* given = a->playSpeechEvent(s, 1, 1.2)->getEffect<gcore::snd::effect::Pitch>();
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->value, 1.2);
    rt::Random::seed(7);
    double lo = 2, hi = 0;
    for (int i = 0; i < 200; i++) {
        gcore::snd::Channel* c = a->playSpeechEvent(s);
        EXPECT_EQ(c->volume, 1);
        auto* p = c->getEffect<gcore::snd::effect::Pitch>();
        ASSERT_NE(p, nullptr);
        lo = std::min(lo, p->value);
        hi = std::max(hi, p->value);
        c->stop();
    }
    EXPECT_GE(lo, 0.95);
    EXPECT_LT(hi, 1.05);
    EXPECT_GT(hi - lo, 0.08) << "spread over the whole range";
    EXPECT_THROW(a->playUIEvent(nullptr), rt::Error);
    EXPECT_THROW(a->playSpeechEvent(nullptr), rt::Error);
}

TEST_F(AudioDesk, TheReverbTakesPresetsWithTheMixAndLeavesItsGroupsWhenSwitchedOff) {
    Audio* a = Main::ME->audio;
    using gcore::snd::effect::Reverb;
    using gcore::snd::effect::ReverbPreset;
    a->set_reverbMix(0.3);
    EXPECT_EQ(a->reverb, nullptr) << "the mix alone makes no reverb";
    a->setReverb(&ReverbPreset::CAVE);
    Reverb* r = a->reverb;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->decayTime, ReverbPreset::CAVE.decayTime);
    EXPECT_EQ(r->room, ReverbPreset::CAVE.room);
    EXPECT_DOUBLE_EQ(r->wetDryMix, 30);
    a->set_reverbMix(0.8);
    EXPECT_DOUBLE_EQ(r->wetDryMix, 80);
    EXPECT_EQ(a->get_reverbMix(), 0.8);
    a->setReverb(&ReverbPreset::HANGAR);
    EXPECT_EQ(a->reverb, r) << "one reverb, given the new preset";
    EXPECT_EQ(r->decayTime, ReverbPreset::HANGAR.decayTime);
    EXPECT_DOUBLE_EQ(r->wetDryMix, 80);

    // The level puts the reverb on some groups and lists them.
    a->sfxChanGroup->addEffect(r);
    a->ambientChanGroup->addEffect(r);
    a->reverbChanGroups->push(a->sfxChanGroup);
    a->reverbChanGroups->push(a->ambientChanGroup);
    a->musicChanGroup->addEffect(a->musicFilter);
    a->setReverb(nullptr);
    EXPECT_EQ(a->reverb, nullptr);
    EXPECT_TRUE(a->sfxChanGroup->effects->isEmpty());
    EXPECT_TRUE(a->ambientChanGroup->effects->isEmpty());
    EXPECT_EQ(a->musicChanGroup->effects->length(), 1) << "other effects stay";
    a->setReverb(&ReverbPreset::CAVE);
    EXPECT_NE(a->reverb, r) << "a new one after switching off";
    EXPECT_DOUBLE_EQ(a->reverb->wetDryMix, 80);
}

TEST_F(AudioDesk, ResetBringsTheMixesToRestEvenMidFadeStopsTheMusicAndTheReverb) {
    Audio* a = Main::ME->audio;
    rt::Clock::setManual(0);
    gcore::res::Sound* tune = vvtest::snd::pcmSound("music/default/tune.ogg", 44100 * 8);
    gcore::snd::Channel* m = a->playMusic(tune);
    a->setReverb(&gcore::snd::effect::ReverbPreset::CAVE);
    a->fadeModalEffect(1, 1);
    a->fadeTimeDistortEffect(1, 1);
    a->overrideMusicVolume(1, 0);
    a->playJingle(vvtest::snd::pcmSound("jingle.wav", 4410), 5);
    frames(20);
    a->reset();
    EXPECT_EQ(a->modalEffectMix + a->jingleEffectMix + a->timeEffectMix, 0);
    EXPECT_EQ(a->musicVolumeOverride, 1);
    EXPECT_EQ(m->manager, nullptr) << "stopped at once";
    EXPECT_EQ(a->music, nullptr);
    EXPECT_TRUE(a->currentMusicName.isNull());
    EXPECT_EQ(a->reverb, nullptr);
    frames(60);
    EXPECT_EQ(a->modalEffectMix + a->jingleEffectMix + a->timeEffectMix, 0) << "no fade carries on";
    EXPECT_EQ(a->musicVolumeOverride, 1);
}

TEST_F(AudioDesk, WithoutASoundDeviceTunesFadedOutStillStopAtTheEndOfTheirFade) {
    Audio* a = Main::ME->audio;
    rt::Clock::setManual(0);
    ASSERT_EQ(gcore::snd::Manager::get()->driver, nullptr);
    gcore::snd::Channel* m = a->playMusic(vvtest::snd::pcmSound("music/default/a.ogg", 44100 * 8));
    a->overrideMusic(vvtest::snd::pcmSound("music/default/b.ogg", 44100 * 8));
    gcore::snd::Channel* o = a->musicOverride;
    frames(46);
    EXPECT_EQ(o->volume, 1);
    a->stopMusic(1);
    frames(30);
    EXPECT_NE(m->manager, nullptr);
    EXPECT_NEAR(o->volume, 0.5, 0.05);
    frames(31);
    EXPECT_EQ(m->manager, nullptr);
    EXPECT_EQ(o->manager, nullptr);
}
