// One frame of the sound manager with 64 channels: 56 looping short sounds at assorted volumes
// (cached whole, 16 heard, the rest virtual), 8 of them placed in the world, and 8 streamed
// loops, in two channel groups, one with a low-pass effect. The ranking, binding, volumes,
// effects and virtual channels all run every frame. Two back ends: a driver that does nothing
// (the manager's own cost) and OpenAL Soft's loopback device (with its calls; the mixing of each
// frame's 1/60 s of audio happens outside the timing). gc_bytes_per_frame shows what the
// frame allocates from the collector (expected 0 once running).
#include <gc/gc.h>
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include "gcore/fs/BytesFileEntry.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/ChannelGroup.h"
#include "gcore/snd/Driver.h"
#include "gcore/snd/EffectDriver.h"
#include "gcore/snd/Manager.h"
#include "gcore/snd/WavData.h"
#include "gcore/snd/effect/LowPass.h"
#include "gcore/snd/effect/Spatialization.h"
#include "gcore/snd/openal/BufferHandle.h"
#include "gcore/snd/openal/Driver.h"
#include "gcore/snd/openal/SourceHandle.h"
#include "rt/Clock.h"
#include "rt/Gc.h"

namespace {

using gcore::snd::openal::BufferHandle;
using gcore::snd::openal::SourceHandle;

// A back end that accepts everything and plays nothing: no buffer is ever processed.
class InertDriver : public gcore::snd::Driver {
public:
    bool hasFeature(gcore::snd::DriverFeature) override { return true; }
    rt::Bytes* getTmpBytes(rt::Int size) override { return rt::Bytes::alloc(size); }
    void setMasterVolume(rt::Float) override {}
    void setListenerParams(g3d::Vector*, g3d::Vector*, g3d::Vector*, g3d::Vector*) override {}
    SourceHandle* createSource() override { return new SourceHandle(); }
    void playSource(SourceHandle* s) override { s->playing = true; }
    void stopSource(SourceHandle* s) override { s->playing = false; }
    void setSourceVolume(SourceHandle*, rt::Float) override {}
    BufferHandle* createBuffer() override { return new BufferHandle(); }
    void destroyBuffer(BufferHandle*) override {}
    void setBufferData(BufferHandle*, rt::Bytes*, rt::Int, gcore::snd::SampleFormat, rt::Int, rt::Int) override {}
    rt::Int getPlayedSampleCount(SourceHandle*) override { return 0; }
    rt::Int getProcessedBuffers(SourceHandle*) override { return 0; }
    bool queueBuffer(SourceHandle*, BufferHandle*, rt::Int, bool) override { return true; }
    bool unqueueBuffer(SourceHandle*, BufferHandle*) override { return true; }
    void update() override {}
    void pause() override {}
    void resume() override {}
    gcore::snd::EffectDriver* getEffectDriver(const rt::String&) override { return new gcore::snd::EffectDriver(); }
};

gcore::res::Sound* tone(const char* path, rt::Int frames) {
    rt::Bytes* pcm = rt::Bytes::alloc(frames * 2);
    for (rt::Int i = 0; i < frames; i++) pcm->set(i * 2 + 1, static_cast<std::uint8_t>((i * 7) & 0x3F));
    auto* s = new gcore::res::Sound(new gcore::fs::BytesFileEntry(rt::String::fromUtf8(path), rt::Bytes::alloc(0)));
    s->data = gcore::snd::WavData::ofPcm(pcm, frames, 44100, gcore::snd::SampleFormat::I16, 1);
    return s;
}

void populate(gcore::snd::Manager* m) {
    auto* sfx = new gcore::snd::ChannelGroup(u"sfx");
    auto* music = new gcore::snd::ChannelGroup(u"music");
    music->priority = 100;
    music->addEffect(new gcore::snd::effect::LowPass());
    gcore::res::Sound* shorts[8];
    for (int i = 0; i < 8; i++) shorts[i] = tone(("sfx" + std::to_string(i) + ".wav").c_str(), 22050);
    gcore::res::Sound* longOne = tone("music.wav", 44100 * 8);
    for (int i = 0; i < 56; i++) {
        gcore::snd::Channel* c = m->play(shorts[i % 8], sfx);
        c->loop = true;
        c->set_volume(0.2 + (i % 10) * 0.08);
        if (i % 7 == 0) {
            auto* where = new gcore::snd::effect::Spatialization();
            where->position->set(i % 5, i % 3, 0);
            where->maxDistance = 20;
            c->addEffect(where);
        }
    }
    for (int i = 0; i < 8; i++) {
        gcore::snd::Channel* c = m->play(longOne, music);
        c->loop = true;
        c->set_volume(0.5);
    }
}

void runFrames(benchmark::State& state, gcore::snd::Manager* m, gcore::snd::openal::Driver* mixer) {
    gcore::snd::Manager::setInstance(m);
    rt::Clock::setManual(0);
    populate(m);
    rt::Bytes* mix = rt::Bytes::alloc(735 * 4);
    auto step = [&] {
        rt::Clock::advance(1.0 / 60);
        m->update();
    };
    for (int i = 0; i < 120; i++) {  // past binding and the first stream decodes
        step();
        if (mixer) mixer->renderSamples(mix, 735);
    }
    std::size_t before = GC_get_total_bytes();
    for (auto _ : state) {
        step();
        if (mixer) {
            state.PauseTiming();
            mixer->renderSamples(mix, 735);
            state.ResumeTiming();
        }
    }
    std::size_t allocated = GC_get_total_bytes() - before;
    state.counters["gc_bytes_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(state.iterations()));
    state.counters["channels"] = 64;
    rt::Clock::setReal();
    gcore::snd::Manager::setInstance(nullptr);
}

void BM_ManagerUpdate64Channels_InertDriver(benchmark::State& state) {
    auto* d = new InertDriver();
    runFrames(state, new gcore::snd::Manager([d]() -> gcore::snd::Driver* { return d; }), nullptr);
}
BENCHMARK(BM_ManagerUpdate64Channels_InertDriver);

void BM_ManagerUpdate64Channels_OpenALLoopback(benchmark::State& state) {
    setenv("ALSOFT_CONF", VV_SOURCE_DIR "/tests/fixtures/snd/alsoft.conf", 1);
    gcore::snd::openal::Driver* d = gcore::snd::openal::Driver::openLoopback(44100);
    runFrames(state, new gcore::snd::Manager([d]() -> gcore::snd::Driver* { return d; }), d);
    d->dispose();
}
BENCHMARK(BM_ManagerUpdate64Channels_OpenALLoopback);

}  // namespace
