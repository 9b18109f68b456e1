// The level's sound scene on OpenAL Soft's loopback device: merged sound events, their channel
// groups and limits, tracked sounds, ambient loops that follow the listener, pause and disposal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Audio.h"
#include "Entity.h"
#include "Main.h"
#include "Options.h"
#include "g3d/Vector.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/ChannelGroup.h"
#include "gcore/snd/Listener.h"
#include "gcore/snd/Manager.h"
#include "gcore/snd/SoundGroup.h"
#include "gcore/snd/SoundTestSupport.h"
#include "gcore/snd/effect/LowPass.h"
#include "gcore/snd/effect/Pitch.h"
#include "gcore/snd/effect/Spatialization.h"
#include "level/LevelAudio.h"
#include "level/_LevelAudio/Event.h"
#include "level/_LevelAudio/Spatializer.h"
#include "pr/Level.h"
#include "src/MusicOnLoopbackFixture.h"

namespace {

using gcore::snd::Channel;
using gcore::snd::effect::Spatialization;
using level::LevelAudio;
using level::_LevelAudio::Event;

class level_LevelAudio : public fixture::MusicOnLoopback {
protected:
    void SetUp() override {
        MusicOnLoopback::SetUp();
        lv = pr::Level::create();
        la = LevelAudio::create(lv);
        lv->lAudio = la;
        listenAt(0, 0);
    }
    void TearDown() override {
        if (lv && !lv->isDisposed()) lv->disposeImmediately();
        MusicOnLoopback::TearDown();
    }

    void listenAt(double x, double y) { manager->listener->position->set(x, y, 16); }

    // The live channels, oldest first.
    std::vector<Channel*> live() {
        std::vector<Channel*> out;
        for (Channel* c = manager->channels; c; c = c->next) out.push_back(c);
        std::sort(out.begin(), out.end(), [](Channel* a, Channel* b) { return a->id < b->id; });
        return out;
    }
    // A second of sound (44100 frames) at a path of the packed resources.
    static gcore::res::Sound* sound(const char* path, int frames = 44100) { return vvtest::snd::pcmSound(path, frames); }
    // A steady square tone (the same loudness in every frame), for what the listener hears.
    static gcore::res::Sound* tone(const char* path, int frames) {
        rt::Bytes* b = rt::Bytes::alloc(frames * 2);
        for (int i = 0; i < frames; i++) {
            int v = (i / 50) % 2 ? 12000 : -12000;
            b->set(i * 2, static_cast<std::uint8_t>(v & 0xFF));
            b->set(i * 2 + 1, static_cast<std::uint8_t>((v >> 8) & 0xFF));
        }
        gcore::res::Sound* s = vvtest::snd::pcmSound(path, 1);
        s->data = gcore::snd::WavData::ofPcm(b, frames, 44100, gcore::snd::SampleFormat::I16, 1);
        return s;
    }

