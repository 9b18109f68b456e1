#include "Achievements.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Assets.h"
#include "CustomGameData.h"
#include "Lang.h"
#include "achievements/IAchievementManager.h"
#include "g2d/Tile.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "pr/Game.h"
#include "src/AssetsPackFixture.h"
#include "libs/data/GetText.h"
#include "tool/GameData.h"
#include "tool/TrainingMode.h"
#include "achievements/MobileAchievementManager.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "src/SaveDirFixture.h"
#include "src/achievements/FakeAchievements.h"
#include "UserStats.h"
#include "tool/LogUtils.h"

using achievements::EAchievement;

namespace {

// A manager that writes down what it is asked, holding the achievements it unlocked.
class JournalManager : public achievements::IAchievementManager {
public:
    rt::String getConfigResourceName() override { return rt::String(); }
    void init(rt::Map<EAchievement, rt::String>*) override { journal += "init;"; }
    bool shouldDisplayInGameNotification() override {
        journal += "display?;";
        return display;
    }
    bool isUnlocked(EAchievement a) override {
        journal += "held?;";
        return held->contains(a);
    }
    void unlock(EAchievement a) override {
        journal += "unlock " + achievements::nameOf(a).toStdString() + ";";
        if (!held->contains(a)) held->push(a);
    }
    std::string journal;
    bool display = true;
    rt::Array<EAchievement>* held = new rt::Array<EAchievement>();
};

class AchievementsFront : public fixture::SaveDir {
protected:
    void SetUp() override {
        SaveDir::SetUp();
        Achievements::achievementManager = manager;
        fixture::useProfile(profile);
    }
    void TearDown() override {
        Achievements::achievementManager = nullptr;
        Achievements::getProfile = nullptr;
        UserStats::grantAchievement = nullptr;
        UserStats::reportAchievementProgress = nullptr;
        SaveDir::TearDown();
    }
    JournalManager* manager = new JournalManager();
    fixture::FakeProfile* profile = new fixture::FakeProfile();
};

}  // namespace

TEST_F(AchievementsFront, AwardsOnlyWithoutModsAndNotifiesOnlyTheFirstTime) {
    Achievements::setAchievement(EAchievement::FEAT_ENDGAME_BOSSRUNE_3);
    EXPECT_EQ(manager->journal, "display?;held?;unlock FEAT_ENDGAME_BOSSRUNE_3;");
    manager->journal.clear();
    // Held already: asked again all the same.
    Achievements::setAchievement(EAchievement::FEAT_ENDGAME_BOSSRUNE_3);
    EXPECT_EQ(manager->journal, "display?;held?;unlock FEAT_ENDGAME_BOSSRUNE_3;");
    manager->journal.clear();
    Achievements::setAchievement(EAchievement::FEAT_DEBT, false);
    EXPECT_EQ(manager->journal, "unlock FEAT_DEBT;");
    manager->journal.clear();
    manager->display = false;
    Achievements::setAchievement(EAchievement::FEAT_TWO_PETS);
    EXPECT_EQ(manager->journal, "display?;unlock FEAT_TWO_PETS;");
    manager->journal.clear();

    // One active modification: nothing is asked, nothing awarded.
    profile->mods = 1;
    Achievements::setAchievement(EAchievement::FIGHT_BEAT_GIANT);
    EXPECT_EQ(manager->journal, "");
    EXPECT_FALSE(Achievements::hasAchievement(EAchievement::FIGHT_BEAT_GIANT));
    EXPECT_TRUE(Achievements::hasAchievement(EAchievement::FEAT_DEBT));

    // Before the manager exists nothing is held or awarded.
    profile->mods = 0;
    Achievements::achievementManager = nullptr;
    Achievements::setAchievement(EAchievement::FIGHT_BEAT_GIANT);
    EXPECT_FALSE(Achievements::hasAchievement(EAchievement::FEAT_DEBT));
}

