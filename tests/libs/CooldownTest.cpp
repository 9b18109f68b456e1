#include "libs/Cooldown.h"

#include <gtest/gtest.h>

#include "rt/Error.h"

namespace {

using libs::Cooldown;

constexpr rt::Int LOCK = Cooldown::key(u"lock");
constexpr rt::Int FX = Cooldown::key(u"fx");

TEST(libs_Cooldown, KeysPackTheNameIndexAboveAnInstanceNumber) {
    struct Case {
        rt::Int key;
        rt::Int index;
        const char16_t* name;
        rt::Int instance;
    };
    Case cases[] = {
        {Cooldown::key(u"propag"), 0, u"propag", 0},
        {Cooldown::key(u"delay"), 1, u"delay", 0},
        {Cooldown::withInstance(Cooldown::key(u"fxLightning"), 5), 213, u"fxLightning", 5},
        {Cooldown::withInstance(Cooldown::key(u"crow"), 0x3FFFFF), 19, u"crow", 0x3FFFFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<rt::UInt>(c.key) >> 22, static_cast<rt::UInt>(c.index));
        EXPECT_EQ(Cooldown::nameOf(c.key), rt::String::fromUnits(c.name));
        EXPECT_EQ(Cooldown::instanceOf(c.key), c.instance);
    }
    // An index past the table (the sign bit set, too) has no name rather than a wrong one.
    EXPECT_TRUE(Cooldown::nameOf(static_cast<rt::Int>(0x80000000u)).isNull());
    EXPECT_TRUE(Cooldown::nameOf(214 << 22).isNull());
}

TEST(libs_Cooldown, DurationsAreWholeThousandthsOfAFrame) {
    Cooldown* cd = new Cooldown(60);
    int ended = 0;
    cd->setS(LOCK, 0.004, [&ended] { ended++; });
    EXPECT_DOUBLE_EQ(cd->getF(LOCK), 0.24);
    cd->update(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(cd->has(LOCK));
    // Three thirds of a frame end a one-frame cooldown: the thousandths do not drift above 0.
    cd->setF(FX, 1, [&ended] { ended++; });
    cd->update(1.0 / 3);
    EXPECT_DOUBLE_EQ(cd->getF(FX), 0.666);
    cd->update(1.0 / 3);
    cd->update(1.0 / 3);
    EXPECT_EQ(ended, 2);
    EXPECT_DOUBLE_EQ(cd->getF(FX), 0);
}

TEST(libs_Cooldown, ZeroOrNegativeDurationStopsAndCallsAtOnce) {
    Cooldown* cd = new Cooldown(60);
    int calls = 0;
    cd->setF(LOCK, 0, [&calls] { calls++; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(cd->has(LOCK));
    EXPECT_TRUE(cd->cdList->isEmpty());
    cd->setF(LOCK, 10, [&calls] { calls += 10; });
    cd->setF(LOCK, 0.0004);  // rounds down to 0: stops without calling the bound callback
    EXPECT_FALSE(cd->has(LOCK));
    EXPECT_EQ(calls, 1);
}

TEST(libs_Cooldown, RestartKeepsInitialDurationAndEarlierCallback) {
    Cooldown* cd = new Cooldown(60);
    int calls = 0;
    cd->setF(LOCK, 10, [&calls] { calls++; });
    cd->update(1);
    EXPECT_DOUBLE_EQ(cd->_getRatio(LOCK), 0.9);
    cd->setF(LOCK, 20);
    EXPECT_DOUBLE_EQ(cd->_getRatio(LOCK), 2);
    EXPECT_DOUBLE_EQ(cd->_getCdObject(LOCK)->initial, 10);
    for (int i = 0; i < 20; i++) cd->update(1);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(cd->_getRatio(LOCK), 0);
}

TEST(libs_Cooldown, CallbackSettingItsKeyAgainRestartsInTheSameUpdate) {
    Cooldown* cd = new Cooldown(60);
    cd->setF(LOCK, 1, [cd] { cd->setF(LOCK, 5); });
    cd->setF(FX, 10);
    cd->update(1);
    ASSERT_EQ(cd->cdList->length(), 2);
    EXPECT_EQ((*cd->cdList)[0]->k, FX);
    EXPECT_EQ((*cd->cdList)[1]->k, LOCK);
    EXPECT_DOUBLE_EQ(cd->getF(LOCK), 4);  // counted down once already
    EXPECT_DOUBLE_EQ(cd->getF(FX), 9);
}

TEST(libs_Cooldown, UnsetStopsWithoutCallback) {
    Cooldown* cd = new Cooldown(60);
    int calls = 0;
    cd->setS(LOCK, 1, [&calls] { calls++; });
    cd->unset(LOCK);
    EXPECT_FALSE(cd->has(LOCK));
    EXPECT_DOUBLE_EQ(cd->getF(LOCK), 0);
    for (int i = 0; i < 100; i++) cd->update(1);
    EXPECT_EQ(calls, 0);
}

TEST(libs_Cooldown, BindingACallbackNeedsARunningCooldown) {
    Cooldown* cd = new Cooldown(60);
    rt::Int key = Cooldown::withInstance(Cooldown::key(u"delay"), 1);
    try {
        cd->onComplete(key, [] {});
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"cannot bind onComplete(4194305): cooldown 4194305 isn't running"));
    }
    int calls = 0;
    cd->setF(key, 2, [&calls] { calls += 1; });
    cd->onComplete(key, [&calls] { calls += 10; });
    cd->update(2);
    EXPECT_EQ(calls, 10);
}

TEST(libs_Cooldown, DestroyedByItsOwnCallbackStopsTheUpdate) {
    Cooldown* cd = new Cooldown(60);
    int calls = 0;
    cd->setF(LOCK, 1, [cd, &calls] {
        calls++;
        cd->destroy();
    });
    cd->setF(FX, 1, [&calls] { calls++; });
    cd->update(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cd->cdList, nullptr);
}

}  // namespace
