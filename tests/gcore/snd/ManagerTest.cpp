#include "gcore/snd/Manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gcore/ResTestSupport.h"
#include "gcore/impl/ArrayIterator_gcore_snd_Channel.h"
#include "gcore/snd/Buffer.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/ChannelGroup.h"
#include "gcore/snd/Listener.h"
#include "gcore/snd/SoundGroup.h"
#include "gcore/snd/Source.h"
#include "gcore/snd/effect/LowPass.h"
#include "gcore/snd/effect/Pitch.h"
#include "gcore/snd/SoundTestSupport.h"

using namespace vvtest;
using namespace vvtest::snd;
using gcore::snd::Channel;
using gcore::snd::ChannelGroup;
using gcore::snd::Manager;
using gcore::snd::SoundGroup;

namespace {

bool heard(Channel* c) { return c->source != nullptr && !c->isVirtual; }

// The journal line of the last buffer queued on the channel's source.
std::string lastQueueOf(FakeDriver* d, Channel* c) {
    std::string prefix = "queue " + str(FakeDriver::id(c->source->handle)) + " ";
    rt::Array<rt::String>* l = d->lines(prefix.c_str());
    return l->isEmpty() ? std::string("(none)") : str(l->last());
}

rt::Int countTraces(rt::Array<rt::String>* traces, const char* part) {
    rt::Int n = 0;
    for (const rt::String& t : *traces)
        if (t.contains(rt::String::fromUtf8(part))) n++;
    return n;
}

}  // namespace

class gcore_snd_Manager : public ManagerFixture {};

TEST_F(gcore_snd_Manager, TwentyChannelsTheSixteenLoudestThenNewestAreHeardAndTheRestResumeWhereTheyGot) {
    auto* snd = pcmSound("one_second.wav", 44100);
    Channel* ch[20];
    for (int i = 0; i < 20; i++) {
        ch[i] = manager->play(snd);
        ch[i]->set_volume(i == 0 ? 1.0 : 0.5);  // the oldest is the loudest
    }
    frame();
    for (int i = 0; i < 20; i++) EXPECT_EQ(heard(ch[i]), i == 0 || i >= 5) << i;
    for (int i = 1; i < 5; i++) EXPECT_TRUE(ch[i]->isVirtual && !ch[i]->source) << i;

    frame(0.25);
    // Virtual channels move with the clock: play, one frame of 1/64 s, then 0.25 s.
    EXPECT_DOUBLE_EQ(ch[4]->position, 1.0 / 64 + 0.25);

    int ends = 0;
    ch[19]->onEnd = [&ends] { ends++; };
    driver->finish(ch[19]->source->handle);
    frame(0.25);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ch[19]->manager, nullptr);  // ended, not looping: released
    // The freed source goes to the newest virtual channel, at the position it had reached.
    ASSERT_TRUE(heard(ch[4]));
    rt::Int start = static_cast<rt::Int>((1.0 / 64 + 0.25) * 44100);
    EXPECT_EQ(lastQueueOf(driver, ch[4]), "queue " + str(FakeDriver::id(ch[4]->source->handle)) + " b1 start=" +
                                              std::to_string(start) + " end=true");
    for (int i = 1; i < 4; i++) EXPECT_DOUBLE_EQ(ch[i]->position, 1.0 / 64 + 0.5) << i;
}

TEST_F(gcore_snd_Manager, ASoundGroupCapsItsHeardChannelsWithoutTakingSourcesFromOthers) {
    auto* snd = pcmSound("step.wav", 44100);
    auto* capped = new SoundGroup(u"steps");
    capped->maxAudible = 2;
    Channel* others[14];
    for (auto& c : others) c = manager->play(snd);
    Channel* grouped[5];
    for (auto& c : grouped) c = manager->play(snd, nullptr, capped);  // newer: ranked first
    frame();
    int groupHeard = 0;
    for (Channel* c : grouped) groupHeard += heard(c);
    EXPECT_EQ(groupHeard, 2);
    EXPECT_TRUE(heard(grouped[4]) && heard(grouped[3]));  // the newest two
    for (Channel* c : others) EXPECT_TRUE(heard(c));      // 2 + 14 = all 16 sources

    // The count starts again each frame, even when two frames read the same clock.
    manager->update();
    groupHeard = 0;
    for (Channel* c : grouped) groupHeard += heard(c);
    EXPECT_EQ(groupHeard, 2);
}