    pr::Level* lv = nullptr;
    LevelAudio* la = nullptr;
};

TEST_F(level_LevelAudio, NumberedVariantsShareAGroup) {
    struct Case {
        const char16_t* file;
        const char16_t* group;
    };
    for (Case c : {Case{u"reverse_room_use_1.wav", u"reverse_room_use"}, Case{u"reverse_room_use_2.wav", u"reverse_room_use"},
                   Case{u"npc_speech_knight1.wav", u"npc_speech_knight"}, Case{u"hit.wav", u"hit"},
                   Case{u"hit__3.ogg", u"hit_"}, Case{u"a_b.wav", u"a_b"}, Case{u"12.wav", u""}})
        EXPECT_EQ(Event::cleanName(rt::String::fromUnits(c.file)), rt::String::fromUnits(c.group))
            << rt::String::fromUnits(c.file).toStdString();
}

TEST_F(level_LevelAudio, OneFrameOfOneFamilyPlaysOnceAtTheLoudestVolumeAndTheAveragePosition) {
    gcore::res::Sound* near = sound("sfx/env/reverse_room_use_1.wav");
    gcore::res::Sound* far = sound("sfx/env/reverse_room_use_2.wav");
    la->playEventAt(near, 100, 0, 0.5, 1.0);
    la->playEventAt(far, 300, 0, 0.8, 1.0);
    la->postUpdate();
    auto ch = live();
    ASSERT_EQ(ch.size(), 1u);
    EXPECT_EQ(ch[0]->sound, near) << "the event nearer the listener speaks for the group";
    EXPECT_EQ(ch[0]->channelGroup, audio->sfxEnvChanGroup);
    EXPECT_EQ(ch[0]->soundGroup, audio->localEventSoundGroup);
    EXPECT_DOUBLE_EQ(ch[0]->volume, 0.8);
    EXPECT_FALSE(ch[0]->loop);
    auto* space = ch[0]->getEffect<Spatialization>();
    ASSERT_NE(space, nullptr);
    EXPECT_DOUBLE_EQ(space->position->x, 200.0 / 24);
    EXPECT_DOUBLE_EQ(space->position->y, 0);
    EXPECT_DOUBLE_EQ(space->position->z, -16);
    EXPECT_DOUBLE_EQ(space->referenceDistance, 32);
    EXPECT_DOUBLE_EQ(*space->maxDistance, 36);
    EXPECT_DOUBLE_EQ(*space->fadeDistance, 8);
    EXPECT_DOUBLE_EQ(space->rollOffFactor, 8);
    EXPECT_EQ(ch[0]->getEffect<gcore::snd::effect::Pitch>(), nullptr) << "pitch 1: no pitch effect";
    EXPECT_EQ(la->newEvents, nullptr);
    la->postUpdate();
    EXPECT_EQ(live().size(), 1u) << "the queue was emptied";
}

TEST_F(level_LevelAudio, MergingRules) {
    gcore::res::Sound* a = sound("sfx/enm/axe_1.wav");
    gcore::res::Sound* b = sound("sfx/weapon/bow.wav");

    // A positioned and an unpositioned request of one group: one sound, heard everywhere.
    la->playEventAt(a, 500, 0, 1, 1.0);
    la->playEvent(a, 0.3, 1.0);
    la->postUpdate();
    auto ch = live();
    ASSERT_EQ(ch.size(), 1u);
    EXPECT_EQ(ch[0]->getEffect<Spatialization>(), nullptr);
    EXPECT_NE(ch[0]->soundGroup, audio->localEventSoundGroup);
    EXPECT_EQ(ch[0]->channelGroup, audio->sfxEnmChanGroup);
    manager->releaseChannel(ch[0]);

    // An explicit group merges two sounds; the representative's pitch plays. Newest first: the
    // unpositioned representative is the last one walked.
    la->playEvent(a, 0, 1.3, u"mix");
    la->playEvent(b, 0, 0.7, u"mix");
    la->postUpdate();
    ch = live();
    ASSERT_EQ(ch.size(), 1u);
    EXPECT_EQ(ch[0]->sound, a);
    ASSERT_NE(ch[0]->getEffect<gcore::snd::effect::Pitch>(), nullptr);
    EXPECT_DOUBLE_EQ(ch[0]->getEffect<gcore::snd::effect::Pitch>()->value, 1.3);
    EXPECT_DOUBLE_EQ(ch[0]->volume, 0) << "silent requests still start a channel";
    manager->releaseChannel(ch[0]);

    // Groupable requests play first as one sound, then the individual one on its own.
    auto* mob = new Entity();
    la->playEvent(b, 1, 1.0)->lowPass = 0.25;  // the last one walked speaks for an unplaced group
    la->playEventOn(b, mob, 1, 1.0);
    la->playEvent(b, 1, 1.0);
    la->postUpdate();
    ch = live();
    ASSERT_EQ(ch.size(), 2u);
    EXPECT_EQ(ch[0]->getEffect<Spatialization>(), nullptr) << "the merged sound";
    ASSERT_NE(ch[0]->getEffect<gcore::snd::effect::LowPass>(), nullptr) << "set after the request, same frame";
    EXPECT_DOUBLE_EQ(ch[0]->getEffect<gcore::snd::effect::LowPass>()->gainHF, 0.25);
    EXPECT_EQ(ch[0]->getEffect<gcore::snd::effect::LowPass>()->priority, 100);
    EXPECT_NE(ch[1]->getEffect<Spatialization>(), nullptr) << "the one that follows the mob";
    EXPECT_EQ(la->onHoldEvents->channel, ch[1]);

    // Without a pitch, each request draws one in [0.9, 1.1).
    for (int i = 0; i < 50; i++) {
        Event* e = la->playEvent(a);
        EXPECT_GE(e->pitch, 0.9);
        EXPECT_LT(e->pitch, 1.1);
    }
}

TEST_F(level_LevelAudio, GroupsAreSortedStablyByNameThenKind) {
    auto* mob = new Entity();
    gcore::res::Sound* s = sound("sfx/env/x.wav");
    Event* a = la->playEvent(s, 1, 1.0, u"b");
    Event* b = la->playEventOn(s, mob, 1, 1.0, u"a");
    Event* c = la->playEvent(s, 1, 1.0, u"ab");
    Event* d = la->playEvent(s, 1, 1.0, u"a");
    Event* e = la->playEvent(s, 1, 1.0, u"a");
    EXPECT_EQ(LevelAudio::compareEvent(a, c), 1);
    EXPECT_EQ(LevelAudio::compareEvent(d, c), -1) << "a common prefix: shorter first";
    EXPECT_EQ(LevelAudio::compareEvent(b, d), 1) << "individual after groupable";
    EXPECT_EQ(LevelAudio::compareEvent(d, e), 0);
    // Queued newest first: e d c b a. Played: the "a" group (e, d merged; e is newest), the
    // individual b, then "ab" and "b".
    la->postUpdate();
    auto ch = live();
    ASSERT_EQ(ch.size(), 4u);
    EXPECT_EQ(ch[1]->getEffect<Spatialization>() != nullptr, true) << "the individual comes second";
    EXPECT_EQ(ch[0]->getEffect<Spatialization>(), nullptr);
}

TEST_F(level_LevelAudio, FoldersChooseTheChannelGroup) {
    struct Case {
        const char* path;
        gcore::snd::ChannelGroup* Audio::*group;
    };
    for (Case c : {Case{"sfx/active/a.wav", &Audio::sfxActiveChanGroup}, Case{"sfx/enm/a.wav", &Audio::sfxEnmChanGroup},
                   Case{"sfx/env/a.wav", &Audio::sfxEnvChanGroup}, Case{"sfx/hero/a.wav", &Audio::sfxHeroChanGroup},
                   Case{"sfx/inter/a.wav", &Audio::sfxInterChanGroup}, Case{"sfx/npc/a.wav", &Audio::sfxNpcChanGroup},
                   Case{"sfx/weapon/a.wav", &Audio::sfxWeaponChanGroup}, Case{"sfx/a.wav", &Audio::sfxChanGroup},
                   Case{"sfx/ui/enm.wav", &Audio::sfxChanGroup}, Case{"a.wav", &Audio::sfxChanGroup}}) {
        Event* e = la->playEvent(sound(c.path));
        EXPECT_EQ(la->getSfxChannelGroup(e), audio->*c.group) << c.path;
    }
}

TEST_F(level_LevelAudio, TheEffectLimitCountsLouderGroupsOnly) {
    Options* o = Main::ME->options;
    gcore::res::Sound* busy = sound("sfx/hero/busy.wav", 44100 * 4);
    audio->sfxHeroChanGroup->priority = 70;
    audio->sfxEnvChanGroup->priority = 40;
    audio->sfxChanGroup->priority = 80;
    busy->play(true, 1, audio->sfxHeroChanGroup);
    Channel* paused = busy->play(true, 1, audio->sfxHeroChanGroup);
    paused->set_pause(true);
    struct Case {
        rt::Int threshold;
        gcore::snd::ChannelGroup* Audio::*group;
        bool plays;
    };
    for (Case c : {Case{1, &Audio::sfxEnvChanGroup, false}, Case{2, &Audio::sfxEnvChanGroup, true},
                   Case{1, &Audio::sfxHeroChanGroup, true}, Case{1, &Audio::sfxChanGroup, true},
                   Case{0, &Audio::sfxEnvChanGroup, true}, Case{-1, &Audio::sfxEnvChanGroup, true}}) {
        o->sfxThreshold = c.threshold;
        EXPECT_EQ(la->canPlaySfxOn(audio->*c.group), c.plays) << c.threshold << " " << (audio->*c.group)->name.toStdString();
    }
    // A refused request is dropped, not kept for later.
    o->sfxThreshold = 1;
    size_t before = live().size();
    la->playEvent(sound("sfx/env/drip.wav"));
    la->postUpdate();
    EXPECT_EQ(live().size(), before);
    o->sfxThreshold = 0;
    la->postUpdate();
    EXPECT_EQ(live().size(), before);
}

TEST_F(level_LevelAudio, TrackedSoundsFollowTheirEntityAndEndWithIt) {
    auto* mob = new Entity();
    mob->cx = 10;
    mob->cy = 5;
    mob->xr = 0.5;
    mob->yr = 1;
    mob->hei = 48;
    gcore::res::Sound* loop = sound("sfx/enm/enm_axe_loop.wav");
    bool held = true;
    int updates = 0;
    Event* e = la->playEventOn(loop, mob, 0.7, 1.0)->holdWhile([&] { return held; }, true, 0, [&](Channel*) { updates++; });
    frame();
    Channel* c = e->channel;
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->loop);
    EXPECT_DOUBLE_EQ(c->volume, 0.7);
    auto* space = c->getEffect<Spatialization>();
    EXPECT_DOUBLE_EQ(space->position->x, 10.5);
    EXPECT_DOUBLE_EQ(space->position->y, 5);  // one cell (half of 48 pixels) above the feet at row 6
    mob->cx = 20;
    frame();
    EXPECT_DOUBLE_EQ(space->position->x, 20.5);
    EXPECT_EQ(updates, 2);
    EXPECT_DOUBLE_EQ(c->priority, std::floor(la->ftime));

