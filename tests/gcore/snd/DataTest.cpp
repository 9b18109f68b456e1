#include "gcore/snd/Data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gcore/ResTestSupport.h"
#include "gcore/snd/Mp3Data.h"
#include "gcore/snd/OggData.h"
#include "gcore/snd/SoundTestSupport.h"
#include "gcore/snd/WavData.h"
#include "rt/File.h"

using namespace vvtest;
using namespace vvtest::snd;
using gcore::snd::Data;
using gcore::snd::SampleFormat;
using gcore::snd::WavData;

namespace {

rt::Int i16At(const rt::Bytes* b, rt::Int sample) {
    return static_cast<std::int16_t>(b->get(sample * 2) | (b->get(sample * 2 + 1) << 8));
}

rt::Bytes* pcm16(std::initializer_list<int> samples) {
    rt::Bytes* b = rt::Bytes::alloc(static_cast<rt::Int>(samples.size()) * 2);
    rt::Int i = 0;
    for (int v : samples) {
        b->set(i * 2, static_cast<std::uint8_t>(v & 0xFF));
        b->set(i * 2 + 1, static_cast<std::uint8_t>((v >> 8) & 0xFF));
        i++;
    }
    return b;
}

rt::Bytes* fixture(const char* name) { return rt::File::getBytes(rt::String::fromUtf8(fixturePath(name))); }

}  // namespace

TEST(gcore_snd_Data, ARunPastTheEndIsPaddedWithSilence) {
    struct Case {
        SampleFormat format;
        rt::Int start;
        rt::Int decoded;
        int silence;
    };
    for (Case k : {Case{SampleFormat::I16, 70, 30, 0}, Case{SampleFormat::I16, 150, 0, 0},
                   Case{SampleFormat::UI8, 70, 30, 128}, Case{SampleFormat::UI8, 100, 0, 128}}) {
        rt::Int bps = Data::formatBytes(k.format);
        rt::Bytes* pcm = rt::Bytes::alloc(100 * bps);
        pcm->fill(0, pcm->length(), 7);  // no silence value in the data itself
        WavData* d = WavData::ofPcm(pcm, 100, 44100, k.format, 1);
        rt::Bytes* out = rt::Bytes::alloc(100 * bps);
        out->fill(0, out->length(), 99);
        d->decode(out, 0, k.start, 100);
        for (rt::Int i = 0; i < 100 * bps; i++)
            ASSERT_EQ(out->get(i), i < k.decoded * bps ? 7 : k.silence) << "start " << k.start << " byte " << i;
    }
}

TEST(gcore_snd_Data, ABadRunFailsWithTheRangeMessage) {
    WavData* d = WavData::ofPcm(rt::Bytes::alloc(400), 100, 44100, SampleFormat::I16, 2);
    EXPECT_EQ(errorOf([&] { d->decode(rt::Bytes::alloc(399), 0, 0, 100); }),
              "sampleStart = 0 sampleCount = 100 outPos = 0 bpp = 4 out.length = 399");
    EXPECT_EQ(errorOf([&] { d->decode(rt::Bytes::alloc(400), 4, 0, 100); }),
              "sampleStart = 0 sampleCount = 100 outPos = 4 bpp = 4 out.length = 400");
    EXPECT_EQ(errorOf([&] { d->decode(rt::Bytes::alloc(400), 0, -1, 1); }),
              "sampleStart = -1 sampleCount = 1 outPos = 0 bpp = 4 out.length = 400");
    EXPECT_EQ(errorOf([&] { d->decode(rt::Bytes::alloc(400), 0, 0, 100); }), "(no error)");
}