TEST_F(gcore_snd_Manager, ALongSoundStreamsInOneSecondBuffersTwoAtATimeTheLastHoldingTheRest) {
    auto* snd = pcmSound("long.wav", 300000);
    Channel* c = manager->play(snd);
    int ends = 0;
    c->onEnd = [&ends] { ends++; };
    rt::Array<rt::Int>* queuedAtFrame = new rt::Array<rt::Int>();
    rt::Int queued = 0;
    for (rt::Int f = 1; f <= 400 && c->manager; f++) {
        if (c->source) {
            FakeDriver::SourceState* st = driver->state(c->source->handle);
            // Playback: the oldest buffer finishes once the next is queued, or when it is the end.
            if (st->queue->length() == 2 || (st->queue->length() == 1 && st->queue->first()->isEnd))
                driver->finish(c->source->handle);
        }
        frame(1.0 / 60);
        for (rt::Int n = driver->countLines("queue "); queued < n; queued++) queuedAtFrame->push(f);
    }
    EXPECT_EQ(c->manager, nullptr);
    EXPECT_EQ(ends, 1);
    EXPECT_LE(driver->maxQueued, 2);
    rt::Array<rt::String>* queues = driver->lines("queue ");
    rt::Array<rt::String>* data = driver->lines("data ");
    ASSERT_EQ(queues->length(), 7);
    ASSERT_EQ(data->length(), 7);
    for (rt::Int i = 0; i < 7; i++) {
        rt::Int bytes = i < 6 ? 44100 * 2 : 35400 * 2;
        EXPECT_TRUE(str((*data)[i]).ends_with(" " + std::to_string(bytes))) << str((*data)[i]);
        EXPECT_TRUE(str((*queues)[i]).ends_with(i < 6 ? "end=false" : "end=true")) << str((*queues)[i]);
    }
    // The next buffer is decoded in sixteen slices, one a frame, while the current plays.
    EXPECT_EQ((*queuedAtFrame)[1] - (*queuedAtFrame)[0], 16);
    // Two stream buffers serve the whole sound, taking turns through the free list.
    EXPECT_EQ(driver->buffers->size(), 2);
}

TEST_F(gcore_snd_Manager, FiveSecondsIsCachedWholeAndLongerStreams) {
    auto* five = pcmSound("five.wav", 220500);    // 5.0 s
    auto* more = pcmSound("more.wav", 220941);    // 5.01 s
    Channel* a = manager->play(five);
    Channel* b = manager->play(more);
    frame();
    EXPECT_TRUE(lastQueueOf(driver, a).ends_with("end=true"));
    EXPECT_TRUE(lastQueueOf(driver, b).ends_with("end=false"));
    EXPECT_EQ(a->source->buffers->first()->samples, 220500);
    EXPECT_FALSE(a->source->buffers->first()->isStream);
    EXPECT_EQ(b->source->buffers->first()->samples, 44100);
    EXPECT_TRUE(b->source->buffers->first()->isStream);

    // A second channel of the cached sound shares its buffer: nothing is decoded again.
    rt::Int uploads = driver->countLines("data ");
    Channel* again = manager->play(five);
    frame();
    EXPECT_EQ(driver->countLines("data "), uploads);
    EXPECT_EQ(again->source->buffers->first(), a->source->buffers->first());
    EXPECT_EQ(a->source->buffers->first()->refs, 2);
}

TEST_F(gcore_snd_Manager, AFadeReachesHalfWayAfterHalfItsTimeThenEndsOnce) {
    auto* g = new ChannelGroup(u"music");
    int ends = 0;
    g->fadeTo(0, 2, [&ends] { ends++; });
    rt::Clock::advance(1);
    g->updateCurrentVolume(rt::Clock::stamp());
    EXPECT_DOUBLE_EQ(g->currentVolume, 0.5);
    rt::Clock::advance(1);
    g->updateCurrentVolume(rt::Clock::stamp());
    EXPECT_DOUBLE_EQ(g->currentVolume, 0);
    EXPECT_EQ(ends, 1);
    g->updateCurrentVolume(rt::Clock::stamp());
    EXPECT_EQ(ends, 1);

    // set_volume during a fade cancels it.
    g->fadeTo(1, 2, [&ends] { ends++; });
    rt::Clock::advance(0.5);
    g->set_volume(0.3);
    rt::Clock::advance(5);
    g->updateCurrentVolume(rt::Clock::stamp());
    EXPECT_DOUBLE_EQ(g->currentVolume, 0.3);
    EXPECT_EQ(ends, 1);
}

