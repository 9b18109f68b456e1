#include "FlashLight.h"

#include <gtest/gtest.h>

#include "g3d/RecordingDriver.h"
#include "light/PointLight.h"
#include "pr/Level.h"
#include "rt/Clock.h"
#include "rt/Gc.h"
#include "shader/PointLight.h"
#include "src/DataFixture.h"

namespace {

// The lights are made over the recording driver: no GPU needed.
class FlashLightTest : public testing::Test {
public:
    static void* operator new(std::size_t bytes) { return rt::gcAllocRoot(bytes); }
    static void operator delete(void* p) { rt::gcFreeRoot(p); }

protected:
    g3d::test::EngineFixture engine;
    void SetUp() override {
        fixture::loadDatabase(R"([{"name": "lightConf",
            "columns": "name:Id intensity:Dynamic? decayStart:Dynamic? decayPower:Dynamic? depth:Dynamic?",
            "lines": [{"name": "GenericFlashLight", "intensity": [2], "decayStart": 0.1, "decayPower": 1.5, "depth": 0.3}]}])");
        level = pr::Level::create();
        rt::Clock::setManual(100);
    }
    void TearDown() override {
        level->disposeImmediately();
        rt::Clock::setReal();
    }
    pr::Level* level = nullptr;
};

}  // namespace

TEST_F(FlashLightTest, AFlashFadesLinearlyOverItsFramesThenHides) {
    FlashLight::alloc(level, 4);
    FlashLight* fl = FlashLight::create(level, 0xFF8000, 1.5, 0.1, std::nullopt, 40, 60, 80);
    ASSERT_NE(fl, nullptr);
    EXPECT_TRUE(fl->active);
    EXPECT_EQ(fl->maxLife, 6);  // 0.1 s x 60
    EXPECT_DOUBLE_EQ(fl->maxIntensity, 3);  // 1.5 x the settings' 2
    EXPECT_EQ(fl->light->depth, 0.3);
    EXPECT_EQ(fl->light->visibilityGroup, 2);
    EXPECT_TRUE(fl->light->ignoredByHero);
    EXPECT_TRUE(fl->light->visible);
    EXPECT_EQ(fl->light->range, 80);
    EXPECT_EQ(fl->light->maxRange, 96);  // a smaller range keeps the larger region
    for (rt::Int n = 6; n >= 1; n--) {
        fl->update();
        EXPECT_DOUBLE_EQ(fl->light->shader->intensity__, 3.0 * n / 6) << n;
    }
    EXPECT_FALSE(fl->active);
    EXPECT_FALSE(fl->light->visible);
    // The default duration is 27 frames; an explicit depth wins over the settings'.
    FlashLight* d = FlashLight::create(level, 0xFFFFFF, 1, 0.45, 0.9, 0, 0, 200);
    EXPECT_EQ(d->maxLife, 27);
    EXPECT_EQ(d->light->depth, 0.9);
    EXPECT_EQ(d->light->maxRange, 200);
}

TEST_F(FlashLightTest, ABusyPoolReusesTheFlashStartedFirst) {
    FlashLight::alloc(level, 3);
    rt::Array<FlashLight*>* pool = level->flashLights;
    FlashLight* a = FlashLight::create(level, 0xFFFFFF);
    rt::Clock::setManual(101);
    FlashLight* b = FlashLight::create(level, 0xFFFFFF);
    FlashLight* c = FlashLight::create(level, 0xFFFFFF);  // same start time as b
    EXPECT_EQ(a, (*pool)[0]);
    EXPECT_EQ(b, (*pool)[1]);
    EXPECT_EQ(c, (*pool)[2]);
    rt::Clock::setManual(102);
    EXPECT_EQ(FlashLight::create(level, 0xFFFFFF), a);  // the oldest
    EXPECT_EQ(FlashLight::create(level, 0xFFFFFF), b);  // then the earlier of two equal ones
    b->disable();
    EXPECT_EQ(FlashLight::getOne(level), b);  // an idle light first

    // A new pool replaces the old one; an empty pool gives nothing.
    FlashLight::alloc(level, 0);
    EXPECT_TRUE(level->flashLights->isEmpty());
    EXPECT_EQ(FlashLight::create(level, 0xFFFFFF), nullptr);
}
