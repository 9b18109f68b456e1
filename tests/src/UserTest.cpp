#include "User.h"

#include <gtest/gtest.h>

#include <string>

#include "Achievements.h"
#include "MetaProgress.h"
#include "MonsterStat.h"
#include "cdb/Row.h"
#include "UserStats.h"
#include "src/ProfileFixture.h"
#include "rt/Json.h"
#include "tool/ScoringMode.h"
#include "tool/ServerApi.h"
#include "tool/StoryManager.h"
#include "tool/Tutorial.h"
#include "tool/bossRush/BossRushData.h"

using achievements::EAchievement;
using K = LaunchMode::Kind;

namespace {

std::string joined(const rt::Array<rt::String>* list) {
    std::string s;
    for (rt::Int i = 0; i < list->length(); i++) s += (i ? "," : "") + list->get(i).toStdString();
    return s;
}

std::string itemsOf(tool::Inventory* inv) {
    std::string s;
    for (rt::Int i = 0; i < inv->items->length(); i++) {
        tool::InventItem* it = inv->items->get(i);
        s += (i ? "," : "") + it->getItemKind().toStdString() + (it->hasAffix(u"StartItem") ? "+" : "");
    }
    return s;
}

class UserProfile : public fixture::Profile {};

}  // namespace

TEST_F(UserProfile, ANewProfileStartsWithTheDefaultSkinNoLevelAndItsBaseItems) {
    User* u = User::create();
    EXPECT_EQ(u->heroSkin.toStdString(), "DiziroziDefault");
    EXPECT_EQ(u->localAchievements->length(), 0);
    EXPECT_EQ(u->bossRuneActivated, 0);
    EXPECT_GE(u->userId, 0);
    EXPECT_LT(u->userId, 99999);
    EXPECT_EQ(u->itemMeta->_user, u);
    ASSERT_NE(u->userStats, nullptr);
    EXPECT_NE(u->userStats->bossRushData, nullptr);
    EXPECT_NE(u->story, nullptr);
    EXPECT_NE(u->tutorial, nullptr);
    EXPECT_FALSE(u->hasMainGame());
    EXPECT_EQ(u->toString().toStdString(), "User death=0g|0c\n");
    u->deathMoney = 12;
    u->deathDeziz = 3;
    EXPECT_EQ(u->toString().toStdString(), "User death=12g|3c\n");
}

TEST_F(UserProfile, TheSkinCheckFallsBackOnUnknownIdsAndRefusesItemsThatAreNoSkin) {
    User* u = User::create();
    struct Case {
        const char16_t* id;
        const char* stored;
        const char* error;
    };
    for (const Case& c : {Case{u"Pirate", "Pirate", ""}, Case{u"NoSuchItem", "DiziroziDefault", ""},
                          Case{u"StartSword", "DiziroziDefault", "StartSword is not a Skin ID !"}}) {
        u->heroSkin = u"DiziroziDefault";
        rt::String error = errorOf([&] { u->set_heroSkin(rt::String::fromUnits(c.id)); });
        EXPECT_EQ(u->heroSkin.toStdString(), c.stored) << c.stored;
        if (*c.error) {
            EXPECT_EQ(error.toStdString(), c.error);
        }
    }
}

TEST_F(UserProfile, EachModeCountsItsOwnRunsAndEveryRunMakesTheRunningGame) {
    struct Case {
        LaunchMode mode;
        const char16_t* level;
        rt::Int runs, scoringRuns;
        bool mainGame;
    };
    for (const Case& c : {Case{LaunchMode::of(K::NewGame), u"PrisonStart", 1, 0, true},
                          Case{LaunchMode::of(K::Debug), u"PrisonStart", 1, 0, true},
                          Case{LaunchMode::of(K::NewScoringGame), u"Daily", 0, 1, false},
                          Case{LaunchMode::of(K::NewTrainingGame), u"TrainingDojo", 0, 0, false},
                          Case{LaunchMode::NewBossRushGame(3, 1), u"BossRushHUB", 0, 0, false}}) {
        User* u = User::create();
        u->newGame(42, level(c.level), false, c.mode);
        EXPECT_EQ(u->userStats->runs, c.runs) << rt::String::fromUnits(c.level).toStdString();
        EXPECT_EQ(u->userStats->scoringRuns, c.scoringRuns);
        ASSERT_NE(u->game, nullptr);
        EXPECT_EQ(pr::Game::ME, u->game);
        EXPECT_EQ(u->game->user, u);
        EXPECT_EQ(u->game->parent, Main::ME);
        EXPECT_EQ(u->game->data->gameSeed, 42);
        EXPECT_EQ(u->game->data->mainLevel, rt::String::fromUnits(c.level));
        EXPECT_EQ(u->mainGame == u->game, c.mainGame);
    }
}