TEST_F(gcore_snd_Manager, ChannelVolumeFoldsGroupsAndAPauseHoldsTheFade) {
    auto* group = new ChannelGroup(u"sfx");
    group->set_volume(0.5);
    auto* sounds = new SoundGroup(u"hits");
    sounds->volume = 0.5;
    Channel* c = manager->play(pcmSound("hit.wav", 44100 * 4), group, sounds);
    c->fadeTo(0, 2);
    frame(0);
    std::string id = str(FakeDriver::id(c->source->handle));
    EXPECT_EQ(str(driver->lines("volume ")->last()), "volume " + id + " 0.25");
    frame(1);
    EXPECT_EQ(str(driver->lines("volume ")->last()), "volume " + id + " 0.125");

    // Paused, the fade does not act; it goes on by the clock once unpaused.
    c->set_pause(true);
    c->updateCurrentVolume(rt::Clock::stamp() + 0.5);
    EXPECT_DOUBLE_EQ(c->currentVolume, 0.125);
    c->set_pause(false);
    c->updateCurrentVolume(rt::Clock::stamp() + 0.5);
    EXPECT_DOUBLE_EQ(c->currentVolume, 0.0625);
}

TEST_F(gcore_snd_Manager, WithoutMasterVolumeInTheDriverTheManagerScalesEachSource) {
    driver = new FakeDriver();
    driver->masterVolumeFeature = false;
    FakeDriver* d = driver;
    manager = new Manager([d]() -> gcore::snd::Driver* { return d; });
    manager->masterVolume = 0.5;
    Channel* c = manager->play(pcmSound("a.wav", 4410));
    c->set_volume(0.5);
    frame();
    EXPECT_EQ(str(driver->lines("volume ")->last()), "volume " + str(FakeDriver::id(c->source->handle)) + " 0.25");
    EXPECT_DOUBLE_EQ(driver->masterVolume, -1);  // never sent

    // With the feature, the driver gets the master volume and sources the channel's.
    auto* d2 = new FakeDriver();
    manager = new Manager([d2]() -> gcore::snd::Driver* { return d2; });
    manager->masterVolume = 0.5;
    Channel* c2 = manager->play(pcmSound("a.wav", 4410));
    c2->set_volume(0.5);
    frame();
    EXPECT_EQ(str(d2->lines("volume ")->last()), "volume " + str(FakeDriver::id(c2->source->handle)) + " 0.5");
    EXPECT_DOUBLE_EQ(d2->masterVolume, 0.5);
    EXPECT_EQ(d2->listenerCalls, 1);
}

TEST_F(gcore_snd_Manager, ALoopRestartsAfterEachEndAndAQueueFollowsBothCallingOnEnd) {
    Channel* looped = manager->play(pcmSound("three.wav", 3 * 44100));
    looped->loop = true;
    int loopEnds = 0;
    looped->onEnd = [&loopEnds] { loopEnds++; };
    auto* first = pcmSound("first.wav", 44100);
    auto* second = pcmSound("second.wav", 22050);
    Channel* queued = manager->play(first);
    queued->queueSound(second);
    int queueEnds = 0;
    queued->onEnd = [&queueEnds] { queueEnds++; };
    frame();
    frame();  // the next buffer goes in behind the current one: the same sound / the queued one
    EXPECT_EQ(driver->state(looped->source->handle)->queue->length(), 2);
    EXPECT_EQ(driver->state(queued->source->handle)->queue->length(), 2);
    EXPECT_TRUE(queued->queue->isEmpty());

    for (int k = 1; k <= 3; k++) {
        driver->finish(looped->source->handle);
        frame();
        EXPECT_EQ(loopEnds, k);
        ASSERT_NE(looped->manager, nullptr);
        EXPECT_EQ(driver->state(looped->source->handle)->queue->length(), 2);
    }

    driver->finish(queued->source->handle);
    frame();
    EXPECT_EQ(queueEnds, 1);
    EXPECT_EQ(queued->sound, second);
    EXPECT_DOUBLE_EQ(queued->duration, 0.5);
    driver->finish(queued->source->handle);
    frame();
    EXPECT_EQ(queueEnds, 2);
    EXPECT_EQ(queued->manager, nullptr);
}