TEST_F(AchievementsFront, TheStartUpManagerKnowsEveryAchievementByItsName) {
    Achievements::initManager();
    auto* m = dynamic_cast<achievements::MobileAchievementManager*>(Achievements::achievementManager);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->idByAchievement->size(), achievements::ACHIEVEMENT_COUNT);
    EXPECT_EQ(m->idByAchievement->get(EAchievement::FEAT_DEBT).toStdString(), "FEAT_DEBT");
    EXPECT_EQ(m->idByAchievement->keys()->get(0), EAchievement::BIOME_REACHED_COURTYARD);

    // Awarding through it records the achievement on the profile; the statistics award through
    // the front too, so active modifications stop theirs as well.
    Achievements::setAchievement(EAchievement::FEAT_DEBT);
    EXPECT_TRUE(Achievements::hasAchievement(EAchievement::FEAT_DEBT));
    UserStats::grantAchievement(EAchievement::FIGHT_BEAT_GIANT, true);
    profile->mods = 2;
    UserStats::grantAchievement(EAchievement::FIGHT_BEAT_MIMIC, true);
    ASSERT_EQ(profile->local->length(), 2);
    EXPECT_EQ((*profile->local)[1], EAchievement::FIGHT_BEAT_GIANT);
}

TEST_F(AchievementsFront, AConfigurationMapsNamesToIdentifiers) {
    auto* t = Achievements::tableOfConfig(rt::Json::parse(
        u"{\"availableAchievements\": [{\"id\": \"a1\", \"name\": \"FEAT_DEBT\"},"
        u" {\"id\": \"b\", \"name\": \"FIGHT_BEAT_GIANT\"}, {\"id\": \"a2\", \"name\": \"FEAT_DEBT\"}]}"));
    EXPECT_EQ(t->size(), 2);
    EXPECT_EQ(t->get(EAchievement::FEAT_DEBT).toStdString(), "a2");  // the later record wins

    for (const char16_t* bad : {u"{}", u"{\"availableAchievements\": [{\"id\": \"x\", \"name\": \"NOPE\"}]}", u"[]"})
        EXPECT_THROW(Achievements::tableOfConfig(rt::Json::parse(rt::String::fromUnits(bad))), rt::Error);

    // A resource that cannot be read is logged and gives nothing.
    EXPECT_TRUE(Achievements::parseConfigFile(u"achievements.json").isNull());
    EXPECT_NE(tool::LogUtils::get().toStdString().find(
                  "Could not parse achievement config file with resource name : achievements.json"),
              std::string::npos);
}

TEST_F(AchievementsFront, LevelIdsGiveTheirBiomeAchievement) {
    struct Case {
        const char16_t* id;
        std::optional<EAchievement> a;
    };
    for (Case c : {Case{u"PrisonCourtyard", EAchievement::BIOME_REACHED_COURTYARD},
                   Case{u"prisoncourtyard", std::nullopt}, Case{u"RiradCastle", EAchievement::BIOME_REACHED_PCASTLE},
                   Case{u"RiradCastleHard", EAchievement::BIOME_REACHED_PCASTLE},
                   Case{u"Vevodo", EAchievement::BIOME_REACHED_CASTLE},
                   Case{u"SewerShort", EAchievement::BIOME_REACHED_SEWERS}, Case{u"Tumulus", EAchievement::BIOME_REACHED_TUMULUS},
                   Case{u"", std::nullopt}})
        EXPECT_EQ(Achievements::getAchievementIDfromLevelID(rt::String::fromUnits(c.id)), c.a)
            << rt::String::fromUnits(c.id).toStdString();
    EXPECT_EQ(Achievements::getAchievementIDfromLevelID(rt::String()), std::nullopt);
}

TEST_F(AchievementsFront, BossRuneFeatsShareOneIconGroup) {
    struct Case {
        EAchievement a;
        const char* group;
        rt::Int frame;
    };
    for (Case c : {Case{EAchievement::FEAT_ENDGAME_BOSSRUNE_1, "FEAT_ENDGAME_BOSSRUNE", 1},
                   Case{EAchievement::FEAT_ENDGAME_BOSSRUNE_3, "FEAT_ENDGAME_BOSSRUNE", 3},
                   Case{EAchievement::FEAT_ENDGAME_BOSSRUNE_4, "FEAT_ENDGAME_BOSSRUNE", 4},
                   Case{EAchievement::FEAT_ENDGAME_BOSSRUNE_5, "FEAT_ENDGAME_BOSSRUNE_5", 0},
                   Case{EAchievement::BIOME_REACHED_BEHOLDERPIT, "BIOME_REACHED_BEHOLDERPIT", 0}}) {
        EXPECT_EQ(Achievements::iconGroup(c.a).toStdString(), c.group);
        EXPECT_EQ(Achievements::iconFrame(c.a), c.frame) << c.group;
    }
}