TEST_F(UserProfile, TheKingsSkinNeedsItsUnlockWhenARunStarts) {
    User* u = User::create();
    u->set_heroSkin(u"KingDefault");
    u->newGame(1, level(u"PrisonStart"), false, LaunchMode::of(K::NewGame));
    EXPECT_EQ(u->heroSkin.toStdString(), "DiziroziDefault");

    u = User::create();
    u->itemMeta->unlockItem(u"KingDefault");
    u->set_heroSkin(u"KingDefault");
    u->newGame(1, level(u"PrisonStart"), false, LaunchMode::of(K::NewGame));
    EXPECT_EQ(u->heroSkin.toStdString(), "KingDefault");
}

TEST_F(UserProfile, ANewRunCarriesOverThePreviousMainRunsMoneyUpToTheRetrievableAmount) {
    struct Case {
        rt::Int money;
        K mode;
        rt::Int deathMoney;
    };
    // With Money1 unlocked the retrievable amount is 200; 7 stands for an earlier carry-over.
    for (const Case& c : {Case{0, K::NewGame, 7}, Case{500, K::NewGame, 200}, Case{150, K::NewGame, 150},
                          Case{500, K::NewScoringGame, 7}, Case{500, K::NewTrainingGame, 7}}) {
        User* u = User::create();
        u->itemMeta->unlockItem(u"Money1");
        u->itemMeta->unlockItem(u"Flask1");
        u->newGame(1, level(u"PrisonStart"), false, LaunchMode::of(K::NewGame));
        u->game->data->money = c.money;
        u->deathMoney = 7;
        u->game = nullptr;  // the previous run's game is gone; it stays the main game
        const char16_t* start = c.mode == K::NewGame          ? u"PrisonStart"
                                : c.mode == K::NewScoringGame ? u"Daily"
                                                              : u"TrainingDojo";
        u->newGame(2, level(start), false, LaunchMode::of(c.mode));
        EXPECT_EQ(u->deathMoney, c.deathMoney) << c.money;
    }
    // Without a main game the run data of the level start stands for the previous run.
    User* u = User::create();
    u->itemMeta->unlockItem(u"Money1");
    u->mainGameData = tool::GameData::create(u, 1, level(u"Sewers"), false);
    u->mainGameData->money = 900;
    u->newGame(2, level(u"PrisonStart"), false, LaunchMode::of(K::NewGame));
    EXPECT_EQ(u->deathMoney, 200);
}

TEST_F(UserProfile, EndingTheMainRunKeepsItsMoneyAndDropsTheRun) {
    User* u = User::create();
    u->itemMeta->unlockItem(u"Money1");
    u->newGame(1, level(u"PrisonStart"), false, LaunchMode::of(K::NewGame));
    u->game->data->money = 120;
    u->mainGameData = tool::GameData::create(u, 1, level(u"PrisonStart"), false);
    u->endMainGame();
    EXPECT_EQ(u->deathMoney, 120);
    EXPECT_EQ(u->mainGame, nullptr);
    EXPECT_EQ(u->mainGameData, nullptr);
    EXPECT_FALSE(u->hasMainGame());
    EXPECT_EQ(u->pickDeathMoney(), 120);
    EXPECT_EQ(u->deathMoney, 0);
    u->deathItem = u"StartSword";
    EXPECT_EQ(u->pickDeathItem().toStdString(), "StartSword");
    EXPECT_TRUE(u->deathItem.isNull());
}