TEST(gcore_snd_Data, ConversionsBetweenRatesChannelsAndFormats) {
    // 22,050 Hz to 44,100 Hz: twice the frames, both ends kept, halfway values between.
    WavData* low = WavData::ofPcm(pcm16({0, 1000, 3000, -2000, 500}), 5, 22050, SampleFormat::I16, 1);
    Data* up = low->resample(44100, SampleFormat::I16, 1);
    ASSERT_EQ(up->samples, 10);
    EXPECT_EQ(up->samplingRate, 44100);
    rt::Bytes* out = rt::Bytes::alloc(20);
    up->decode(out, 0, 0, 10);
    EXPECT_EQ(i16At(out, 0), 0);
    EXPECT_EQ(i16At(out, 9), 500);
    for (rt::Int i = 1; i < 9; i++) {
        rt::Float t = i / 9.0 * 4;
        rt::Int k = static_cast<rt::Int>(t);
        rt::Int a = i16At(low->rawData, k), b = i16At(low->rawData, k + 1);
        EXPECT_NEAR(i16At(out, i), a + (t - k) * (b - a), 1.0) << i;
    }

    // Stereo to mono at the same rate averages the two sides, rounding down.
    WavData* stereo = WavData::ofPcm(pcm16({-3, 2, 100, 200, -32768, -32768, 32767, 32767}), 4, 44100, SampleFormat::I16, 2);
    Data* mono = stereo->resample(44100, SampleFormat::I16, 1);
    rt::Bytes* m = rt::Bytes::alloc(8);
    mono->decode(m, 0, 0, 4);
    EXPECT_EQ(i16At(m, 0), -1);
    EXPECT_EQ(i16At(m, 1), 150);
    EXPECT_EQ(i16At(m, 2), -32768);
    EXPECT_EQ(i16At(m, 3), 32767);

    // Mono to stereo repeats the sample; 16 to 8 bits maps the range onto 0..255.
    WavData* one = WavData::ofPcm(pcm16({-32768, 0, 16384}), 3, 8000, SampleFormat::I16, 1);
    Data* wide = one->resample(8000, SampleFormat::UI8, 2);
    rt::Bytes* w = rt::Bytes::alloc(6);
    wide->decode(w, 0, 0, 3);
    const int expected[6] = {0, 0, 128, 128, 192, 192};
    for (int i = 0; i < 6; i++) EXPECT_EQ(w->get(i), expected[i]) << i;

    // The same form is the data itself.
    EXPECT_EQ(one->resample(8000, SampleFormat::I16, 1), one);
}

TEST(gcore_snd_Data, ResamplingToASingleFrameTakesTheFirst) {
    // Two frames to half the rate: one frame, which is frame 0 (no division by zero).
    WavData* d = WavData::ofPcm(pcm16({1000, 3000}), 2, 44100, SampleFormat::I16, 1);
    rt::Bytes* out = rt::Bytes::alloc(2);
    d->resampleBuffer(out, 0, d->rawData, 0, 22050, SampleFormat::I16, 1, 2);
    EXPECT_EQ(i16At(out, 0), 1000);
    Data* r = d->resample(22050, SampleFormat::I16, 1);
    ASSERT_EQ(r->samples, 1);
    // One frame up to twice the rate: both frames repeat it.
    WavData* single = WavData::ofPcm(pcm16({-1234}), 1, 22050, SampleFormat::I16, 1);
    Data* up = single->resample(44100, SampleFormat::I16, 1);
    rt::Bytes* two = rt::Bytes::alloc(4);
    up->decode(two, 0, 0, 2);
    EXPECT_EQ(i16At(two, 0), -1234);
    EXPECT_EQ(i16At(two, 1), -1234);
}

TEST(gcore_snd_WavData, EightAndSixteenBitFilesOtherWidthsRefused) {
    rt::Bytes* pcm = rt::Bytes::alloc(24);
    struct Case {
        rt::Int bits;
        rt::Int channels;
        const char* error;
        rt::Int samples;
    };
    for (Case k : {Case{8, 1, "(no error)", 24}, Case{16, 2, "(no error)", 6}, Case{24, 1, "Unsupported WAV 24 bits", 0},
                   Case{32, 1, "Unsupported WAV 32 bits", 0}}) {
        rt::Bytes* file = wavFile(pcm, 11025, k.channels, k.bits);
        EXPECT_EQ(errorOf([&] { new WavData(file); }), k.error) << k.bits;
        if (k.samples == 0) continue;
        WavData d(file);
        EXPECT_EQ(d.samples, k.samples);
        EXPECT_EQ(d.samplingRate, 11025);
        EXPECT_EQ(d.channels, k.channels);
        EXPECT_EQ(d.sampleFormat, k.bits == 8 ? SampleFormat::UI8 : SampleFormat::I16);
    }
    // The tool's files read back as written.
    WavData eight(fixture("tone8.wav"));
    EXPECT_EQ(eight.sampleFormat, SampleFormat::UI8);
    EXPECT_EQ(eight.samples, 5513);  // 0.25 s at 22,050 Hz
    WavData sixteen(fixture("tone16_stereo.wav"));
    EXPECT_EQ(sixteen.channels, 2);
    EXPECT_EQ(sixteen.samples, 22050);
}