// A running game refuses achievements in a training run and in a custom game whose settings
// forbid them: nothing is shown, nothing asked of the manager. Outside such runs they go through.
TEST_F(AchievementsFront, TrainingRunsAndForbiddingCustomGamesAwardNothing) {
    auto* game = new pr::Game();
    game->data = new tool::GameData();
    pr::Game::ME = game;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool awarded;
    };
    const Case cases[] = {
        {"a normal run", [] {}, true},
        {"a custom game that allows them", [game] { game->data->cgData = new CustomGameData(); }, true},
        {"a custom game with too many items locked",
         [game] {
             game->data->cgData = new CustomGameData();
             game->data->cgData->hasLockedTooManyItems = true;
         },
         false},
        {"a training run", [game] { game->training = new tool::TrainingMode(game); }, false},
    };
    for (const Case& c : cases) {
        game->data->cgData = nullptr;
        game->training = nullptr;
        manager->held = new rt::Array<EAchievement>();
        manager->journal.clear();
        c.arrange();
        EXPECT_EQ(Achievements::mayAwardNow(), c.awarded) << c.name;
        Achievements::setAchievement(EAchievement::FEAT_DEBT);
        EXPECT_EQ(Achievements::hasAchievement(EAchievement::FEAT_DEBT), c.awarded) << c.name;
        if (!c.awarded) EXPECT_EQ(manager->journal, "held?;") << c.name << ": only the question of the check above";
    }
    pr::Game::ME = nullptr;
}

namespace {

// The achievements sprite library of the sample pack and an empty catalogue, with a game
// running whose event log writes down what it is given.
class AchievementNotice : public fixture::AssetsPack {
protected:
    void SetUp() override {
        AssetsPack::SetUp();
        Lang::initStatics();
        Lang::t = new libs::data::GetText();  // an empty catalogue: the texts are their source texts
        Lang::t->emptyDictionary();
        Assets::achievements = libs::gfx::slib::assets::Atlas::load(u"atlas/achievements.atlas");
        Achievements::achievementManager = manager;
        Achievements::inGameLog = [this](const rt::String& name, const rt::String& desc, g2d::Tile* icon) {
            shown->push(name + u" | " + desc);
            icons->push(icon);
        };
        pr::Game::ME = new pr::Game();
    }
    void TearDown() override {
        pr::Game::ME = nullptr;
        Achievements::inGameLog = nullptr;
        Achievements::achievementManager = nullptr;
        Lang::initStatics();
        AssetsPack::TearDown();
    }
    JournalManager* manager = new JournalManager();
    rt::Array<rt::String>* shown = new rt::Array<rt::String>();
    rt::Array<g2d::Tile*>* icons = new rt::Array<g2d::Tile*>();
};

bool sameTile(g2d::Tile* a, g2d::Tile* b) {
    return a && b && a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

}  // namespace

TEST_F(AchievementNotice, TheEventLogShowsNameDescriptionAndIconTheFirstTimeOnly) {
    const EAchievement rune3 = EAchievement::FEAT_ENDGAME_BOSSRUNE_3, rune5 = EAchievement::FEAT_ENDGAME_BOSSRUNE_5;
    Achievements::setAchievement(rune3);
    Achievements::setAchievement(rune3);
    Achievements::setAchievement(rune5);
    Achievements::setAchievement(EAchievement::FEAT_DEBT, false);
    ASSERT_EQ(shown->length(), 2) << "once per achievement, and not when asked not to notify";
    EXPECT_EQ((*shown)[0], Lang::getAchievementName(rune3) + u" | " + Lang::getAchievementDesc(rune3));
    EXPECT_GT(Lang::getAchievementName(rune3).length(), 0);
    EXPECT_TRUE(sameTile((*icons)[0], Assets::achievements->getTile(u"FEAT_ENDGAME_BOSSRUNE", 3)))
        << "frame 3 of the shared boss-rune group";
    EXPECT_FALSE(sameTile((*icons)[0], Assets::achievements->getTile(u"FEAT_ENDGAME_BOSSRUNE", 2)));
    // The fifth rune's icon is the group named like it, which the sample library's loader files
    // as frame 5 of the shared group (its name ends in "_5"): the notice shows without a picture.
    EXPECT_EQ((*icons)[1], nullptr);

    // No running game: nowhere to show it, but the achievement is still awarded.
    pr::Game::ME = nullptr;
    Achievements::setAchievement(EAchievement::FEAT_TWO_PETS);
    EXPECT_EQ(shown->length(), 2);
    EXPECT_TRUE(Achievements::hasAchievement(EAchievement::FEAT_TWO_PETS));
}
