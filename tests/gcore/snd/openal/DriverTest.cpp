#include "gcore/snd/openal/Driver.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>

#include "g3d/Vector.h"
#include "gcore/ResTestSupport.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/Listener.h"
#include "gcore/snd/Manager.h"
#include "gcore/snd/SoundTestSupport.h"
#include "gcore/snd/Source.h"
#include "gcore/snd/effect/Pitch.h"
#include "gcore/snd/effect/Spatialization.h"
#include "gcore/snd/openal/BufferHandle.h"
#include "gcore/snd/openal/SourceHandle.h"
#include "rt/File.h"

using namespace vvtest;
using namespace vvtest::snd;
using gcore::snd::SampleFormat;
using gcore::snd::openal::Driver;

namespace {

constexpr rt::Int RATE = 44100;

// A sine of `frames` stereo 16-bit frames (176,400 bytes for one second).
rt::Bytes* stereoTone(rt::Int frames) {
    rt::Bytes* b = rt::Bytes::alloc(frames * 4);
    for (rt::Int i = 0; i < frames; i++) {
        auto v = static_cast<rt::Int>(std::lround(std::sin(i * 2 * M_PI * 440 / RATE) * 12000));
        for (int c = 0; c < 2; c++) {
            b->set(i * 4 + c * 2, static_cast<std::uint8_t>(v & 0xFF));
            b->set(i * 4 + c * 2 + 1, static_cast<std::uint8_t>((v >> 8) & 0xFF));
        }
    }
    return b;
}

// A sine of `frames` mono 16-bit frames.
rt::Bytes* monoTone(rt::Int frames) {
    rt::Bytes* b = rt::Bytes::alloc(frames * 2);
    for (rt::Int i = 0; i < frames; i++) {
        auto v = static_cast<rt::Int>(std::lround(std::sin(i * 2 * M_PI * 440 / RATE) * 12000));
        b->set(i * 2, static_cast<std::uint8_t>(v & 0xFF));
        b->set(i * 2 + 1, static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    return b;
}

// Root-mean-square level of one side of rendered stereo 16-bit frames.
double level(const rt::Bytes* out, rt::Int frames, int side) {
    double sum = 0;
    for (rt::Int i = 0; i < frames; i++) {
        rt::Int at = i * 4 + side * 2;
        double v = static_cast<std::int16_t>(out->get(at) | (out->get(at + 1) << 8));
        sum += v * v;
    }
    return std::sqrt(sum / frames);
}

ALint sourceInt(gcore::snd::openal::SourceHandle* s, ALenum what) {
    ALint v = 0;
    alGetSourcei(static_cast<ALuint>(s->inst), what, &v);
    return v;
}

// Each test opens its own loopback device with the project's settings and closes it after.
class gcore_snd_openal_Driver : public ::testing::Test {
protected:
    void SetUp() override {
        useProjectOpenALSettings();
        traces = new rt::Array<rt::String>();
        rt::Array<rt::String>* t = traces;
        gcore::snd::Trace::output = [t](const rt::String& line) { t->push(line); };
        driver = Driver::openLoopback(RATE);
    }
    void TearDown() override {
        driver->dispose();
        gcore::snd::Trace::output = nullptr;
    }
    rt::Bytes* render(rt::Int frames) {
        rt::Bytes* out = rt::Bytes::alloc(frames * 4);
        driver->renderSamples(out, frames);
        return out;
    }

    Driver* driver = nullptr;
    rt::Array<rt::String>* traces = nullptr;
};

}  // namespace

TEST_F(gcore_snd_openal_Driver, UnqueueingCountsThePlayedSamplesOfTheStream) {
    auto* s = driver->createSource();
    auto* first = driver->createBuffer();
    auto* last = driver->createBuffer();
    rt::Bytes* second = stereoTone(RATE);
    ASSERT_EQ(second->length(), 176400);
    driver->setBufferData(first, second, 176400, SampleFormat::I16, 2, RATE);
    driver->setBufferData(last, second, 176400, SampleFormat::I16, 2, RATE);
    ASSERT_TRUE(driver->queueBuffer(s, first, 0, false));
    ASSERT_TRUE(driver->queueBuffer(s, last, 0, true));
    driver->playSource(s);
    rt::Bytes* out = render(50000);
    EXPECT_GT(level(out, 50000, 0), 1000);  // the tone is heard
    ASSERT_EQ(driver->getProcessedBuffers(s), 1);
    rt::Int before = driver->getPlayedSampleCount(s);
    EXPECT_GE(before, 50000 - 1024);  // the mixer runs ahead at most one update

    ASSERT_TRUE(driver->unqueueBuffer(s, first));
    EXPECT_EQ(s->sampleOffset, 44100);
    EXPECT_EQ(driver->getPlayedSampleCount(s), before);  // the count goes on across buffers

    render(50000);
    ASSERT_EQ(driver->getProcessedBuffers(s), 1);
    ASSERT_TRUE(driver->unqueueBuffer(s, last));
    EXPECT_EQ(s->sampleOffset, 0);  // the end of the stream starts the count again
    EXPECT_TRUE(traces->isEmpty()) << str((*traces)[0]);
}

TEST_F(gcore_snd_openal_Driver, QueueingOnASourceThatRanDryRestartsItAtTheGivenSample) {
    auto* s = driver->createSource();
    auto* b = driver->createBuffer();
    driver->setBufferData(b, stereoTone(RATE / 2), RATE * 2, SampleFormat::I16, 2, RATE);
    ASSERT_TRUE(driver->queueBuffer(s, b, 0, false));
    driver->playSource(s);
    render(RATE);  // twice the buffer: it runs dry
    EXPECT_EQ(sourceInt(s, AL_SOURCE_STATE), AL_STOPPED);
    ASSERT_TRUE(driver->unqueueBuffer(s, b));

    ASSERT_TRUE(driver->queueBuffer(s, b, 11025, true));
    EXPECT_EQ(sourceInt(s, AL_SOURCE_STATE), AL_PLAYING);
    render(100);
    EXPECT_GE(sourceInt(s, AL_SAMPLE_OFFSET), 11025);
    EXPECT_LE(sourceInt(s, AL_SAMPLE_OFFSET), 11025 + 1024);

    // A stop detaches the queue: nothing is left to take off, and the count starts again.
    driver->stopSource(s);
    EXPECT_EQ(sourceInt(s, AL_BUFFERS_QUEUED), 0);
    EXPECT_TRUE(driver->unqueueBuffer(s, b));
    EXPECT_EQ(s->sampleOffset, 0);
    EXPECT_TRUE(traces->isEmpty()) << str((*traces)[0]);
}

TEST_F(gcore_snd_openal_Driver, TheXAxisIsMirroredOnTheListener) {
    driver->setListenerParams(new g3d::Vector(1, 2, 3), new g3d::Vector(1, 0, 0), new g3d::Vector(0, 0, 2),
                              new g3d::Vector(4, 5, 6));
    ALfloat p[3], v[3], o[6];
    alGetListener3f(AL_POSITION, &p[0], &p[1], &p[2]);
    alGetListener3f(AL_VELOCITY, &v[0], &v[1], &v[2]);
    alGetListenerfv(AL_ORIENTATION, o);
    EXPECT_EQ(p[0], -1);
    EXPECT_EQ(p[1], 2);
    EXPECT_EQ(p[2], 3);
    EXPECT_EQ(v[0], -4);
    EXPECT_EQ(v[1], 5);
    const ALfloat orientation[6] = {-1, 0, 0, 0, 0, 1};  // up normalized
    for (int i = 0; i < 6; i++) EXPECT_EQ(o[i], orientation[i]) << i;
}

TEST_F(gcore_snd_openal_Driver, ErrorsAreTracedAndTheQueueOperationsReportThem) {
    auto* s = driver->createSource();
    auto* never = new gcore::snd::openal::BufferHandle();
    never->inst = 987654;  // no such buffer
    EXPECT_FALSE(driver->queueBuffer(s, never, 0, false));
    ASSERT_EQ(traces->length(), 1);
    EXPECT_TRUE(str((*traces)[0]).ends_with("AL queueBuffer (1) failed with source [ inst : " +
                                            std::to_string(s->inst) +
                                            ", sampleOffset : 0, playing : false ] and buffer [987654, isEnd : false] "
                                            "error=0xA001"))  // AL_INVALID_NAME
        << str((*traces)[0]);
    driver->setBufferData(never, rt::Bytes::alloc(4), 4, SampleFormat::I16, 1, RATE);
    EXPECT_TRUE(str(traces->last()).ends_with("Failed to set buffer data for buffer id 987654 error = 0xA001"))
        << str(traces->last());
    // The driver goes on.
    auto* b = driver->createBuffer();
    driver->setBufferData(b, rt::Bytes::alloc(4), 4, SampleFormat::I16, 1, RATE);
    EXPECT_TRUE(driver->queueBuffer(s, b, 0, true));
}

TEST_F(gcore_snd_openal_Driver, EffectDriversPlaceAndPitchTheSource) {
    ManagerFixture::installOver(driver);
    auto* source = new gcore::snd::Source(driver);
    auto* where = new gcore::snd::effect::Spatialization();
    where->position->set(3, -2, 1);
    where->maxDistance = 50;
    where->referenceDistance = 2;
    where->driver->apply(where, source);
    ALfloat x, y, z, maxd, ref;
    alGetSource3f(static_cast<ALuint>(source->handle->inst), AL_POSITION, &x, &y, &z);
    alGetSourcef(static_cast<ALuint>(source->handle->inst), AL_MAX_DISTANCE, &maxd);
    alGetSourcef(static_cast<ALuint>(source->handle->inst), AL_REFERENCE_DISTANCE, &ref);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, -2);
    EXPECT_EQ(z, 1);
    EXPECT_EQ(maxd, 50);
    EXPECT_EQ(ref, 2);
    EXPECT_EQ(sourceInt(source->handle, AL_SOURCE_RELATIVE), AL_FALSE);
    where->driver->unbind(where, source);
    alGetSource3f(static_cast<ALuint>(source->handle->inst), AL_POSITION, &x, &y, &z);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(sourceInt(source->handle, AL_SOURCE_RELATIVE), AL_TRUE);

    auto* pitch = new gcore::snd::effect::Pitch(1.5);
    ALfloat value = 0;
    pitch->driver->apply(pitch, source);
    alGetSourcef(static_cast<ALuint>(source->handle->inst), AL_PITCH, &value);
    EXPECT_EQ(value, 1.5f);
    pitch->driver->unbind(pitch, source);
    alGetSourcef(static_cast<ALuint>(source->handle->inst), AL_PITCH, &value);
    EXPECT_EQ(value, 1.0f);
    ManagerFixture::uninstall();
}

TEST_F(gcore_snd_openal_Driver, TheManagerPlaysASpatializedSoundOnTheSideItIs) {
    // Facing the world's +Y with the X axis mirrored, a sound at +X is heard on the left and one
    // at -X on the right.
    struct Case {
        double x;
        int louder;  // 0 left, 1 right
    };
    for (Case k : {Case{4, 0}, Case{-4, 1}}) {
        ManagerFixture::installOver(driver);
        gcore::snd::Manager* m = gcore::snd::Manager::get();
        m->listener->direction->set(0, 1, 0);
        auto* snd = pcmSound("tone.wav", RATE, RATE, 1);
        snd->data = gcore::snd::WavData::ofPcm(monoTone(RATE), RATE, RATE, SampleFormat::I16, 1);
        gcore::snd::Channel* c = m->play(snd);
        auto* where = new gcore::snd::effect::Spatialization();
        where->position->set(k.x, 0, 0);
        c->addEffect(where);
        m->update();
        ASSERT_NE(c->source, nullptr);
        rt::Bytes* out = render(4410);
        double left = level(out, 4410, 0), right = level(out, 4410, 1);
        EXPECT_GT(k.louder == 0 ? left : right, 2 * (k.louder == 0 ? right : left)) << k.x << ": " << left << " / " << right;
        c->stop();
        ManagerFixture::uninstall();
    }
}

TEST_F(gcore_snd_openal_Driver, AnOggStreamPlaysToItsEndThroughTheManager) {
    ManagerFixture::installOver(driver);
    gcore::snd::Manager* m = gcore::snd::Manager::get();
    rt::Clock::setManual(0);
    auto* snd = fileSound("long_stereo.ogg", rt::File::getBytes(rt::String::fromUtf8(fixturePath("long_stereo.ogg"))));
    gcore::snd::Channel* c = m->play(snd);
    rt::Int ends = 0;
    rt::Float endedAt = -1;
    c->onEnd = [&] {
        ends++;
        endedAt = rt::Clock::stamp();
    };
    double loudest = 0;
    rt::Int silentFrames = 0;
    const rt::Int perFrame = RATE / 60;
    for (rt::Int f = 0; f < 60 * 8 && c->manager; f++) {
        m->update();
        rt::Bytes* out = render(perFrame);
        double l = level(out, perFrame, 0);
        if (l > loudest) loudest = l;
        if (f > 2 && c->manager && l < 1) silentFrames++;
        rt::Clock::advance(1.0 / 60);
    }
    rt::Clock::setReal();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(c->manager, nullptr);
    EXPECT_NEAR(endedAt, 6.0, 0.1);
    EXPECT_GT(loudest, 3000);
    EXPECT_EQ(silentFrames, 0);  // the stream never ran dry
    EXPECT_TRUE(traces->isEmpty()) << str((*traces)[0]);
    ManagerFixture::uninstall();
}

TEST(gcore_snd_openal_DriverStart, WithoutADeviceTheDriverRefusesToStartAndTheManagerRunsVirtual) {
    // In a fresh process, so that OpenAL reads the setting that leaves it no output at all.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_CONF", VV_FIXTURES_DIR "/snd/alsoft.conf", 1);
            setenv("ALSOFT_DRIVERS", "no-such-output", 1);
            try {
                new Driver();
            } catch (const rt::Error& e) {
                std::fprintf(stderr, "refused: %s\n", e.what());
            }
            auto* m = new gcore::snd::Manager();
            std::exit(m->driver == nullptr && m->sources->isEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "refused: could not open an OpenAL device");
}

TEST_F(gcore_snd_openal_Driver, AShortSoundBoundLateResumesAtItsPosition) {
    gcore::snd::Manager* m = ManagerFixture::installOver(driver);
    auto* snd = pcmSound("tone.wav", RATE, RATE, 1);
    snd->data = gcore::snd::WavData::ofPcm(monoTone(RATE), RATE, RATE, SampleFormat::I16, 1);
    gcore::snd::Channel* c = m->play(snd);
    c->set_position(0.5);  // as a channel that ran virtual for half a second would be
    m->update();
    ASSERT_NE(c->source, nullptr);
    render(441);
    EXPECT_GE(sourceInt(c->source->handle, AL_SAMPLE_OFFSET), 22050);
    m->update();
    EXPECT_GE(c->position, 0.5);
    EXPECT_LT(c->position, 0.55);
    render(RATE / 2);
    m->update();
    EXPECT_EQ(c->manager, nullptr);  // the rest of the sound played out
    EXPECT_TRUE(traces->isEmpty()) << str((*traces)[0]);
    ManagerFixture::uninstall();
}

TEST_F(gcore_snd_openal_Driver, StoppingAStreamMidwayGivesBackItsBuffersAndTheNextCountsFromZero) {
    gcore::snd::Manager* m = ManagerFixture::installOver(driver);
    rt::Clock::setManual(0);
    auto* snd = fileSound("long_stereo.ogg", rt::File::getBytes(rt::String::fromUtf8(fixturePath("long_stereo.ogg"))));
    auto run = [&](int frames) {
        for (int f = 0; f < frames; f++) {
            m->update();
            render(RATE / 60);
            rt::Clock::advance(1.0 / 60);
        }
    };
    gcore::snd::Channel* c = m->play(snd);
    run(90);
    gcore::snd::openal::SourceHandle* h = c->source->handle;
    EXPECT_EQ(h->sampleOffset, 44100);  // one buffer played through and unqueued
    EXPECT_NEAR(c->position, 1.5, 0.05);
    c->stop();
    // The stop detached the queue: both stream buffers are back, without a driver error.
    EXPECT_EQ(m->freeStreamBuffers->length(), 2);
    EXPECT_EQ(h->sampleOffset, 0);
    EXPECT_TRUE(traces->isEmpty()) << str((*traces)[0]);

    gcore::snd::Channel* again = m->play(snd);
    run(30);
    ASSERT_NE(again->source, nullptr);
    EXPECT_NEAR(again->position, 0.5, 0.05);
    rt::Clock::setReal();
    ManagerFixture::uninstall();
}
