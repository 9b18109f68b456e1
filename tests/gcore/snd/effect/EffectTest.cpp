#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

#include "gcore/ResTestSupport.h"
#include "gcore/snd/Listener.h"
#include "gcore/snd/Manager.h"
#include "gcore/snd/SoundTestSupport.h"
#include "gcore/snd/effect/LowPass.h"
#include "gcore/snd/effect/Pitch.h"
#include "gcore/snd/effect/Reverb.h"
#include "gcore/snd/effect/ReverbPreset.h"
#include "gcore/snd/effect/Spatialization.h"
#include "gcore/snd/openal/Driver.h"
#include "gcore/snd/openal/LowPassDriver.h"
#include "gcore/snd/openal/PitchDriver.h"
#include "gcore/snd/openal/ReverbDriver.h"
#include "gcore/snd/openal/SourceHandle.h"
#include "gcore/snd/openal/SpatializationDriver.h"
#include "gcore/snd/Source.h"

using namespace vvtest;
using namespace vvtest::snd;
using gcore::snd::effect::ReverbPreset;
using gcore::snd::effect::Spatialization;

namespace {

class gcore_snd_effect : public ManagerFixture {};

}  // namespace

TEST_F(gcore_snd_effect, SpatializationAttenuatesAsOpenALWouldAndFadesBeyondItsLimit) {
    manager->listener->position->set(1, 1, 1);
    auto* s = new Spatialization();
    struct Case {
        double distance;
        std::optional<double> maxDistance;
        std::optional<double> fadeDistance;
        double audible;  // of a volume of 0.8
        double modifier;
    };
    for (Case k : {Case{4, {}, {}, 0.2, 1}, Case{4, 2.0, {}, 0.4, 1}, Case{0.5, {}, {}, 0.8, 1},
                   Case{10, 10.0, 5.0, 0.8 / 10, 1}, Case{12.5, 10.0, 5.0, 0.8 / 10, 0.5},
                   Case{15, 10.0, 5.0, 0.8 / 10, 0}, Case{40, 10.0, 5.0, 0.8 / 10, 0},
                   Case{3, {}, 4.0, 0.8 / 3, 0.5}}) {
        s->position->set(1, 1 + k.distance, 1);
        s->maxDistance = k.maxDistance;
        s->fadeDistance = k.fadeDistance;
        EXPECT_NEAR(s->applyAudibleVolumeModifier(0.8), k.audible, 1e-12) << k.distance;
        EXPECT_NEAR(s->getVolumeModifier(), k.modifier, 1e-12) << k.distance;
    }
    s->rollOffFactor = 2;
    s->maxDistance.reset();
    s->fadeDistance.reset();
    s->position->set(1, 5, 1);  // 4 away: 1 / (1 + 2 x 3)
    EXPECT_NEAR(s->applyAudibleVolumeModifier(1), 1.0 / 7, 1e-12);
}

TEST_F(gcore_snd_effect, EffectsTakeTheirKindsDriverFromTheManager) {
    EXPECT_EQ((new gcore::snd::effect::LowPass())->priority, 100);
    EXPECT_EQ((new gcore::snd::effect::Pitch())->priority, 0);
    auto* pitch = new gcore::snd::effect::Pitch(2);
    auto* fx = dynamic_cast<RecordingEffectDriver*>(pitch->driver);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(str(fx->kind), "pitch");
    EXPECT_DOUBLE_EQ(pitch->value, 2);
    EXPECT_DOUBLE_EQ(pitch->getVolumeModifier(), 1);
    EXPECT_DOUBLE_EQ(pitch->applyAudibleVolumeModifier(0.3), 0.3);

    // Without a back end an effect has no driver.
    installOver(nullptr);
    gcore::snd::Manager::setInstance(new gcore::snd::Manager([]() -> gcore::snd::Driver* { throw rt::Error(u"none"); }));
    EXPECT_EQ((new gcore::snd::effect::Pitch())->driver, nullptr);
}

TEST_F(gcore_snd_effect, TheOpenALDriverGivesEachKindItsEffectDriver) {
    useProjectOpenALSettings();
    auto* al = gcore::snd::openal::Driver::openLoopback(44100);
    struct Case {
        const char16_t* kind;
        const std::type_info& type;
    };
    for (Case k : {Case{u"lowpass", typeid(gcore::snd::openal::LowPassDriver)},
                   Case{u"pitch", typeid(gcore::snd::openal::PitchDriver)},
                   Case{u"reverb", typeid(gcore::snd::openal::ReverbDriver)},
                   Case{u"spatialization", typeid(gcore::snd::openal::SpatializationDriver)},
                   Case{u"echo", typeid(gcore::snd::EffectDriver)}}) {
        gcore::snd::EffectDriver* d = al->getEffectDriver(rt::String::fromUnits(k.kind));
        EXPECT_EQ(typeid(*d), k.type) << str(rt::String::fromUnits(k.kind));
    }
    // The base driver does nothing, whatever it is asked.
    gcore::snd::EffectDriver* echo = al->getEffectDriver(u"echo");
    auto* e = new gcore::snd::effect::Pitch();
    auto* source = new gcore::snd::Source(al);
    echo->update(e);
    echo->apply(e, source);
    echo->unbind(e, source);
    echo->release(e);
    EXPECT_EQ(source->handle->sampleOffset, 0);
    EXPECT_TRUE(al->hasFeature(gcore::snd::DriverFeature::MasterVolume));
    al->dispose();
}