TEST_F(UserProfile, ResumingNeedsNoGameRunningAndAMainRun) {
    User* u = User::create();
    EXPECT_EQ(errorOf([&] { u->activateMainGame(); }).toStdString(), "No data available");
    u->newGame(1, level(u"PrisonStart"), false, LaunchMode::of(K::NewGame));
    EXPECT_EQ(errorOf([&] { u->activateMainGame(); }).toStdString(), "game is not disposed");

    // From the run data of the level start: a new game over that data, without its profile copy.
    u->game = nullptr;
    u->mainGame = nullptr;
    tool::GameData* data = tool::GameData::create(u, 5, level(u"Sewers"), false);
    data->sUser = User::create();
    u->mainGameData = data;
    u->activateMainGame();
    ASSERT_NE(u->game, nullptr);
    EXPECT_EQ(u->game->data, data);
    EXPECT_EQ(data->sUser, nullptr);
    EXPECT_EQ(u->mainGame, u->game);
}

TEST_F(UserProfile, ANewRunStartsWithTheStartingItemsAndThePermanentOnes) {
    struct Case {
        const char16_t* level;
        bool randomStart;
        const char* items;
    };
    for (const Case& c : {Case{u"PrisonStart", false, "DiziroziCloth+,StartSword+,HomKey"},
                          Case{u"PrisonStart", true, "DiziroziCloth+,HomKey"},
                          Case{u"Daily", true, "DiziroziCloth+,StartSword+,HomKey"}}) {
        User* u = User::create();
        u->itemMeta->addPermanentItem(u"HomKey");
        u->itemMeta->unlockItem(u"Flask1");
        u->itemMeta->unlockItem(u"Flask2");
        if (c.randomStart) u->itemMeta->unlockItem(u"RandomCC");
        u->userStats->runs = 4;
        tool::GameData* d = tool::GameData::create(u, 9, level(c.level), false);
        EXPECT_EQ(itemsOf(d->inventory), c.items);
        EXPECT_EQ(d->healings, 2);
        EXPECT_EQ(d->curRunId, 4);
        EXPECT_EQ(d->life, 1);
        EXPECT_EQ(d->getNextItemPermanentId(), 0);
        EXPECT_EQ(d->getNextItemPermanentId(), 1);
    }
}

TEST_F(UserProfile, TheRunKeepsOneGameTimeEntryPerLevel) {
    tool::GameData* d = tool::GameData::create(User::create(), 1, level(u"PrisonStart"), false);
    d->gameTimeS = 10;
    d->saveLevelGameTime(u"PrisonStart");
    d->gameTimeS = 25;
    d->saveLevelGameTime(u"Sewers");
    d->gameTimeS = 40;
    d->saveLevelGameTime(u"PrisonStart");
    ASSERT_EQ(d->gameTimePerLevel->length(), 2);
    EXPECT_EQ(d->gameTimePerLevel->get(0)->id.toStdString(), "PrisonStart");
    EXPECT_EQ(d->gameTimePerLevel->get(0)->t, 40);
    EXPECT_EQ(d->gameTimePerLevel->get(1)->t, 25);
}

TEST_F(UserProfile, LegacyAchievementsJoinTheLocalOnesOnceInFirstOrder) {
    User* u = User::create();
    u->localAchievements->push(EAchievement::FEAT_DEBT);
    u->localAchievements->push(EAchievement::BIOME_REACHED_BRIDGE);
    u->achievements = new rt::Array<Achievement_ID>();
    u->achievements->push(static_cast<Achievement_ID>(EAchievement::BIOME_REACHED_BRIDGE));
    u->achievements->push(static_cast<Achievement_ID>(EAchievement::FIGHT_BEAT_AMAZONS_NODAMAGE));
    u->userStats->bossRushData = nullptr;
    u->init();
    ASSERT_EQ(u->localAchievements->length(), 3);
    EXPECT_EQ(u->localAchievements->get(0), EAchievement::FEAT_DEBT);
    EXPECT_EQ(u->localAchievements->get(1), EAchievement::BIOME_REACHED_BRIDGE);
    EXPECT_EQ(u->localAchievements->get(2), EAchievement::FIGHT_BEAT_AMAZONS_NODAMAGE);
    EXPECT_NE(u->userStats->bossRushData, nullptr);
    EXPECT_EQ(u->getLocalAchievements(), u->localAchievements);
    EXPECT_FALSE(u->hasActiveMods());
    u->activeMods = new rt::Array<std::int64_t>();
    u->activeMods->push(77);
    EXPECT_TRUE(u->hasActiveMods());
}