    // The condition turns false: stopped at once.
    held = false;
    frame();
    EXPECT_FALSE(alive(c));
    EXPECT_EQ(la->onHoldEvents, nullptr);
    EXPECT_EQ(updates, 2);

    // A mob that dies with a fade-out: the sound fades, then stops.
    auto* other = new Entity();
    Event* f = la->playEventOn(loop, other, 1, 1.0)->holdWhile([] { return true; }, true, 0.5);
    frame();
    other->life = 0;
    frame();
    ASSERT_TRUE(alive(f->channel));
    EXPECT_NE(f->channel->currentFade, nullptr);
    frames(40);
    EXPECT_FALSE(alive(f->channel));

    // A destroyed entity, no fade.
    auto* third = new Entity();
    Event* g = la->playEventOn(loop, third, 1, 1.0)->holdWhile([] { return true; }, true);
    frame();
    third->destroyed = true;
    frame();
    EXPECT_FALSE(alive(g->channel));

    // A sound that ends by itself leaves the list without another call.
    int calls = 0;
    Event* h = la->playEvent(sound("sfx/env/short.wav", 441), 1, 1.0)->holdWhile([&] { calls++; return true; });
    frames(30);
    EXPECT_FALSE(alive(h->channel));
    int after = calls;
    frames(3);
    EXPECT_EQ(calls, after);
}