TEST_F(gcore_snd_effect, ReverbPresetsInMillibelsAndTheParametersSentToTheDriver) {
    struct Row {
        const char* name;
        double v[12];
    };
    const Row rows[] = {
        {"DEFAULT", {-1000, -100, 0, 1.49, 0.83, -2602, 0.007, 200, 0.011, 100, 100, 5000}},
        {"GENERIC", {-1000, -100, 0, 1.49, 0.83, -2602, 0.007, 200, 0.011, 100, 100, 5000}},
        {"PADDEDCELL", {-1000, -6000, 0, 0.17, 0.10, -1204, 0.001, 207, 0.002, 100, 100, 5000}},
        {"ROOM", {-1000, -454, 0, 0.40, 0.83, -1646, 0.002, 53, 0.003, 100, 100, 5000}},
        {"CAVE", {-1000, 0, 0, 2.91, 1.30, -602, 0.015, -302, 0.022, 100, 100, 5000}},
        {"DIZZY", {-1000, -400, 0, 17.23, 0.56, -1713, 0.020, -613, 0.030, 60, 36.45, 5000}},
        {"CASTLE_SMALLROOM", {-1000, -800, 0, 1.22, 0.83, -100, 0.022, 600, 0.011, 89, 100, 5168.6}},
    };
    EXPECT_EQ(str(ReverbPreset::nameOf(0)), "DEFAULT");
    EXPECT_EQ(str(ReverbPreset::nameOf(1)), "GENERIC");
    EXPECT_EQ(str(ReverbPreset::nameOf(ReverbPreset::COUNT - 1)), "SMALLWATERROOM");
    EXPECT_EQ(ReverbPreset::all(ReverbPreset::COUNT), nullptr);
    for (const Row& r : rows) {
        const ReverbPreset* p = nullptr;
        for (int i = 0; i < ReverbPreset::COUNT; i++)
            if (str(ReverbPreset::nameOf(i)) == r.name) p = ReverbPreset::all(i);
        ASSERT_NE(p, nullptr) << r.name;
        const double got[12] = {p->room,         p->roomHF,      p->roomRolloffFactor, p->decayTime,
                                p->decayHFRatio, p->reflections, p->reflectionsDelay,  p->reverb,
                                p->reverbDelay,  p->diffusion,   p->density,           p->hfReference};
        for (int i = 0; i < 12; i++) EXPECT_NEAR(got[i], r.v[i], 1e-9) << r.name << " value " << i;
    }

    auto* reverb = new gcore::snd::effect::Reverb(ReverbPreset::CAVE);
    EXPECT_DOUBLE_EQ(reverb->wetDryMix, 100);
    EXPECT_DOUBLE_EQ(reverb->decayTime, 2.91);
    using gcore::snd::openal::ReverbDriver;
    EXPECT_NEAR(ReverbDriver::parameter(reverb, 3), std::pow(10, -1000.0 / 2000), 1e-12);  // room gain
    EXPECT_NEAR(ReverbDriver::parameter(reverb, 7), std::pow(10, -602.0 / 2000), 1e-12);   // reflections
    EXPECT_DOUBLE_EQ(ReverbDriver::parameter(reverb, 1), 1.0);                            // density
    EXPECT_DOUBLE_EQ(ReverbDriver::parameter(reverb, 10), 0.022);                         // late delay
    // Updating the effect through the OpenAL reverb driver keeps its tail: decay plus delays.
    auto* d = new ReverbDriver(nullptr);
    d->update(reverb);
    EXPECT_DOUBLE_EQ(reverb->retainTime, 2.91 + 0.015 + 0.022);
    reverb->loadPreset(ReverbPreset::PADDEDCELL);
    EXPECT_DOUBLE_EQ(reverb->roomHF, -6000);
}

TEST_F(gcore_snd_effect, AReverbUnboundFromASourceGivesBackItsSend) {
    auto* reverb = new gcore::snd::effect::Reverb();
    auto* d = new gcore::snd::openal::ReverbDriver(nullptr);
    auto* source = new gcore::snd::Source(driver);
    source->handle->effectToAuxiliarySend->set(reverb, 3);
    d->apply(reverb, source);
    d->unbind(reverb, source);
    EXPECT_FALSE(source->handle->effectToAuxiliarySend->exists(reverb));
    ASSERT_EQ(source->handle->freeAuxiliarySends->length(), 1);
    EXPECT_EQ((*source->handle->freeAuxiliarySends)[0], 3);
    d->unbind(reverb, source);  // never bound: send 0
    EXPECT_EQ(source->handle->freeAuxiliarySends->last(), 0);
}