TEST_F(UserProfile, ReloadingUpgradesOlderProfiles) {
    // An older profile: no item meta, no story, legacy records, counters and NPC progress, a
    // difficulty choice beyond the sheet, no statistics.
    User* u = new User();
    u->tutorial = new tool::Tutorial();
    u->tutorial->current = u"jump";
    u->tutorial->lastT = 12;
    u->bossRuneActivated = 9;
    u->counters = new rt::Map<rt::String, rt::Int>();
    u->counters->set(u"kingKilled", 2);
    u->npcs = new rt::Map<NpcId, rt::Int>();
    u->npcs->set(NpcId::Collector, 3);
    u->meta = new rt::Array<MetaProgress*>();
    struct Legacy {
        const char16_t* id;
        rt::Int n;
        rt::Int invested;  // after the upgrade
    };
    for (const Legacy& l : {Legacy{u"Cheap", 50, 29}, Legacy{u"Dear", 50, 50}}) {
        auto* m = new MetaProgress(rt::String::fromUnits(l.id));
        m->n = l.n;
        u->meta->push(m);
    }
    u->metaItems = rt::Array<rt::String>::of({u"HomKey", u"Cheap"});
    u->onReload();
    EXPECT_EQ(u->bossRuneActivated, 2);  // three rows
    EXPECT_EQ(u->heroSkin.toStdString(), "DiziroziDefault");
    ASSERT_NE(u->story, nullptr);
    EXPECT_EQ(u->story->getCounter(u"kingKilled"), 2);
    EXPECT_EQ(u->story->getNpcProgress(NpcId::Collector), 3);
    ASSERT_NE(u->itemMeta, nullptr);
    EXPECT_EQ(u->itemMeta->_user, u);
    for (const Legacy& l : {Legacy{u"Cheap", 50, 29}, Legacy{u"Dear", 50, 50}}) {
        EXPECT_EQ(u->itemMeta->getItemProgress(rt::String::fromUnits(l.id))->investedDeziz, l.invested);
    }
    EXPECT_EQ(joined(u->itemMeta->permanentItems), "HomKey");  // only meta items are permanent
    EXPECT_TRUE(u->hasUnlockedHomonculus());
    EXPECT_FALSE(u->canPlayCustomGame());
    EXPECT_NE(u->userStats, nullptr);
    EXPECT_TRUE(u->tutorial->current.isNull());
    EXPECT_EQ(u->tutorial->lastT, 0);

    // An item meta without its profile is given back the profile.
    User* v = User::create();
    v->itemMeta->_user = nullptr;
    v->onReload();
    EXPECT_EQ(v->itemMeta->_user, v);
}

TEST_F(UserProfile, NpcProgressReachesTheSavedRunsProfileCopyBesideASubModeGame) {
    User* u = User::create();
    u->mainGameData = tool::GameData::create(u, 1, level(u"PrisonStart"), false);
    u->mainGameData->sUser = User::create();
    u->global_incNpcProgress(NpcId::Tailor);  // no game running: the copy stays
    EXPECT_EQ(u->story->getNpcProgress(NpcId::Tailor), 1);
    EXPECT_EQ(u->mainGameData->sUser->story->getNpcProgress(NpcId::Tailor), 0);
    u->newGame(1, level(u"Daily"), false, LaunchMode::of(K::NewScoringGame));
    u->global_incNpcProgress(NpcId::Tailor);
    EXPECT_EQ(u->story->getNpcProgress(NpcId::Tailor), 2);
    EXPECT_EQ(u->mainGameData->sUser->story->getNpcProgress(NpcId::Tailor), 1);
}

// -- difficulty levels --

TEST_F(UserProfile, WithNoLevelActiveEveryRuleComesFromTheFirstRow) {
    User* u = User::create();
    EXPECT_EQ(u->br_numActivated(), 0);
    EXPECT_FALSE(u->br_hasAnyActivated());
    EXPECT_EQ(u->br_getDifficulty(), 0);
    EXPECT_EQ(u->br_getGoldRatio(), 1);
    EXPECT_EQ(u->br_getCellMultiplier(), 1);
    EXPECT_FALSE(u->br_hasInfection());
    EXPECT_FALSE(u->br_minAmuletLevel().has_value());
    EXPECT_EQ(u->br_getDifficultyData(), Data::difficulty->all->get(0).asRecord());

    u->br_setActivated(1);
    EXPECT_EQ(u->br_getDifficulty(), 2);
    EXPECT_EQ(u->br_getGoldRatio(), 1.5);
    EXPECT_EQ(u->br_getBossExtraLife(), 0.25);
    EXPECT_TRUE(u->br_hasInfection());
    EXPECT_EQ(u->br_minAmuletLevel(), 2);
    EXPECT_EQ(u->br_healFountainLockLevel(), 1);
    u->br_setActivated(2);
    EXPECT_TRUE(u->br_hasAggressiveMobs());
    EXPECT_FALSE(u->br_exitsLocked());  // set in the sheet, never applied
}