TEST_F(level_LevelAudio, EventsFadeWithDistance) {
    gcore::res::Sound* s = tone("sfx/env/tone.wav", 44100 * 2);
    auto loudnessAt = [&](double x) {
        la->playEventAt(s, x * 24, 0, 1, 1.0);
        double l = frames(10);
        while (manager->channels) manager->releaseChannel(manager->channels);
        frames(2);
        return l;
    };
    double here = loudnessAt(0);
    double mid = loudnessAt(20);
    double far = loudnessAt(31);
    EXPECT_GT(here, 500);
    EXPECT_LT(mid, here * 0.6);
    EXPECT_GT(mid, 0);
    EXPECT_LT(far, 1) << "beyond the fade distance: silent";

    // The death arena's wider fade keeps it audible there.
    la->setSpatializationParams(-16, 32, 36, 8, 32);
    EXPECT_GT(loudnessAt(31), 1);
}

TEST_F(level_LevelAudio, AmbientLoopsFollowTheListener) {
    gcore::res::Sound* s = sound("sfx/env/wind.wav", 44100 * 2);
    Channel* everywhere = la->addAmbientLoop(s, 0.6);
    EXPECT_TRUE(everywhere->loop);
    EXPECT_DOUBLE_EQ(everywhere->volume, 0.6);
    EXPECT_EQ(everywhere->currentFade, nullptr);
    EXPECT_EQ(everywhere->channelGroup, audio->ambientChanGroup);
    EXPECT_EQ(everywhere->soundGroup, audio->ambientSoundGroup);
    EXPECT_GE(everywhere->position, 0);
    EXPECT_LE(everywhere->position, everywhere->duration);
    EXPECT_EQ(everywhere->getEffect<Spatialization>(), nullptr);

    Channel* point = la->addAmbientPoint(s, 48, 72);
    auto* ps = point->getEffect<Spatialization>();
    EXPECT_DOUBLE_EQ(ps->position->x, 2);
    EXPECT_DOUBLE_EQ(ps->position->y, 3);
    EXPECT_DOUBLE_EQ(ps->position->z, 8);
    EXPECT_DOUBLE_EQ(ps->referenceDistance, 8);
    EXPECT_DOUBLE_EQ(ps->rollOffFactor, 4);

    listenAt(5, 5);
    Channel* zone = la->addAmbientZone(s, 10, 2, 20, 8);
    auto* zs = zone->getEffect<Spatialization>();
    EXPECT_DOUBLE_EQ(zs->position->x, 10) << "placed at once";
    EXPECT_DOUBLE_EQ(zs->position->y, 5);
    Channel* wall = la->addAmbientSegment(s, true, 240, 1, 48, 96);
    Channel* floor = la->addAmbientSegment(s, false, 120);
    auto* ws = wall->getEffect<Spatialization>();
    auto* fs = floor->getEffect<Spatialization>();
    struct Case {
        double lx, ly, zx, zy, wy, fx;
    };
    for (Case c : {Case{15, 5, 15, 5, 4, 15}, Case{25, 0, 20, 2, 2, 25}, Case{-30, 50, 10, 8, 4, -30}}) {
        listenAt(c.lx, c.ly);
        la->postUpdate();
        EXPECT_DOUBLE_EQ(zs->position->x, c.zx) << c.lx << "," << c.ly;
        EXPECT_DOUBLE_EQ(zs->position->y, c.zy);
        EXPECT_DOUBLE_EQ(ws->position->x, 10);
        EXPECT_DOUBLE_EQ(ws->position->y, c.wy);
        EXPECT_DOUBLE_EQ(fs->position->x, c.fx) << "an open segment slides along the whole line";
        EXPECT_DOUBLE_EQ(fs->position->y, 5);
    }
    EXPECT_EQ(la->ambientChannels->length(), 5);
}