TEST_F(gcore_snd_Manager, PausingSilencesEverythingWhilePositionsGoOn) {
    Channel* c = manager->play(pcmSound("four.wav", 4 * 44100));
    frame();
    ASSERT_TRUE(heard(c));
    manager->pause();
    frame(0.5);
    EXPECT_TRUE(c->isVirtual);
    EXPECT_EQ(c->source, nullptr);
    EXPECT_EQ(driver->countLines("stop "), 1);
    EXPECT_EQ(driver->countLines("pause"), 1);
    frame(0.5);
    EXPECT_DOUBLE_EQ(c->position, 1.0 / 64 + 1.0);
    manager->resume();
    frame(0.5);
    ASSERT_TRUE(heard(c));
    rt::Int start = static_cast<rt::Int>((1.0 / 64 + 1.0) * 44100);
    EXPECT_TRUE(lastQueueOf(driver, c).find(" start=" + std::to_string(start) + " ") != std::string::npos)
        << lastQueueOf(driver, c);
}

TEST_F(gcore_snd_Manager, PositionsClampAndAMovedStreamRestartsAtItsNewPlace) {
    Channel* shortOne = manager->play(pcmSound("four.wav", 4 * 44100));
    EXPECT_DOUBLE_EQ(shortOne->set_position(10), 4);
    EXPECT_DOUBLE_EQ(shortOne->set_position(-1), 0);

    Channel* c = manager->play(pcmSound("ten.wav", 10 * 44100));
    frame();
    ASSERT_TRUE(heard(c));
    c->set_position(3);
    frame();
    EXPECT_EQ(driver->countLines("stop "), 1);
    ASSERT_TRUE(heard(c));
    EXPECT_EQ(c->source->buffers->first()->start, 3 * 44100);
    EXPECT_TRUE(lastQueueOf(driver, c).ends_with("start=0 end=false"));
}

TEST_F(gcore_snd_Manager, ANewChannelIsInTheListAndGetAllFindsTheSoundsChannels) {
    auto* a = pcmSound("a.wav", 100);
    auto* b = pcmSound("b.wav", 100);
    Channel* a1 = manager->play(a);
    manager->play(b);
    Channel* a2 = manager->play(a);
    EXPECT_EQ(manager->channels, a2);  // newest at the head
    auto* it = manager->getAll(a);
    ASSERT_TRUE(it->hasNext());
    EXPECT_EQ(it->next(), a2);
    ASSERT_TRUE(it->hasNext());
    EXPECT_EQ(it->next(), a1);
    EXPECT_FALSE(it->hasNext());

    a1->stop();
    EXPECT_EQ(a1->manager, nullptr);
    a1->stop();  // a second release does nothing
    EXPECT_EQ(errorOf([&] { manager->play(pcmSound("empty.wav", 0)); }), "empty.wav has no samples");
}

TEST_F(gcore_snd_Manager, WithoutADriverEverythingRunsVirtualOnTheClock) {
    manager = new Manager([]() -> gcore::snd::Driver* { throw rt::Error(u"could not open an OpenAL device"); });
    Manager::setInstance(manager);
    EXPECT_EQ(manager->driver, nullptr);
    EXPECT_TRUE(manager->hasMasterVolume);
    EXPECT_TRUE(manager->sources->isEmpty());
    EXPECT_EQ(countTraces(traces, "could not open an OpenAL device"), 1);

    Channel* looped = manager->play(pcmSound("one.wav", 44100));
    looped->loop = true;
    int loopEnds = 0;
    looped->onEnd = [&loopEnds] { loopEnds++; };
    Channel* queued = manager->play(pcmSound("half.wav", 22050));
    auto* next = pcmSound("next.wav", 22050);
    queued->queueSound(next);
    int queueEnds = 0;
    queued->onEnd = [&queueEnds] { queueEnds++; };
    EXPECT_TRUE(looped->isVirtual && queued->isVirtual);

    for (int f = 0; f < 144; f++) frame();  // 2.25 s
    EXPECT_EQ(loopEnds, 2);
    EXPECT_NE(looped->manager, nullptr);
    EXPECT_EQ(queueEnds, 2);
    EXPECT_EQ(queued->manager, nullptr);
    EXPECT_EQ(queued->sound, next);

    // Only text errors mean "no sound": anything else is a fault and passes on.
    EXPECT_THROW(Manager([]() -> gcore::snd::Driver* { throw std::runtime_error("bug"); }), std::runtime_error);
}