TEST_F(UserProfile, TheActivatedCountStaysInsideTheSheet) {
    User* u = User::create();
    struct Step {
        char op;  // + enable, - disable, = set
        rt::Int arg;
        rt::Int after;
    };
    for (const Step& s : {Step{'-', 0, 0}, Step{'+', 0, 1}, Step{'+', 0, 2}, Step{'+', 0, 2}, Step{'=', -4, 0},
                          Step{'=', 9, 2}, Step{'=', 1, 1}}) {
        if (s.op == '+') u->br_enableOne();
        if (s.op == '-') u->br_disableOne();
        if (s.op == '=') u->br_setActivated(s.arg);
        EXPECT_EQ(u->bossRuneActivated, s.after) << s.op << s.arg;
    }
}

TEST_F(UserProfile, EarnedLevelsAreThePermanentBossRunesAndTheBonusStartsAboveTwo) {
    User* u = User::create();
    EXPECT_FALSE(u->br_hasAny());
    u->itemMeta->addPermanentItem(u"HomKey");
    u->itemMeta->addPermanentItem(u"Rune1");
    u->itemMeta->addPermanentItem(u"Rune2");
    EXPECT_EQ(u->br_numGot(), 2);
    EXPECT_TRUE(u->br_hasAny());
    u->bossRuneActivated = 2;
    EXPECT_FALSE(u->br_hasDifficultyBonus());
    u->bossRuneActivated = 3;  // a count only a hand-made save holds
    EXPECT_TRUE(u->br_hasDifficultyBonus());
    // Outside the sheet the hardest row answers, and there is no row to give.
    EXPECT_EQ(u->br_getDifficulty(), 5);
    EXPECT_EQ(u->br_getDifficultyData(), nullptr);
}

TEST_F(UserProfile, TheForgeCapsOfTheActiveRowByTier) {
    User* u = User::create();
    struct Case {
        rt::Int level, tier;
        rt::Float cap;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0, 1, 0.5}, Case{0, 2, 0.2}, Case{0, 3, 0}, Case{1, 3, 0.3},
                          Case{1, 4, 0}}) {
        u->bossRuneActivated = c.level;
        EXPECT_EQ(u->br_getForgeCappedRatio(c.tier), c.cap) << c.level << "/" << c.tier;
    }
    // The item progression asks its profile for the cap.
    u->bossRuneActivated = 1;
    EXPECT_EQ(u->itemMeta->f_getMaxLootRatio(2), 0.6);
}

TEST_F(UserProfile, ACustomRunsOwnSettingsOverrideTheStoredLevelsFountainsAndInfection) {
    User* u = User::create();
    u->bossRuneActivated = 2;
    u->newGame(1, level(u"PrisonStart"), false, LaunchMode::of(K::NewGame));
    auto* cg = new CustomGameData();
    u->game->data->cgData = cg;
    struct Case {
        rt::Int numBossDeziz;
        bool unlockFountain, hasInfection, easyInfection;
        rt::Int activated, fountain;
        bool infection;
    };
    for (const Case& c : {Case{-1, false, true, false, 2, 3, true}, Case{1, false, false, false, 1, 1, false},
                          Case{1, true, true, false, 1, 0, true}, Case{0, false, false, true, 0, 0, true},
                          Case{0, false, true, false, 0, 0, false}}) {
        cg->numBossDeziz = c.numBossDeziz;
        cg->unlockFountain = c.unlockFountain;
        cg->hasInfection = c.hasInfection;
        cg->hasInfectionForEasyDifficulties = c.easyInfection;
        EXPECT_EQ(u->br_numActivated(), c.activated) << c.numBossDeziz;
        EXPECT_EQ(u->br_healFountainLockLevel(), c.fountain) << c.numBossDeziz;
        EXPECT_EQ(u->br_hasInfection(), c.infection) << c.numBossDeziz;
    }
    // Without a custom count, a scoring run plays with no level active.
    cg->numBossDeziz = -1;
    u->game->scoring = new tool::ScoringMode(u->game);
    EXPECT_EQ(u->br_numActivated(), 0);
    EXPECT_EQ(u->bossRuneActivated, 2) << "the profile's own count is kept";
}