TEST_F(level_LevelAudio, AZoneIsHeardInsideAndFadesOutside) {
    gcore::res::Sound* s = tone("sfx/env/rain.wav", 44100 * 2);
    la->addAmbientZone(s, 10, 0, 20, 4);
    // The loudest frame once the mixer has settled on the new position.
    auto settled = [&] {
        frames(3);
        return frames(5);
    };
    listenAt(15, 2);
    double inside = settled();
    listenAt(32, 2);  // 14.4 cells from the source on the edge (8 of them below): a fifth of the loudness
    double edge = settled();
    listenAt(40, 2);
    double away = settled();
    EXPECT_GT(inside, 500);
    EXPECT_GT(edge, 1);
    EXPECT_LT(edge, inside * 0.4);
    EXPECT_LT(away, 1);
}

TEST_F(level_LevelAudio, PauseHoldsRequestsAndTheLoops) {
    gcore::res::Sound* s = sound("sfx/env/loop.wav", 44100 * 2);
    Channel* amb = la->addAmbientLoop(s);
    auto* mob = new Entity();
    Event* held = la->playEventOn(s, mob, 1, 1.0)->holdWhile([] { return true; }, true);
    frame();
    lv->pause();
    EXPECT_TRUE(la->paused);
    EXPECT_TRUE(amb->pause);
    EXPECT_TRUE(held->channel->pause);
    size_t before = live().size();
    la->playEventAt(sound("sfx/env/step_1.wav"), 0, 0, 0.2, 1.0);
    la->playEventAt(sound("sfx/env/step_2.wav"), 48, 0, 0.9, 1.0);
    frames(3);
    EXPECT_EQ(live().size(), before) << "nothing plays while paused";
    lv->resume();
    EXPECT_FALSE(amb->pause);
    EXPECT_FALSE(held->channel->pause);
    frame();
    auto ch = live();
    ASSERT_EQ(ch.size(), before + 1) << "the two steps as one sound";
    EXPECT_DOUBLE_EQ(ch.back()->volume, 0.9);
    Channel* merged = ch.back();

    lv->disposeImmediately();
    EXPECT_FALSE(alive(amb));
    EXPECT_FALSE(alive(held->channel));
    EXPECT_TRUE(alive(merged)) << "merged sounds play to their end";
    EXPECT_EQ(la->ambientChannels, nullptr);
    EXPECT_EQ(la->onHoldEvents, nullptr);
}

TEST_F(level_LevelAudio, RequestsWithoutASoundAreSkipped) {
    la->playEvent(nullptr, 1, 1.0, u"ghost");
    la->playEvent(sound("sfx/env/real.wav"), 1, 1.0);
    auto* mob = new Entity();
    la->playEventOn(nullptr, mob, 1, 1.0, u"ghost2");
    EXPECT_NO_THROW(la->postUpdate());
    auto ch = live();
    ASSERT_EQ(ch.size(), 1u) << "the rest of the queue still plays";
    EXPECT_EQ(la->onHoldEvents, nullptr);
}

}  // namespace
