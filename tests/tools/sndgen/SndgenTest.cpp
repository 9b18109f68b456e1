#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "gcore/snd/OggData.h"
#include "gcore/snd/WavData.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "sndgen/OggWriter.h"
#include "sndgen/Recipe.h"
#include "sndgen/Synth.h"
#include "sndgen/WavWriter.h"

namespace {

sndgen::Recipe* recipe(const char* json) { return sndgen::Recipe::fromDyn(rt::Json::parse(std::string_view(json))); }

std::string errorOf(const char* json) {
    try {
        recipe(json);
    } catch (const rt::Error& e) {
        return e.what();
    }
    return "(no error)";
}

rt::Int i16At(const rt::Bytes* b, rt::Int sample) {
    return static_cast<std::int16_t>(b->get(sample * 2) | (b->get(sample * 2 + 1) << 8));
}

double rms(const rt::Bytes* pcm, rt::Int from, rt::Int count, rt::Int stride, rt::Int offset) {
    double sum = 0;
    for (rt::Int i = from; i < from + count; i++) {
        double v = i16At(pcm, i * stride + offset);
        sum += v * v;
    }
    return std::sqrt(sum / count);
}

}  // namespace

TEST(tools_sndgen, RecipesAreCheckedBeforeAnythingIsWritten) {
    struct Case {
        const char* json;
        const char* error;
    };
    for (Case k : {Case{R"({"path": "a.wav", "notes": [440]})", "(no error)"},
                   Case{R"({"notes": [440]})", "sndgen: a sound without a path"},
                   Case{R"({"path": "a.mp3", "container": "mp3", "notes": [440]})", "sndgen: a.mp3: container must be wav or ogg"},
                   Case{R"({"path": "a.wav", "bits": 24, "notes": [440]})", "sndgen: a.wav: bits must be 8 or 16"},
                   Case{R"({"path": "a.wav", "channels": 6, "notes": [440]})", "sndgen: a.wav: channels must be 1 or 2"},
                   Case{R"({"path": "a.wav", "seconds": 0, "notes": [440]})", "sndgen: a.wav: seconds out of 0..60"},
                   Case{R"({"path": "a.wav", "wave": "saw", "notes": [440]})", "sndgen: a.wav: unknown wave"},
                   Case{R"({"path": "a.wav"})", "sndgen: a.wav: no notes"},
                   Case{R"({"path": "n.wav", "wave": "noise"})", "(no error)"}})
        EXPECT_EQ(errorOf(k.json), k.error) << k.json;
}

TEST(tools_sndgen, TheSameRecipeGivesTheSameSamplesAndEachSideItsNotes) {
    sndgen::Recipe* r = recipe(R"({"path": "s.ogg", "rate": 8000, "channels": 2, "seconds": 0.5,
                                  "notes": [400], "rightNotes": [100], "attack": 0, "release": 0, "volume": 0.5})");
    rt::Bytes* a = sndgen::Synth::render(r);
    ASSERT_EQ(a->length(), 4000 * 2 * 2);
    EXPECT_TRUE(a->equals(sndgen::Synth::render(r)));
    EXPECT_NEAR(rms(a, 0, 4000, 2, 0), 0.5 * 32767 / std::sqrt(2.0), 50);  // a sine at half volume
    // Each side is its own tone: the right one is the mono sound of its notes.
    rt::Bytes* right = sndgen::Synth::render(recipe(R"({"path": "m.wav", "rate": 8000, "seconds": 0.5,
                                  "notes": [100], "attack": 0, "release": 0, "volume": 0.5})"));
    for (rt::Int i = 0; i < 4000; i++) ASSERT_EQ(i16At(a, i * 2 + 1), i16At(right, i)) << i;
    EXPECT_NE(i16At(a, 2 * 2), i16At(a, 2 * 2 + 1));
    sndgen::Recipe* n1 = recipe(R"({"path": "n.wav", "wave": "noise", "seed": 1})");
    sndgen::Recipe* n2 = recipe(R"({"path": "n.wav", "wave": "noise", "seed": 2})");
    EXPECT_TRUE(sndgen::Synth::render(n1)->equals(sndgen::Synth::render(n1)));
    EXPECT_FALSE(sndgen::Synth::render(n1)->equals(sndgen::Synth::render(n2)));
}

TEST(tools_sndgen, WavFilesReadBackThroughTheGamesDecoder) {
    sndgen::Recipe* r = recipe(R"({"path": "w.wav", "rate": 22050, "seconds": 0.1, "notes": [300]})");
    rt::Bytes* pcm = sndgen::Synth::render(r);
    gcore::snd::WavData sixteen(sndgen::WavWriter::write(pcm, 22050, 1, 16));
    EXPECT_EQ(sixteen.samples, 2205);
    EXPECT_TRUE(sixteen.rawData->equals(pcm));
    gcore::snd::WavData eight(sndgen::WavWriter::write(pcm, 22050, 1, 8));
    ASSERT_EQ(eight.samples, 2205);
    EXPECT_EQ(eight.sampleFormat, gcore::snd::SampleFormat::UI8);
    for (rt::Int i = 0; i < 2205; i++) ASSERT_EQ(eight.rawData->get(i), (i16At(pcm, i) >> 8) + 128) << i;
}

TEST(tools_sndgen, OggFilesDecodeToTheSameLengthAndLevel) {
    sndgen::Recipe* r = recipe(R"({"path": "o.ogg", "container": "ogg", "rate": 44100, "channels": 2, "seconds": 0.75,
                                  "notes": [440], "rightNotes": [660], "volume": 0.4})");
    rt::Bytes* pcm = sndgen::Synth::render(r);
    rt::Bytes* file = sndgen::OggWriter::write(pcm, 44100, 2, 0.4);
    EXPECT_TRUE(file->equals(sndgen::OggWriter::write(pcm, 44100, 2, 0.4)));  // repeatable files
    gcore::snd::OggData ogg(file);
    ASSERT_EQ(ogg.samples, sndgen::Synth::frameCount(r));
    EXPECT_EQ(ogg.channels, 2);
    EXPECT_EQ(ogg.samplingRate, 44100);
    rt::Bytes* out = rt::Bytes::alloc(ogg.samples * 4);
    ogg.decode(out, 0, 0, ogg.samples);
    for (int side = 0; side < 2; side++)
        EXPECT_NEAR(rms(out, 4410, 22050, 2, side), rms(pcm, 4410, 22050, 2, side), rms(pcm, 4410, 22050, 2, side) * 0.05)
            << side;
}