// -- profile services --

TEST_F(UserProfile, DailyRewardsFollowTheWonDailyRunsInStepOrder) {
    User* u = User::create();
    EXPECT_EQ(joined(u->getDailyRewards()), "Gift1,Gift2,Bp4");
    u->itemMeta->unlockItem(u"Gift2");
    u->userStats->dailyRunWon = 3;
    EXPECT_EQ(joined(u->getDailyRewards()), "Gift1,Bp4,Gift3");

    EXPECT_EQ(u->getNextStepDailyReward(), 0);
    u->itemMeta->revealItem(u"Gift1", false);
    // Gift2 (step 1) is revealed by its unlock; Bp4 of the same step is next, in sheet order.
    EXPECT_EQ(u->getNextStepDailyReward(), 1);
    EXPECT_EQ(u->howManyDaysBeforeDailyRun(), -2);
    u->itemMeta->revealItem(u"Bp4", false);
    EXPECT_EQ(u->getNextStepDailyReward(), 4);
    EXPECT_EQ(u->howManyDaysBeforeDailyRun(), 1);
    u->itemMeta->revealItem(u"Gift3", false);
    EXPECT_FALSE(u->getNextStepDailyReward().has_value());
    EXPECT_FALSE(u->howManyDaysBeforeDailyRun().has_value());
}

TEST_F(UserProfile, TheSkinRecordIsThePlayableCharactersRowOfTheSkin) {
    User* u = User::create();
    EXPECT_EQ(cdb::Row::getString(u->getHeroSkinInfos(), u"id").toStdString(), "s1");
    u->set_heroSkin(u"Pirate");  // a skin row of another group only
    EXPECT_EQ(errorOf([&] { u->getHeroSkinInfos(); }).toStdString(),
              "There is no Playable Characters skin data for Pirate");
}

TEST_F(UserProfile, CapturesGiveTheMostCommonBlueprintStillToFind) {
    User* u = User::create();
    auto* none = new rt::Array<rt::String>();
    EXPECT_EQ(u->getPokebombBlueprintFor(u"Zombie", none), std::optional<rt::String>(u"Bp2"));
    EXPECT_EQ(u->getPokebombBlueprintFor(u"Zombie", rt::Array<rt::String>::of({u"Bp2"})),
              std::optional<rt::String>(u"Bp1"));
    u->bossRuneActivated = 2;  // difficulty 5: Bp3 (from 3) joins, ahead of the rarer Bp1
    u->itemMeta->unlockItem(u"Bp2");
    EXPECT_EQ(u->getPokebombBlueprintFor(u"Zombie", none), std::optional<rt::String>(u"Bp3"));
    u->itemMeta->revealItem(u"Bp3", false);
    u->itemMeta->unlockItem(u"Bp1");
    EXPECT_FALSE(u->getPokebombBlueprintFor(u"Zombie", none).has_value());
}

TEST_F(UserProfile, LootableMonstersAreSeenActiveOnesOncePerBlueprintLeft) {
    User* u = User::create();
    auto* none = new rt::Array<rt::String>();
    EXPECT_EQ(joined(u->listLootableMonstersOnDifficulty(none)), "");  // never met
    for (const char16_t* id : {u"Zombie", u"Sleeper", u"Plain"}) {
        auto* m = new MonsterStat();
        m->id = rt::String::fromUnits(id);
        m->killedBy = 1;
        u->userStats->monsters->push(m);
    }
    EXPECT_EQ(joined(u->listLootableMonstersOnDifficulty(none)), "Zombie,Zombie");
    EXPECT_EQ(joined(u->listLootableMonstersOnDifficulty(rt::Array<rt::String>::of({u"Bp1"}))), "Zombie");
    // The list compares with the number of active levels (2 < 3), not the difficulty value.
    u->bossRuneActivated = 2;
    EXPECT_EQ(joined(u->listLootableMonstersOnDifficulty(none)), "Zombie,Zombie");
}

