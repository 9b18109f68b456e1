#include "achievements/MobileAchievementManager.h"

#include <gtest/gtest.h>

#include <string>

#include "gcore/MainLoop.h"
#include "mobile/Social.h"
#include "platform/GameCenterManager.h"
#include "rt/Dyn.h"
#include "rt/File.h"
#include "rt/Json.h"
#include "src/SaveDirFixture.h"
#include "src/achievements/FakeAchievements.h"

using achievements::EAchievement;
using achievements::MobileAchievementManager;

namespace {

class achievements_MobileAchievementManager : public fixture::SaveDir {
protected:
    void SetUp() override {
        SaveDir::SetUp();
        mobile::Social::reset();
        fixture::useProfile(profile);
    }
    void TearDown() override {
        Achievements::getProfile = nullptr;
        mobile::Social::reset();
        SaveDir::TearDown();
    }
    static void settle() {
        for (int i = 0; i < 4; i++) gcore::MainLoop::runPendingEvents();
    }
    static void signIn() {
        mobile::Social::init();
        mobile::Social::authenticate();
        settle();
        ASSERT_TRUE(mobile::Social::isSignedIn);
    }
    // What the game service holds for an identifier: its percentage, or -1.
    static double reported(const char16_t* id) { return reported(rt::String::fromUnits(id)); }
    static double reported(const rt::String& id) {
        rt::String p = platform::GameCenterManager::recordsPath();
        if (!rt::File::exists(p)) return -1;
        rt::Dyn v = rt::Json::parse(rt::File::getText(p)).field(id);
        return v.isNumber() ? v.asFloat() : -1;
    }
    fixture::FakeProfile* profile = new fixture::FakeProfile();
    MobileAchievementManager* manager = new MobileAchievementManager();
};

}  // namespace

TEST_F(achievements_MobileAchievementManager, OnlyTheFirstFiftyThreeReachTheService) {
    EXPECT_EQ(MobileAchievementManager::getNativeIdAch(u"FIGHT_BEAT_BEHEMOTH").toStdString(), "FIGHT_BEAT_BEHEMOTH_AA");
    signIn();
    manager->unlock(EAchievement::BIOME_REACHED_BEHOLDERPIT);
    manager->unlock(EAchievement::EXPLO_GETBOSSRUNE_FIFTH);
    manager->unlock(EAchievement::EXPLO_GETBOSSRUNE_FIFTH);
    settle();
    EXPECT_EQ(reported(u"BIOME_REACHED_BEHOLDERPIT_AA"), 100);
    EXPECT_EQ(reported(u"EXPLO_GETBOSSRUNE_FIFTH_AA"), -1);
    ASSERT_EQ(profile->local->length(), 2);  // each once
    EXPECT_EQ((*profile->local)[1], EAchievement::EXPLO_GETBOSSRUNE_FIFTH);
    EXPECT_TRUE(manager->isUnlocked(EAchievement::EXPLO_GETBOSSRUNE_FIFTH));
}

TEST_F(achievements_MobileAchievementManager, HeldLocallyOrByTheServiceWhileSignedIn) {
    EXPECT_FALSE(manager->isUnlocked(EAchievement::FEAT_DEBT));
    // Earned while signed out: recorded on this device only, never sent later.
    manager->unlock(EAchievement::FIGHT_BEAT_BEHEMOTH);
    settle();
    EXPECT_TRUE(manager->isUnlocked(EAchievement::FIGHT_BEAT_BEHEMOTH));
    EXPECT_EQ(reported(u"FIGHT_BEAT_BEHEMOTH_AA"), -1);

    // Earned on another device: the service's records count once signed in.
    signIn();
    mobile::Social::reportAchievement(u"FIGHT_BEAT_BEHOLDER_AA", 100);
    settle();
    EXPECT_TRUE(manager->isUnlocked(EAchievement::FIGHT_BEAT_BEHOLDER));
    EXPECT_TRUE(profile->local->indexOf(EAchievement::FIGHT_BEAT_BEHOLDER) < 0);

    // Without a profile: reported, recorded nowhere, answered by the service alone.
    fixture::useProfile(nullptr);
    manager->unlock(EAchievement::FIGHT_BEAT_BERSERK);
    settle();
    EXPECT_EQ(reported(u"FIGHT_BEAT_BERSERK_AA"), 100);
    EXPECT_TRUE(manager->isUnlocked(EAchievement::FIGHT_BEAT_BERSERK));
    EXPECT_FALSE(manager->isUnlocked(EAchievement::FIGHT_BEAT_BEHEMOTH));
}

TEST_F(achievements_MobileAchievementManager, ProgressIsAWholePercentageWithinZeroAndHundred) {
    MobileAchievementManager::setAchievementProgress(EAchievement::EQUIP_UNLOCK_10_WEAPONS, 7, 10);
    settle();
    EXPECT_EQ(reported(u"EQUIP_UNLOCK_10_WEAPONS_AA"), -1);  // signed out: nothing

    signIn();
    struct Case {
        EAchievement a;
        std::optional<rt::Int> current, required;
        double sent;
    };
    for (Case c : {Case{EAchievement::EQUIP_UNLOCK_10_WEAPONS, 7, 10, 70}, Case{EAchievement::FEAT_DEBT, 1, 3, 33},
                   Case{EAchievement::FEAT_TWO_PETS, 2, 3, 67}, Case{EAchievement::FEAT_SHARK_WATER, 1, 8, 13},
                   Case{EAchievement::FEAT_DIVE_SPIKES, 12, 10, 100},
                   Case{EAchievement::FEAT_COMBO_SICKLES, std::nullopt, 10, 0},
                   Case{EAchievement::FEAT_SURVIVE_CURSE, 5, 0, 100}, Case{EAchievement::FEAT_ZAZORO_EVOLVE, 0, 0, 0}}) {
        MobileAchievementManager::setAchievementProgress(c.a, c.current, c.required);
        settle();
        rt::String id = MobileAchievementManager::getNativeIdAch(achievements::nameOf(c.a));
        EXPECT_EQ(reported(id), c.sent) << id.toStdString();
    }
}
