#pragma once
// What the sound tests share: a driver that records every call and plays buffers only when a
// test says so, sounds made in memory, a manager over that driver on a clock the test moves,
// and the loopback set-up of the OpenAL tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "gcore/fs/BytesFileEntry.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Driver.h"
#include "gcore/snd/Effect.h"
#include "gcore/snd/EffectDriver.h"
#include "gcore/snd/Manager.h"
#include "gcore/snd/Trace.h"
#include "gcore/snd/WavData.h"
#include "gcore/snd/openal/BufferHandle.h"
#include "gcore/snd/openal/SourceHandle.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "rt/Map.h"

namespace vvtest::snd {

using gcore::snd::openal::BufferHandle;
using gcore::snd::openal::SourceHandle;

// An effect driver that writes what the manager asks of it into the driver's journal.
class RecordingEffectDriver : public gcore::snd::EffectDriver {
public:
    RecordingEffectDriver(rt::Array<rt::String>* journal, rt::String kind) : journal(journal), kind(kind) {}
    void release(gcore::snd::Effect*) override { journal->push(u"fx release " + kind); }
    void update(gcore::snd::Effect*) override { journal->push(u"fx update " + kind); }
    void apply(gcore::snd::Effect*, gcore::snd::Source*) override { journal->push(u"fx apply " + kind); }
    void unbind(gcore::snd::Effect*, gcore::snd::Source*) override { journal->push(u"fx unbind " + kind); }
    rt::Array<rt::String>* journal = nullptr;
    rt::String kind;
};

// A driver whose sources play nothing by themselves: finish() marks queued buffers as played.
class FakeDriver : public gcore::snd::Driver {
public:
    class SourceState : public rt::Object {
    public:
        rt::Array<BufferHandle*>* queue = new rt::Array<BufferHandle*>();
        rt::Int processed = 0;
        rt::Int played = 0;  // what getPlayedSampleCount answers
        bool running = false;
    };
    class BufferState : public rt::Object {
    public:
        rt::Int size = 0;
        gcore::snd::SampleFormat format = gcore::snd::SampleFormat::I16;
        rt::Int channels = 0;
        rt::Int rate = 0;
        bool destroyed = false;
    };

    bool hasFeature(gcore::snd::DriverFeature) override { return masterVolumeFeature; }
    rt::Bytes* getTmpBytes(rt::Int size) override { return rt::Bytes::alloc(size); }
    void setMasterVolume(rt::Float v) override { masterVolume = v; }
    void setListenerParams(g3d::Vector*, g3d::Vector*, g3d::Vector*, g3d::Vector*) override { listenerCalls++; }
    SourceHandle* createSource() override {
        auto* h = new SourceHandle();
        h->inst = nextSource++;
        sources->set(h->inst, new SourceState());
        return h;
    }
    void playSource(SourceHandle* s) override {
        s->playing = true;
        state(s)->running = true;
        log(u"play " + id(s));
    }
    void stopSource(SourceHandle* s) override {
        s->playing = false;
        SourceState* st = state(s);
        st->running = false;
        st->queue = new rt::Array<BufferHandle*>();
        st->processed = 0;
        st->played = 0;
        log(u"stop " + id(s));
    }
    void setSourceVolume(SourceHandle* s, rt::Float v) override { log(u"volume " + id(s) + u" " + rt::String::ofFloat(v)); }
    BufferHandle* createBuffer() override {
        auto* b = new BufferHandle();
        b->inst = nextBuffer++;
        buffers->set(b->inst, new BufferState());
        return b;
    }
    void destroyBuffer(BufferHandle* b) override {
        buffers->get(b->inst)->destroyed = true;
        log(u"destroy b" + rt::String::ofInt(b->inst));
    }
    void setBufferData(BufferHandle* b, rt::Bytes*, rt::Int size, gcore::snd::SampleFormat format, rt::Int channels,
                       rt::Int rate) override {
        BufferState* st = buffers->get(b->inst);
        st->size = size;
        st->format = format;
        st->channels = channels;
        st->rate = rate;
        log(u"data b" + rt::String::ofInt(b->inst) + u" " + rt::String::ofInt(size));
    }
    rt::Int getPlayedSampleCount(SourceHandle* s) override { return state(s)->played; }
    rt::Int getProcessedBuffers(SourceHandle* s) override {
        SourceState* st = state(s);
        return st->processed < st->queue->length() ? st->processed : st->queue->length();
    }
    bool queueBuffer(SourceHandle* s, BufferHandle* b, rt::Int sampleStart, bool end) override {
        if (failQueue) return false;
        state(s)->queue->push(b);
        b->isEnd = end;
        maxQueued = state(s)->queue->length() > maxQueued ? state(s)->queue->length() : maxQueued;
        log(u"queue " + id(s) + u" b" + rt::String::ofInt(b->inst) + u" start=" + rt::String::ofInt(sampleStart) +
            u" end=" + rt::String::ofBool(end));
        return true;
    }
    bool unqueueBuffer(SourceHandle* s, BufferHandle* b) override {
        SourceState* st = state(s);
        if (st->queue->isEmpty()) return true;  // detached by a stop, as OpenAL does
        st->queue->shift();
        if (st->processed > 0) st->processed--;
        log(u"unqueue " + id(s) + u" b" + rt::String::ofInt(b->inst));
        return true;
    }
    void update() override {}
    void pause() override { log(u"pause"); }
    void resume() override { log(u"resume"); }
    gcore::snd::EffectDriver* getEffectDriver(const rt::String& kind) override {
        return new RecordingEffectDriver(journal, kind);
    }