TEST_F(UserProfile, TheStatisticsSentAreTheProfilesOwnAndReadAsJson) {
    User* u = User::create();
    u->userStats->runs = 4;
    auto* m = new MonsterStat();
    m->id = u"Zombie";
    m->killed = 9;
    m->elites = 2;
    u->userStats->monsters->push(m);
    u->itemMeta->unlockItem(u"Cheap");
    rt::DynRecord* payload = tool::ServerApi::statsPayload(tool::ServerApi::statsSourceOf(u));
    rt::Dyn stats = payload->get(u"stats");
    EXPECT_EQ(stats.asRecord()->get(u"runs").asInt(), 4);
    EXPECT_EQ(stats.asRecord()->get(u"monsters").asRecord()->get(u"Zombie").asRecord()->get(u"killed").asInt(), 9);
    // Saved objects inside the statistics go as records of their fields.
    EXPECT_EQ(stats.asRecord()->get(u"bossRushData").kind(), rt::Dyn::Kind::Record);
    EXPECT_TRUE(payload->get(u"meta").asRecord()->get(u"Cheap").asRecord()->get(u"unlocked").asBool());
    EXPECT_EQ(payload->get(u"userId").asString(), rt::String::ofInt(u->userId));
    EXPECT_NO_THROW(rt::Json::stringify(rt::Dyn(payload)));
}

TEST_F(UserProfile, TheAchievementsReadTheProfileOfTheRootProcess) {
    makeController();
    Main* m = Main::create();
    EXPECT_EQ(Achievements::currentProfile(), nullptr);  // no profile yet
    User* u = User::create();
    m->user = u;
    EXPECT_EQ(Achievements::currentProfile(), u);
    m->cleanUser();
    EXPECT_EQ(Achievements::currentProfile(), nullptr);
    while (!libs::Process::ROOTS->isEmpty()) (*libs::Process::ROOTS)[0]->disposeImmediately();
    Achievements::getProfile = nullptr;
}

TEST_F(UserProfile, ACustomRunTakesTheSlotsSettingsCheckedAgainstTheProfile) {
    User* u = User::create();
    Main::ME->user = u;
    u->itemMeta->unlockItem(u"RandomCC");
    u->itemMeta->unlockItem(u"Flask1");
    u->itemMeta->unlockItem(u"Flask2");
    u->itemMeta->unlockItem(u"Bp1");
    u->itemMeta->addPermanentItem(u"Rune1");
    struct Case {
        rt::Int fixedSeed, startingMoney, numMaxPotions, numBossDeziz;
        bool lockRandomStart, forceWeapon;
        rt::Int seed, money, healings, activated;
        bool sword;
    };
    for (const Case& c : {Case{-1, -1, -1, -1, false, false, 9, 0, 2, 0, false},
                          Case{0, 300, 1, 5, true, false, 0, 300, 1, 1, true},
                          Case{-1, -1, 4, 0, true, true, 9, 0, 2, 0, false}}) {
        auto* settings = new CustomGameData();
        settings->fixedSeed = c.fixedSeed;
        settings->startingMoney = c.startingMoney;
        settings->numMaxPotions = c.numMaxPotions;
        settings->numBossDeziz = c.numBossDeziz;
        if (c.lockRandomStart) settings->lockItem(u"RandomCC");
        if (c.forceWeapon) settings->forcedLeftWeapon = new CustomGameData::ForcedItem(u"Bp1", 0);
        settings->save();
        u->game = nullptr;
        u->newGame(9, level(u"PrisonStart"), true, LaunchMode::of(K::NewGame));
        tool::GameData* d = u->game->data;
        ASSERT_NE(d->cgData, nullptr);
        EXPECT_TRUE(d->isCustom);
        EXPECT_EQ(d->gameSeed, c.seed) << c.fixedSeed;
        EXPECT_EQ(d->money, c.money);
        EXPECT_EQ(d->healings, c.healings);  // at most the profile's flasks
        EXPECT_EQ(u->br_numActivated(), c.activated);  // at most the boss runes earned
        EXPECT_EQ(d->inventory->hasItem(u"StartSword"), c.sword) << c.fixedSeed;
    }
}