TEST_F(gcore_snd_Manager, ASoundThatCannotBeDecodedIsReleasedAfterOneLoggedError) {
    // MP3 data knows its length but cannot be decoded here: short (cached whole) and long
    // (streamed) sounds alike.
    struct Case {
        const char* path;
        rt::Int frames;
    };
    for (Case k : {Case{"short.mp3", 40}, Case{"long.mp3", 400}}) {
        traces->clear();
        auto* snd = fileSound(k.path, mp3File(k.frames, true));
        Channel* c = manager->play(snd);
        c->loop = true;
        EXPECT_NO_THROW(frame()) << k.path;
        for (int f = 0; f < 5; f++) EXPECT_NO_THROW(frame()) << k.path;
        EXPECT_EQ(c->manager, nullptr) << k.path;
        EXPECT_EQ(countTraces(traces, "MP3 decoding is not available for this platform"), 1) << k.path;
        for (gcore::snd::Source* s : *manager->sources) EXPECT_EQ(s->channel, nullptr);
    }
    // The short sound's buffer was never cached: the driver's buffer went with it.
    EXPECT_EQ(driver->countLines("destroy "), 1);
    EXPECT_EQ(manager->soundBufferCount, 0);
}

TEST_F(gcore_snd_Manager, EffectsAreBoundToTheSourceUpdatedOnceAFrameAndReleasedAfterTheirRetainTime) {
    auto* group = new ChannelGroup(u"sfx");
    auto* muffle = new gcore::snd::effect::LowPass();
    group->addEffect(muffle);
    auto* pitch = new gcore::snd::effect::Pitch(1.5);
    auto* snd = pcmSound("a.wav", 44100 * 3);
    Channel* a = manager->play(snd, group);
    Channel* b = manager->play(snd, group);
    a->addEffect(pitch);
    frame();
    EXPECT_EQ(muffle->refs, 2);
    EXPECT_EQ(pitch->refs, 1);
    EXPECT_TRUE(a->bindedEffects->contains(pitch) && a->bindedEffects->contains(muffle));
    EXPECT_FALSE(b->bindedEffects->contains(pitch));
    // Each bound effect is updated once, the higher priority first, and applied per source.
    rt::Array<rt::String>* updates = driver->lines("fx update ");
    ASSERT_EQ(updates->length(), 2);
    EXPECT_EQ(str((*updates)[0]), "fx update lowpass");
    EXPECT_EQ(str((*updates)[1]), "fx update pitch");
    EXPECT_EQ(driver->countLines("fx apply lowpass"), 2);

    a->removeEffect(pitch);
    frame();
    EXPECT_EQ(driver->countLines("fx unbind pitch"), 1);
    EXPECT_EQ(pitch->refs, 0);
    EXPECT_TRUE(manager->effectGC->contains(pitch));
    EXPECT_EQ(driver->countLines("fx release pitch"), 0);  // its retain time starts now
    frame();
    frame();
    EXPECT_EQ(driver->countLines("fx release pitch"), 1);
    EXPECT_FALSE(manager->effectGC->contains(pitch));

    EXPECT_EQ(errorOf([&] { a->addEffect(nullptr); }), "Can't add null effect");
    EXPECT_EQ(errorOf([&] { group->addEffect(muffle); }), "effect already added on this channel");
    EXPECT_EQ(group->getEffect<gcore::snd::effect::LowPass>(), muffle);
    EXPECT_EQ(group->getEffect<gcore::snd::effect::Pitch>(), nullptr);
}