    // -- test controls --
    SourceState* state(SourceHandle* s) { return sources->get(s->inst); }
    // The next n queued buffers of the source have been played.
    void finish(SourceHandle* s, rt::Int n = 1) { state(s)->processed += n; }
    rt::Int countLines(const char* prefix) const {
        rt::String p = rt::String::fromUtf8(prefix);
        rt::Int n = 0;
        for (const rt::String& line : *journal)
            if (line.startsWith(p)) n++;
        return n;
    }
    // The journal lines starting with prefix, in order.
    rt::Array<rt::String>* lines(const char* prefix) const {
        rt::String p = rt::String::fromUtf8(prefix);
        auto* out = new rt::Array<rt::String>();
        for (const rt::String& line : *journal)
            if (line.startsWith(p)) out->push(line);
        return out;
    }
    static rt::String id(SourceHandle* s) { return u"s" + rt::String::ofInt(s->inst); }
    void log(const rt::String& line) { journal->push(line); }

    rt::Array<rt::String>* journal = new rt::Array<rt::String>();
    rt::Map<rt::Int, SourceState*>* sources = new rt::Map<rt::Int, SourceState*>();
    rt::Map<rt::Int, BufferState*>* buffers = new rt::Map<rt::Int, BufferState*>();
    rt::Int nextSource = 1;
    rt::Int nextBuffer = 1;
    rt::Int maxQueued = 0;
    rt::Float masterVolume = -1;
    rt::Int listenerCalls = 0;
    bool masterVolumeFeature = true;
    bool failQueue = false;
};

// count signed 16-bit samples of a ramp (sample i = i modulo 30000), as PCM bytes.
inline rt::Bytes* rampPcm16(rt::Int count) {
    rt::Bytes* b = rt::Bytes::alloc(count * 2);
    for (rt::Int i = 0; i < count; i++) {
        rt::Int v = i % 30000;
        b->set(i * 2, static_cast<std::uint8_t>(v & 0xFF));
        b->set(i * 2 + 1, static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    return b;
}

// A sound at path whose data is already decoded: frames of mono 16-bit PCM at rate.
inline gcore::res::Sound* pcmSound(const char* path, rt::Int frames, rt::Int rate = 44100, rt::Int channels = 1) {
    auto* entry = new gcore::fs::BytesFileEntry(rt::String::fromUtf8(path), rt::Bytes::alloc(0));
    auto* s = new gcore::res::Sound(entry);
    s->data = gcore::snd::WavData::ofPcm(rampPcm16(frames * channels), frames, rate, gcore::snd::SampleFormat::I16, channels);
    return s;
}

// A sound over the bytes of a file, decoded on first use.
inline gcore::res::Sound* fileSound(const char* path, const rt::Bytes* bytes) {
    return new gcore::res::Sound(new gcore::fs::BytesFileEntry(rt::String::fromUtf8(path), bytes));
}

// A WAV file in memory: PCM bytes with the given header values.
inline rt::Bytes* wavFile(const rt::Bytes* pcm, rt::Int rate, rt::Int channels, rt::Int bits) {
    rt::Bytes* b = rt::Bytes::alloc(44 + pcm->length());
    const char* tags[] = {"RIFF", "WAVE", "fmt ", "data"};
    const rt::Int at[] = {0, 8, 12, 36};
    for (int t = 0; t < 4; t++)
        for (int i = 0; i < 4; i++) b->set(at[t] + i, static_cast<std::uint8_t>(tags[t][i]));
    b->setInt32(4, b->length() - 8);
    b->setInt32(16, 16);
    b->set(20, 1);
    b->set(22, static_cast<std::uint8_t>(channels));
    b->setInt32(24, rate);
    b->setInt32(28, rate * channels * bits / 8);
    b->set(32, static_cast<std::uint8_t>(channels * bits / 8));
    b->set(34, static_cast<std::uint8_t>(bits));
    b->setInt32(40, pcm->length());
    b->blit(44, pcm, 0, pcm->length());
    return b;
}

// An MP3 file in memory: an optional ID3v2 tag of 20 bytes, then `frames` MPEG 1 layer III
// frames of 128 kbit/s at 44.1 kHz (417 bytes each) whose data is zero but for an encoder tag
// ("LAME", then delay and padding 21 bytes on) in the first frame when delay or padding is set.
inline rt::Bytes* mp3File(rt::Int frames, bool mono, rt::Int delay = -1, rt::Int padding = -1, bool id3 = false) {
    const rt::Int frameLength = 417, tag = id3 ? 30 : 0;
    rt::Bytes* b = rt::Bytes::alloc(tag + frames * frameLength);
    if (id3) {
        const std::uint8_t head[10] = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
        for (int i = 0; i < 10; i++) b->set(i, head[i]);
    }
    for (rt::Int f = 0; f < frames; f++) {
        rt::Int at = tag + f * frameLength;
        b->set(at, 0xFF);
        b->set(at + 1, 0xFB);  // MPEG 1, layer III, no checksum
        b->set(at + 2, 0x90);  // 128 kbit/s, 44.1 kHz, no padding
        b->set(at + 3, mono ? 0xC0 : 0x00);
    }
    if (delay >= 0 && frames > 0) {
        rt::Int p = tag + 4 + 36;  // where an encoder puts its tag after the side information
        const char* lame = "LAME3.100";
        for (int i = 0; i < 9; i++) b->set(p + i, static_cast<std::uint8_t>(lame[i]));
        b->set(p + 21, static_cast<std::uint8_t>(delay >> 4));
        b->set(p + 22, static_cast<std::uint8_t>(((delay & 0x0F) << 4) | (padding >> 8)));
        b->set(p + 23, static_cast<std::uint8_t>(padding & 0xFF));
    }
    return b;
}

// A manager over a FakeDriver on a manual clock, installed as the one Manager::get answers;
// trace lines are collected.
class ManagerFixture : public ::testing::Test {
public:
    // A manager over the given driver as the one Manager::get answers.
    static gcore::snd::Manager* installOver(gcore::snd::Driver* d) {
        auto* m = new gcore::snd::Manager([d]() -> gcore::snd::Driver* { return d; });
        gcore::snd::Manager::setInstance(m);
        return m;
    }
    static void uninstall() { gcore::snd::Manager::setInstance(nullptr); }

protected:
    void SetUp() override {
        rt::Clock::setManual(1000);
        traces = new rt::Array<rt::String>();
        rt::Array<rt::String>* t = traces;
        gcore::snd::Trace::output = [t](const rt::String& line) { t->push(line); };
        driver = new FakeDriver();
        FakeDriver* d = driver;
        manager = new gcore::snd::Manager([d]() -> gcore::snd::Driver* { return d; });
        gcore::snd::Manager::setInstance(manager);
    }
    void TearDown() override {
        gcore::snd::Manager::setInstance(nullptr);
        gcore::snd::Trace::output = nullptr;
        rt::Clock::setReal();
    }
    // One frame: the clock moves by dt seconds, then the manager updates.
    void frame(rt::Float dt = 1.0 / 64) {
        rt::Clock::advance(dt);
        manager->update();
    }

    FakeDriver* driver = nullptr;
    gcore::snd::Manager* manager = nullptr;
    rt::Array<rt::String>* traces = nullptr;
};

// Points OpenAL Soft at the project's own settings before its first use in the process, so
// that no configuration of the machine changes what the loopback device renders.
inline void useProjectOpenALSettings() {
    setenv("ALSOFT_CONF", VV_FIXTURES_DIR "/snd/alsoft.conf", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
}

// A fixture file made by the sample-sound tool.
inline std::string fixturePath(const char* name) { return std::string(VV_CONTENT_DIR) + "/fixtures/snd/" + name; }

}  // namespace vvtest::snd