TEST(gcore_snd_WavData, DamagedFilesAreRefusedAndExtraChunksSkipped) {
    rt::Bytes* good = wavFile(pcm16({1, 2, 3, 4}), 8000, 1, 16);
    EXPECT_EQ(errorOf([&] { new WavData(good->sub(0, 12)); }), "Invalid WAV file: no fmt chunk");
    EXPECT_EQ(errorOf([&] { new WavData(good->sub(0, 30)); }), "Invalid WAV file: short fmt chunk");
    EXPECT_EQ(errorOf([&] { new WavData(good->sub(0, 36)); }), "Invalid WAV file: no data chunk");
    EXPECT_EQ(errorOf([&] { new WavData(textBytes("RIFF....WAVX")); }), "Invalid WAV file: no RIFF WAVE header");
    // A data chunk that claims more than the file holds keeps what is there.
    rt::Bytes* cut = good->sub(0, good->length() - 2);
    EXPECT_EQ(WavData(cut).samples, 3);
    // A "LIST" chunk of odd size (padded) before the data.
    rt::Bytes* listed = rt::Bytes::alloc(good->length() + 14);
    listed->blit(0, good, 0, 36);
    const char* list = "LIST";
    for (int i = 0; i < 4; i++) listed->set(36 + i, static_cast<std::uint8_t>(list[i]));
    listed->setInt32(40, 5);
    listed->blit(50, good, 36, good->length() - 36);
    EXPECT_EQ(WavData(listed).samples, 4);
}

TEST(gcore_snd_OggData, RunsThatFollowDecodeInOrderAndAJumpBackSeeks) {
    rt::Bytes* file = fixture("tone_mono.ogg");
    gcore::snd::OggData ogg(file);
    EXPECT_EQ(ogg.samplingRate, 44100);
    EXPECT_EQ(ogg.channels, 1);
    EXPECT_EQ(ogg.samples, 44100);
    EXPECT_EQ(ogg.sampleFormat, SampleFormat::I16);

    // The whole sound in one run, from a decoder of its own.
    gcore::snd::OggData whole(file);
    rt::Bytes* all = rt::Bytes::alloc(44100 * 2);
    whole.decode(all, 0, 0, 44100);
    rt::Int loud = 0;
    for (rt::Int i = 0; i < 44100; i++) loud += i16At(all, i) > 8000;
    EXPECT_GT(loud, 5000);  // a tone at half volume, not silence

    rt::Bytes* run = rt::Bytes::alloc(2000 * 2);
    ogg.decode(run, 0, 0, 1000);
    ogg.decode(run, 2000, 1000, 1000);
    EXPECT_EQ(ogg.currentSample, 2000);
    EXPECT_TRUE(run->equals(all->sub(0, 4000)));
    rt::Bytes* back = rt::Bytes::alloc(200);
    ogg.decode(back, 0, 500, 100);
    EXPECT_EQ(ogg.currentSample, 600);
    EXPECT_TRUE(back->equals(all->sub(1000, 200)));

    // 8-bit output at the same rate comes from the decoder itself.
    auto* eight = dynamic_cast<gcore::snd::OggData*>(ogg.resample(44100, SampleFormat::UI8, 1));
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->sampleFormat, SampleFormat::UI8);
    rt::Bytes* small = rt::Bytes::alloc(100);
    eight->decode(small, 0, 20000, 100);
    for (rt::Int i = 0; i < 100; i++) EXPECT_NEAR(small->get(i), (i16At(all, 20000 + i) >> 8) + 128, 1) << i;

    EXPECT_EQ(errorOf([&] { gcore::snd::OggData bad(textBytes("OggS but not really")); }), "Failed to decode OGG data");
}

TEST(gcore_snd_Mp3Data, LengthFromTheFrameHeadersLessTheEncodersDelayAndPadding) {
    struct Case {
        const char* name;
        rt::Bytes* file;
        rt::Int samples;
        rt::Int channels;
    };
    // A file whose frames all lie inside its ID3 tag (or that has none) has no rate to convert from.
    rt::Bytes* hidden = mp3File(3, false, -1, -1, true);
    hidden->set(8, 127);  // a tag of 16383 bytes
    hidden->set(9, 127);
    EXPECT_EQ(errorOf([&] { gcore::snd::Mp3Data d(hidden); }), "No MP3 frame found");
    EXPECT_EQ(errorOf([&] { gcore::snd::Mp3Data d(mp3File(0, false)); }), "No MP3 frame found");
    for (Case k : {Case{"plain stereo", mp3File(10, false), 10 * 1152, 2},
                   Case{"mono with ID3", mp3File(10, true, -1, -1, true), 10 * 1152, 1},
                   Case{"encoder tag", mp3File(10, false, 576, 1000), 10 * 1152 - (576 + 1000 + 1152), 2}}) {
        gcore::snd::Mp3Data d(k.file);
        EXPECT_EQ(d.samples, k.samples) << k.name;
        EXPECT_EQ(d.channels, k.channels) << k.name;
        EXPECT_EQ(d.samplingRate, 44100) << k.name;
        EXPECT_EQ(d.sampleFormat, SampleFormat::F32) << k.name;
        EXPECT_EQ(errorOf([&] { d.decode(rt::Bytes::alloc(800), 0, 0, 100); }),
                  "MP3 decoding is not available for this platform")
            << k.name;
    }
}