TEST_F(gcore_snd_Manager, TheCacheKeepsEveryBufferUntilItHoldsTheLimitThenDropsTheUnusedOnes) {
    auto* sounds = new rt::Array<gcore::res::Sound*>();
    rt::Bytes* file = wavFile(rampPcm16(441), 44100, 1, 16);
    auto playBatch = [&](rt::Int batch) {
        rt::Array<Channel*>* chans = new rt::Array<Channel*>();
        for (rt::Int i = 0; i < 16; i++) {
            auto* s = fileSound(("c" + std::to_string(batch * 16 + i) + ".wav").c_str(), file);
            sounds->push(s);
            chans->push(manager->play(s));
        }
        frame();
        for (Channel* c : *chans) driver->finish(c->source->handle);
        frame();
        for (Channel* c : *chans) EXPECT_EQ(c->manager, nullptr);
    };
    for (rt::Int b = 0; b < 15; b++) playBatch(b);
    EXPECT_EQ(manager->soundBufferCount, 240);
    frame(10);
    EXPECT_EQ(manager->soundBufferCount, 240);  // under the limit, nothing goes however old

    // One old sound in use again, with 15 new ones beside it: 255 buffers.
    Channel* kept = manager->play((*sounds)[0]);
    rt::Array<Channel*>* fresh = new rt::Array<Channel*>();
    for (rt::Int i = 0; i < 15; i++) {
        auto* s = fileSound(("d" + std::to_string(i) + ".wav").c_str(), file);
        sounds->push(s);
        fresh->push(manager->play(s));
    }
    frame();
    for (Channel* c : *fresh) driver->finish(c->source->handle);
    frame();
    EXPECT_EQ(manager->soundBufferCount, 255);
    // The 256th triggers one pass, which drops what no source holds and went 5 s unused: the
    // first 240 but the kept one.
    Channel* last = manager->play(fileSound("last.wav", file));
    frame();
    ASSERT_TRUE(heard(last));
    EXPECT_EQ(manager->soundBufferCount, 17);
    EXPECT_EQ((*sounds)[1]->data, nullptr);  // a dropped buffer lets its sound's data go
    EXPECT_NE((*sounds)[0]->data, nullptr);
    EXPECT_NE(sounds->last()->data, nullptr);
    frame(5);
    EXPECT_EQ(manager->soundBufferCount, 17);  // under the limit again
    ASSERT_TRUE(heard(kept));

    driver->finish(kept->source->handle);
    driver->finish(last->source->handle);
    frame();
    manager->cleanCache();  // drops at once whatever no source holds
    EXPECT_EQ(manager->soundBufferCount, 0);
    EXPECT_EQ(driver->countLines("destroy "), 256);
    // A dropped sound decodes again when it is played again.
    Channel* again = manager->play((*sounds)[1]);
    frame();
    EXPECT_TRUE(heard(again));
}

TEST_F(gcore_snd_Manager, AFadeWhoseEndStopsItsChannelStopsItAndTheOthersStillUpdate) {
    // Newest first in the list: the fading channel comes before the two others.
    Channel* older = manager->play(pcmSound("a.wav", 44100 * 4));
    Channel* middle = manager->play(pcmSound("b.wav", 44100 * 4));
    Channel* fading = manager->play(pcmSound("c.wav", 44100 * 4));
    fading->fadeTo(0, 0.5, [fading] { fading->stop(); });
    frame(0);
    std::string id = str(FakeDriver::id(middle->source->handle));
    older->set_volume(0.5);
    middle->set_volume(0.25);
    frame(0.5);
    EXPECT_EQ(fading->manager, nullptr);
    EXPECT_EQ(str(driver->lines(("volume " + id).c_str())->last()), "volume " + id + " 0.25")
        << "the channels after the stopped one are updated in the same frame";
    EXPECT_DOUBLE_EQ(older->currentVolume, 0.5);

    // Without an output device the fade runs on the clock all the same.
    manager = new Manager([]() -> gcore::snd::Driver* { return nullptr; });
    Manager::setInstance(manager);
    Channel* kept = manager->play(pcmSound("d.wav", 44100 * 4));
    kept->loop = true;
    Channel* quiet = manager->play(pcmSound("e.wav", 44100 * 4));
    quiet->loop = true;
    quiet->fadeTo(0, 1, [quiet] { quiet->stop(); });
    kept->fadeTo(0.5, 2);
    frame(0.5);
    EXPECT_NE(quiet->manager, nullptr);
    EXPECT_DOUBLE_EQ(quiet->currentVolume, 0.5);
    frame(0.5);
    EXPECT_EQ(quiet->manager, nullptr) << "faded out and stopped";
    frame(1);
    EXPECT_NE(kept->manager, nullptr);
    EXPECT_DOUBLE_EQ(kept->volume, 0.5);
    EXPECT_EQ(kept->currentFade, nullptr);
}
