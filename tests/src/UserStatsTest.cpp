#include "UserStats.h"

#include <gtest/gtest.h>

#include <string>

#include "BiomeStat.h"
#include "MonsterStat.h"
#include "rt/Error.h"
#include "rt/Map.h"
#include "src/DataFixture.h"
#include "src/SaveBlobFixture.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"
#include "tool/bossRush/BossRushData.h"

using achievements::EAchievement;

namespace {

rt::String S(const char16_t* units) { return rt::String::fromUnits(units); }

// What the statistics hand out, one line per call, in order.
std::string grantLine(EAchievement a, bool notify = true) {
    return "grant " + std::to_string(static_cast<int>(a)) + (notify ? "" : " quiet") + "\n";
}

std::string progressLine(EAchievement a, int current, int target) {
    return "progress " + std::to_string(static_cast<int>(a)) + " " + std::to_string(current) + "/" +
           std::to_string(target) + "\n";
}

// Items of every group the counts look at, and the levels of a small world:
//   A -> B -> C, A -> E -> F, and A2 -> B, A2 -> B2 -> C (two ways from A2 to C).
void loadWorld() {
    fixture::loadDatabase(R"([
        {"name": "affix", "columns": "id:Id", "lines": [{"id": "Colorless"}]},
        {"name": "item", "columns": "id:Id group:Int droppable:Bool cellCost:Int",
         "lines": [
            {"id": "W1", "group": 4, "droppable": true, "cellCost": 10},
            {"id": "W2", "group": 5, "droppable": true, "cellCost": 1},
            {"id": "W3", "group": 6, "droppable": true, "cellCost": 50},
            {"id": "WFree", "group": 4, "droppable": true, "cellCost": 0},
            {"id": "WShop", "group": 4, "droppable": false, "cellCost": 10},
            {"id": "A1", "group": 1, "droppable": true, "cellCost": 10},
            {"id": "A2", "group": 2, "droppable": true, "cellCost": 10},
            {"id": "A3", "group": 3, "droppable": true, "cellCost": 10},
            {"id": "S0", "group": 0, "droppable": true, "cellCost": 10},
            {"id": "Perk", "group": 12, "droppable": true, "cellCost": 10},
            {"id": "PerkShop", "group": 12, "droppable": false, "cellCost": 10},
            {"id": "Scroll", "group": 8, "droppable": true, "cellCost": 10},
            {"id": "StartSword", "group": 4}, {"id": "StartBow", "group": 5}, {"id": "StartShield", "group": 7},
            {"id": "P_Yolo", "group": 12}, {"id": "EvilSword", "group": 4},
            {"id": "SpawnFriendlyBruntle", "group": 1}, {"id": "ExplodeFriendlyBruntle", "group": 1}
         ]},
        {"name": "level", "columns": "id:Id nextLevels:List",
         "lines": [
            {"id": "A", "nextLevels": [{"level": "B"}, {"level": "E"}]},
            {"id": "A2", "nextLevels": [{"level": "B"}, {"level": "B2"}]},
            {"id": "B", "nextLevels": [{"level": "C"}]},
            {"id": "B2", "nextLevels": [{"level": "C"}]},
            {"id": "E", "nextLevels": [{"level": "F"}]},
            {"id": "C"}, {"id": "F"}
         ]}
    ])");
}

class FakeHero : public UserStats::HeroView {
public:
    rt::Int deziz() override { return cells; }
    bool hasSkin(const rt::String& m, const rt::String& id) override {
        return (!m.isNull() && m == model) || (!id.isNull() && id == skinId);
    }
    bool findItemKindInMain(const rt::String& kind) override { return !mainWeapon.isNull() && kind == mainWeapon; }
    tool::Inventory* inventory() override { return items; }
    void setNoLauncherMark() override { noLauncherMark = true; }
    bool hasMushroomKillMark() override { return mushroomKillMark; }

    void hold(const char16_t* id) { items->items->push(tool::InventItem::fromItem(rt::String::fromUnits(id))); }

    rt::Int cells = 0;
    rt::String model = u"verudoza";
    rt::String skinId = u"DiziroziDefault";
    rt::String mainWeapon;
    tool::Inventory* items = new tool::Inventory();
    bool noLauncherMark = false;
    bool mushroomKillMark = false;
};

class FakeGame : public UserStats::GameView {
public:
    rt::Int itemProgressCount() override { return records->length(); }
    rt::String itemProgressId(rt::Int i) override { return (*records)[i]; }
    bool itemProgressUnlocked(rt::Int i) override { return (*unlocked)[i]; }
    bool hasRevealedItemOrInCollector(const rt::String& id) override {
        for (const rt::String& r : *records)
            if (r == id) return true;
        return false;
    }
    bool hasPermanentItem(const rt::String& id) override { return permanent->exists(id); }
    rt::Int br_numActivated() override { return runes; }
    rt::Array<EAchievement>* localAchievements() override { return local; }
    rt::Int money() override { return runMoney; }
    rt::Int debt() override { return runDebt; }
    UserStats::HeroView* hero() override { return theHero; }

    // A progress record of the item, revealed and unlocked or not; n copies.
    FakeGame* reveal(const char16_t* id, bool isUnlocked = false, int n = 1) {
        for (int i = 0; i < n; i++) {
            records->push(rt::String::fromUnits(id));
            unlocked->push(isUnlocked);
        }
        return this;
    }

    rt::Array<rt::String>* records = new rt::Array<rt::String>();
    rt::Array<bool>* unlocked = new rt::Array<bool>();
    rt::Map<rt::String, bool>* permanent = new rt::Map<rt::String, bool>();
    rt::Int runes = 0;
    rt::Array<EAchievement>* local = new rt::Array<EAchievement>();
    rt::Int runMoney = 0;
    rt::Int runDebt = 0;
    FakeHero* theHero = new FakeHero();
};

// Every test here writes down what the statistics hand out.
class UserStatsAwards : public testing::Test {
protected:
    void SetUp() override {
        fixture::useGameClasses();  // object ids start over: make the objects after it
        loadWorld();
        stats = new UserStats();
        game = new FakeGame();
        std::string* out = &journal;
        UserStats::grantAchievement = [out](EAchievement a, bool notify) { *out += grantLine(a, notify); };
        UserStats::reportAchievementProgress = [out](EAchievement a, rt::Int current, rt::Int target) {
            *out += progressLine(a, current, target);
        };
    }
    void TearDown() override {
        stats = nullptr;
        game = nullptr;
        UserStats::grantAchievement = nullptr;
        UserStats::reportAchievementProgress = nullptr;
    }

    std::string monsterText() const {
        std::string out;
        for (MonsterStat* m : *stats->monsters)
            out += m->id.toStdString() + ":" + std::to_string(m->killed) + "/" + std::to_string(m->killedBy) + "/" +
                   std::to_string(m->elites) + " ";
        return out;
    }
    std::string biomeText() const {
        std::string out;
        for (BiomeStat* b : *stats->biomes) out += b->id.toStdString() + ":" + std::to_string(b->reached) + " ";
        return out;
    }
    std::string transitionText() const {
        std::string out;
        for (UserStats::BiomeTransition* t : *stats->biomesTransitions)
            out += t->from.toStdString() + ">" + t->to.toStdString() + " ";
        return out;
    }

    std::string journal;
    // Static: the collector does not scan the test object itself.
    static inline UserStats* stats = nullptr;
    static inline FakeGame* game = nullptr;
};

}  // namespace

// -- saving --

TEST_F(UserStatsAwards, TheStatisticsClassesKeepTheirPlacesAndSavedFields) {
    EXPECT_EQ(MonsterStat::__class.clid, 8);
    EXPECT_EQ(BiomeStat::__class.clid, 9);
    EXPECT_EQ(UserStats::__class.clid, 10);
    EXPECT_EQ(fixture::schemaText(new MonsterStat(u"Zombie", 1, 2, 3)), "id:PString killed:PInt killedBy:PInt elites:PInt");
    EXPECT_EQ(fixture::schemaText(new BiomeStat(u"A", 1)), "id:PString reached:PInt");
    EXPECT_EQ(fixture::schemaText(stats),
              "runs:PInt scoringRuns:PInt runsCompleted:PInt greaterQuantityGold:PInt greaterQuantityCell:PInt "
              "teleportation:PInt goldEarned:PInt goldSpent:PInt dezizEarned:PInt dezizSpent:PInt healUsed:PInt "
              "curseSurvived:PInt dailyRunWon:PInt lastDailyRunWon:PString weaponBlueprintBring:PInt "
              "activeBlueprintBring:PInt perksBlueprintBring:PInt normalChestOpened:PInt cursedChestOpened:PInt "
              "secretPortalOpened:PInt challengeSucceded:PInt challengeFailed:PInt biomes:PArray(PSerializable(BiomeStat)) "
              "perfectKillsChallSucceeded:PInt perfectKillsChallFailed:PInt timedDoorChallSucceeded:PInt "
              "timedDoorChallFailed:PInt monsters:PArray(PSerializable(MonsterStat)) deathByTrap:PInt deathByTrapCL:PInt "
              "deathByFatalFall:PInt deathByInfection:PInt deathBySuicide:PInt dezizLost:PInt invalidCdb:PBool "
              "biomesTransitions:PArray(PObj([from:PString, to:PString])) "
              "bossRushData:PSerializable(tool.bossRush.BossRushData)");
}

TEST_F(UserStatsAwards, NewStatisticsCountNothingAndHaveBossRushProgressOfTheirOwn) {
    EXPECT_NE(stats->__uid, 0);
    EXPECT_EQ(stats->runs + stats->scoringRuns + stats->greaterQuantityGold + stats->dezizLost, 0);
    EXPECT_TRUE(stats->lastDailyRunWon.isNull());
    EXPECT_FALSE(stats->invalidCdb);
    EXPECT_EQ(stats->biomes->length() + stats->monsters->length() + stats->biomesTransitions->length(), 0);
    ASSERT_NE(stats->bossRushData, nullptr);
    EXPECT_NE(stats->bossRushData, (new UserStats())->bossRushData);
}

TEST_F(UserStatsAwards, EveryFieldComesBackFromASave) {
    rt::Int* counters[] = {&stats->runs, &stats->scoringRuns, &stats->runsCompleted, &stats->greaterQuantityGold,
                           &stats->greaterQuantityCell, &stats->teleportation, &stats->goldEarned, &stats->goldSpent,
                           &stats->dezizEarned, &stats->dezizSpent, &stats->healUsed, &stats->curseSurvived,
                           &stats->dailyRunWon, &stats->weaponBlueprintBring, &stats->activeBlueprintBring,
                           &stats->perksBlueprintBring, &stats->normalChestOpened, &stats->cursedChestOpened,
                           &stats->secretPortalOpened, &stats->challengeSucceded, &stats->challengeFailed,
                           &stats->perfectKillsChallSucceeded, &stats->perfectKillsChallFailed,
                           &stats->timedDoorChallSucceeded, &stats->timedDoorChallFailed, &stats->deathByTrap,
                           &stats->deathByTrapCL, &stats->deathByFatalFall, &stats->deathByInfection,
                           &stats->deathBySuicide, &stats->dezizLost};
    constexpr int COUNT = sizeof(counters) / sizeof(counters[0]);
    for (int i = 0; i < COUNT; i++) *counters[i] = 1000 + i;
    stats->lastDailyRunWon = u"2026-12-17";
    stats->invalidCdb = true;
    stats->mobKilled(u"Zombie", true);
    stats->killedByMob(u"Bat");
    stats->reachBiome(u"A", rt::String());
    stats->reachBiome(u"C", u"A");
    stats->bossRushData->unlockGameMode(2);

    UserStats* back = fixture::roundTrip(stats);
    rt::Int* loaded[] = {&back->runs, &back->scoringRuns, &back->runsCompleted, &back->greaterQuantityGold,
                         &back->greaterQuantityCell, &back->teleportation, &back->goldEarned, &back->goldSpent,
                         &back->dezizEarned, &back->dezizSpent, &back->healUsed, &back->curseSurvived,
                         &back->dailyRunWon, &back->weaponBlueprintBring, &back->activeBlueprintBring,
                         &back->perksBlueprintBring, &back->normalChestOpened, &back->cursedChestOpened,
                         &back->secretPortalOpened, &back->challengeSucceded, &back->challengeFailed,
                         &back->perfectKillsChallSucceeded, &back->perfectKillsChallFailed,
                         &back->timedDoorChallSucceeded, &back->timedDoorChallFailed, &back->deathByTrap,
                         &back->deathByTrapCL, &back->deathByFatalFall, &back->deathByInfection,
                         &back->deathBySuicide, &back->dezizLost};
    for (int i = 0; i < COUNT; i++) EXPECT_EQ(*loaded[i], 1000 + i) << i;
    EXPECT_EQ(back->lastDailyRunWon, rt::String(u"2026-12-17"));
    EXPECT_TRUE(back->invalidCdb);
    stats = back;
    EXPECT_EQ(monsterText(), "Zombie:1/0/1 Bat:0/1/0 ");
    EXPECT_EQ(biomeText(), "A:1 C:1 ");
    EXPECT_EQ(transitionText(), "A>C ");
    EXPECT_TRUE(tool::bossRush::BossRushData::isUnlocked(back->bossRushData->unlockedGameMode, 2));
    EXPECT_EQ(back->bossRushData->newGameMode, std::optional<rt::Int>(2));

    // Nothing yet, and none for the daily run: the empty statistics come back empty.
    UserStats* empty = fixture::roundTrip(new UserStats());
    EXPECT_TRUE(empty->lastDailyRunWon.isNull());
    EXPECT_EQ(empty->monsters->length() + empty->biomes->length() + empty->biomesTransitions->length(), 0);
    EXPECT_NE(empty->bossRushData, nullptr);
}

TEST_F(UserStatsAwards, LoadingStartsFromAClearedDatabaseFlag) {
    stats->invalidCdb = true;
    stats->unserializeInit();
    EXPECT_FALSE(stats->invalidCdb);
}

// -- monsters --

TEST_F(UserStatsAwards, KillsAndDeathsAreCountedPerKindInOrderOfFirstMeeting) {
    stats->mobKilled(u"Zombie", true);  // a new kind, an elite
    EXPECT_EQ(monsterText(), "Zombie:1/0/1 ");
    stats->killedByMob(u"Bat");  // never killed one
    stats->mobKilled(u"Zombie", false);
    stats->killedByMob(u"Zombie");
    stats->mobKilled(u"Rat", false);
    EXPECT_EQ(monsterText(), "Zombie:2/1/1 Bat:0/1/0 Rat:1/0/0 ");

    struct Case { const char16_t* id; int killed; bool seen; bool hasKilled; };
    for (Case c : {Case{u"Zombie", 2, true, true}, Case{u"Bat", 0, true, false}, Case{u"Rat", 1, true, true},
                   Case{u"Ghost", 0, false, false}}) {
        EXPECT_EQ(stats->getKilledMobCount(S(c.id)), c.killed) << S(c.id).toStdString();
        EXPECT_EQ(stats->hasSeenMob(S(c.id)), c.seen) << S(c.id).toStdString();
        EXPECT_EQ(stats->hasKilledMob(S(c.id)), c.hasKilled) << S(c.id).toStdString();
    }
}

TEST_F(UserStatsAwards, TheHundredthEliteOverAllKindsGrantsItsAchievement) {
    for (int i = 0; i < 60; i++) stats->mobKilled(u"Zombie", true);
    for (int i = 0; i < 38; i++) stats->mobKilled(u"Rat", true);
    journal.clear();
    stats->mobKilled(u"Rat", true);   // the 99th
    stats->mobKilled(u"Rat", false);  // no elite: the count stands, but it is reported again
    EXPECT_EQ(journal, progressLine(EAchievement::FIGHT_BEAT_100_ELITES, 99, 100) +
                           progressLine(EAchievement::FIGHT_BEAT_100_ELITES, 99, 100));
    journal.clear();
    stats->mobKilled(u"Bat", true);
    EXPECT_EQ(journal, progressLine(EAchievement::FIGHT_BEAT_100_ELITES, 100, 100) +
                           grantLine(EAchievement::FIGHT_BEAT_100_ELITES));
    journal.clear();
    stats->mobKilled(u"Bat", false);
    EXPECT_EQ(journal, progressLine(EAchievement::FIGHT_BEAT_100_ELITES, 100, 100) +
                           grantLine(EAchievement::FIGHT_BEAT_100_ELITES));
}

// -- levels --

TEST_F(UserStatsAwards, ArrivalsAreCountedPerLevelAndEachGrantsTheLevelsAchievement) {
    stats->reachBiome(u"SewerShort", rt::String());
    stats->reachBiome(u"PrisonStart", rt::String());
    stats->reachBiome(u"SewerShort", rt::String());
    EXPECT_EQ(biomeText(), "SewerShort:2 PrisonStart:1 ");
    EXPECT_EQ(journal, grantLine(EAchievement::BIOME_REACHED_SEWERS) + grantLine(EAchievement::BIOME_REACHED_SEWERS));
    EXPECT_EQ(stats->getReachedBiomeCount(u"SewerShort"), 2);
    EXPECT_EQ(stats->getReachedBiomeCount(u"Bridge"), 0);
    EXPECT_TRUE(stats->hasSeenLevel(u"PrisonStart"));
    EXPECT_FALSE(stats->hasSeenLevel(u"Bridge"));
}

TEST_F(UserStatsAwards, EachLevelHasItsOwnAchievementOrNone) {
    struct Case { const char16_t* level; std::optional<EAchievement> a; };
    const Case cases[] = {
        {u"PrisonCourtyard", EAchievement::BIOME_REACHED_COURTYARD},
        {u"prisoncourtyard", std::nullopt},  // ids are matched exactly
        {u"Vevodo", EAchievement::BIOME_REACHED_CASTLE},
        {u"RiradCastle", EAchievement::BIOME_REACHED_PCASTLE},
        {u"RiradCastleHard", EAchievement::BIOME_REACHED_PCASTLE},
        {u"DeathArena", EAchievement::BIOME_REACHED_DEATH},
        {u"Bank", EAchievement::BIOME_REACHED_BANK},
        {u"Tumulus", EAchievement::BIOME_REACHED_TUMULUS},
        {u"BoatDock", std::nullopt},
        {u"PrisonStart", std::nullopt},
        {u"T_Queen", std::nullopt},  // the hero does not wear the servant's costume
    };
    for (const Case& c : cases) {
        journal.clear();
        stats->reachBiome(S(c.level), rt::String(), game->theHero);
        EXPECT_EQ(journal, c.a ? grantLine(*c.a) : "") << S(c.level).toStdString();
        EXPECT_EQ(stats->getReachedBiomeCount(S(c.level)), 1) << S(c.level).toStdString();
    }
}

TEST_F(UserStatsAwards, TheQueensDoorRewardsTheServantsCostume) {
    game->theHero->model = u"verudozaServante";
    stats->reachBiome(u"T_Queen", rt::String(), game->theHero);
    stats->reachBiome(u"T_Queen", rt::String());  // no hero to look at
    EXPECT_EQ(journal, grantLine(EAchievement::FEAT_SERVANT_COSTUME));
    EXPECT_EQ(stats->getReachedBiomeCount(u"T_Queen"), 2);
}

TEST_F(UserStatsAwards, TheDistilleryMarksAHeroWithoutABarrelLauncher) {
    struct Case { const char16_t* mainWeapon; bool marked; };
    for (Case c : {Case{nullptr, true}, Case{u"BarrelLauncher", false}, Case{u"W1", true}}) {
        auto* hero = new FakeHero();
        if (c.mainWeapon) hero->mainWeapon = S(c.mainWeapon);
        journal.clear();
        stats->reachBiome(u"Distillery", rt::String(), hero);
        EXPECT_EQ(hero->noLauncherMark, c.marked);
        EXPECT_EQ(journal, grantLine(EAchievement::BIOME_REACHED_DISTILLERY));
    }
    stats->reachBiome(u"Distillery", rt::String());  // without a hero only the arrival counts
    EXPECT_EQ(stats->getReachedBiomeCount(u"Distillery"), 4);
}

TEST_F(UserStatsAwards, OnlyLevelsJoinedThroughOneLevelInBetweenAreRecordedOnce) {
    stats->reachBiome(u"C", u"A");   // A -> B -> C
    stats->reachBiome(u"C", u"A");   // the same way again
    stats->reachBiome(u"B", u"A");   // a direct next level
    stats->reachBiome(u"F", u"A");   // A -> E -> F
    stats->reachBiome(u"A", u"C");   // C leads nowhere
    stats->reachBiome(u"C", u"A2");  // through B and through B2: one record for each
    EXPECT_EQ(transitionText(), "A>C A>F A2>C A2>C ");
    stats->reachBiome(u"C", u"A2");
    EXPECT_EQ(transitionText(), "A>C A>F A2>C A2>C ");
    EXPECT_EQ(biomeText(), "C:4 B:1 F:1 A:1 ");
}

TEST_F(UserStatsAwards, ComingFromALevelTheSheetDoesNotHoldIsRefused) {
    try {
        stats->reachBiome(u"C", u"Atlantis");
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"Missing level.Atlantis"));
    }
    EXPECT_EQ(transitionText(), "");
}

// -- money and cells --

TEST_F(UserStatsAwards, TheGreatestQuantitiesFollowTheRunOnlyWhileAGameRuns) {
    struct Step { rt::Int money; rt::Int cells; bool running; rt::Int gold; rt::Int cell; };
    const Step steps[] = {
        {300, 20, true, 300, 20},
        {100, 5, true, 300, 20},   // spending lowers no record
        {900, 90, false, 300, 20}, // no game: nothing to read
        {301, 21, true, 301, 21},
    };
    for (const Step& s : steps) {
        game->runMoney = s.money;
        game->theHero->cells = s.cells;
        stats->checkGreaterQuantityGold(s.running ? game : nullptr);
        stats->checkGreaterQuantityCell(s.running ? game : nullptr);
        EXPECT_EQ(stats->greaterQuantityGold, s.gold) << s.money;
        EXPECT_EQ(stats->greaterQuantityCell, s.cell) << s.cells;
    }
}

// -- unlocks --

TEST_F(UserStatsAwards, UnlockCountsCountUnlockedItemsOfTheirGroups) {
    game->reveal(u"W1", true)->reveal(u"W2", true)->reveal(u"WFree", true)->reveal(u"W3", false);
    game->reveal(u"A1", true)->reveal(u"S0", true)->reveal(u"A2", false);
    game->reveal(u"Perk", true)->reveal(u"PerkShop", true)->reveal(u"Scroll", true)->reveal(u"Gone", true);
    EXPECT_EQ(stats->get_weaponsUnlocked(game), 3);  // a free weapon counts once unlocked
    EXPECT_EQ(stats->get_activesUnlocked(game), 2);  // group 0 counts here
    EXPECT_EQ(stats->get_perksUnlocked(game), 1);    // only perks that drop
}

TEST_F(UserStatsAwards, TenRevealedWeaponBlueprintsGrantTheWeaponsAchievement) {
    // Locked blueprints count: revealing one is enough. Free and shop-only weapons do not.
    game->reveal(u"WFree", false, 3)->reveal(u"WShop", false, 3)->reveal(u"W1", false, 9);
    stats->checkWeaponsUnlockedAchievement(game);
    EXPECT_EQ(journal, progressLine(EAchievement::EQUIP_UNLOCK_10_WEAPONS, 9, 10));
    journal.clear();
    game->reveal(u"W2")->reveal(u"W3");  // eleven
    stats->checkWeaponsUnlockedAchievement(game);
    EXPECT_EQ(journal, grantLine(EAchievement::EQUIP_UNLOCK_10_WEAPONS) +
                           progressLine(EAchievement::EQUIP_UNLOCK_10_WEAPONS, 10, 10));
}

TEST_F(UserStatsAwards, SkillBlueprintsReportTheirWholeCount) {
    game->reveal(u"S0", true, 5)->reveal(u"A1", false, 4)->reveal(u"A2", false, 4)->reveal(u"A3", false, 1);
    stats->checkActivesUnlockedAchievement(game);
    EXPECT_EQ(journal, progressLine(EAchievement::EQUIP_UNLOCK_10_ACTIVES, 9, 10));  // group 0 does not count
    journal.clear();
    game->reveal(u"A3", false, 3);
    stats->checkActivesUnlockedAchievement(game);
    EXPECT_EQ(journal, progressLine(EAchievement::EQUIP_UNLOCK_10_ACTIVES, 12, 10) +
                           grantLine(EAchievement::EQUIP_UNLOCK_10_ACTIVES));
}

TEST_F(UserStatsAwards, MonsterFeatsFollowWhatTheProfileHolds) {
    stats->checkMobKilledUnlockedAchievement(game);
    EXPECT_EQ(journal, "");

    game->reveal(u"HeavyBow")->reveal(u"P_U28_PerkGoldSpeed");
    stats->mobKilled(u"Queen", false);
    game->theHero->skinId = u"FlawlessQueen";
    journal.clear();
    stats->checkMobKilledUnlockedAchievement(game);
    EXPECT_EQ(journal, grantLine(EAchievement::FIGHT_BEAT_AMAZONS) + grantLine(EAchievement::FIGHT_BEAT_QUEEN) +
                           grantLine(EAchievement::FIGHT_BEAT_QUEEN_NODAMAGE) + grantLine(EAchievement::FIGHT_BEAT_MIMIC));

    journal.clear();
    game->theHero->skinId = u"FlawlessServante";
    auto* fresh = new UserStats();
    fresh->killedByMob(u"Queen");  // being killed by her is not beating her
    fresh->checkMobKilledUnlockedAchievement(game);
    EXPECT_EQ(journal, grantLine(EAchievement::FIGHT_BEAT_AMAZONS) +
                           grantLine(EAchievement::FIGHT_BEAT_AMAZONS_NODAMAGE) + grantLine(EAchievement::FIGHT_BEAT_MIMIC));
}

TEST_F(UserStatsAwards, AGameStartGrantsAgainWhatTheProfileEarnedQuietly) {
    for (int i = 0; i < 100; i++) stats->mobKilled(u"Zombie", true);
    stats->reachBiome(u"Bank", rt::String());
    game->permanent->set(u"WallJumpKey", true);
    game->permanent->set(u"LadderKey", true);
    game->local->push(EAchievement::FEAT_DEBT);
    game->local->push(EAchievement::FIGHT_BEAT_GIANT);
    journal.clear();
    stats->checkAchievements(game);
    EXPECT_EQ(journal, grantLine(EAchievement::FIGHT_BEAT_100_ELITES, false) +
                           progressLine(EAchievement::EQUIP_UNLOCK_10_WEAPONS, 0, 10) +
                           progressLine(EAchievement::EQUIP_UNLOCK_10_ACTIVES, 0, 10) +
                           grantLine(EAchievement::BIOME_REACHED_BANK) +
                           grantLine(EAchievement::EXPLO_GETRUNE_VINE, false) +
                           grantLine(EAchievement::EXPLO_GETRUNE_WALLGRAB, false) +
                           grantLine(EAchievement::FEAT_DEBT, false) + grantLine(EAchievement::FIGHT_BEAT_GIANT, false));
}

TEST_F(UserStatsAwards, TheEndOfARunRewardsWhatTheHeroCarriedAndTheRunsRisks) {
    FakeHero* hero = game->theHero;
    struct Case { const char16_t* item; std::optional<EAchievement> a; };
    for (Case c : {Case{u"StartSword", EAchievement::FEAT_ENDGAME_STARTWEAPON},
                   Case{u"StartShield", EAchievement::FEAT_ENDGAME_STARTWEAPON},
                   Case{u"P_Yolo", EAchievement::EQUIP_ENDGAME_YOLO},
                   Case{u"EvilSword", EAchievement::EQUIP_ENDGAME_CURSEDSWORD},
                   Case{u"ExplodeFriendlyBruntle", EAchievement::FEAT_ENDGAME_NOKILL_MUSHROOM_BOI},
                   Case{u"W1", std::nullopt}}) {
        hero->items = new tool::Inventory();
        hero->hold(c.item);
        journal.clear();
        stats->checkEndGameAchievements(game, hero);
        EXPECT_EQ(journal, c.a ? grantLine(*c.a) : "") << S(c.item).toStdString();
    }

    // The mushroom that killed loses its feat.
    hero->items = new tool::Inventory();
    hero->hold(u"SpawnFriendlyBruntle");
    hero->mushroomKillMark = true;
    journal.clear();
    stats->checkEndGameAchievements(game, hero);
    EXPECT_EQ(journal, "");

    struct Run { rt::Int debt; rt::Int runes; std::string grants; };
    const Run runs[] = {
        {19999, 0, ""},
        {20000, 0, grantLine(EAchievement::FEAT_DEBT)},
        {0, 2, grantLine(EAchievement::FEAT_ENDGAME_BOSSRUNE_1) + grantLine(EAchievement::FEAT_ENDGAME_BOSSRUNE_2)},
        {0, 5, grantLine(EAchievement::FEAT_ENDGAME_BOSSRUNE_1) + grantLine(EAchievement::FEAT_ENDGAME_BOSSRUNE_2) +
                   grantLine(EAchievement::FEAT_ENDGAME_BOSSRUNE_3) + grantLine(EAchievement::FEAT_ENDGAME_BOSSRUNE_4)},
    };
    hero->items = new tool::Inventory();
    for (const Run& r : runs) {
        game->runDebt = r.debt;
        game->runes = r.runes;
        journal.clear();
        stats->checkEndGameAchievements(game, hero);
        EXPECT_EQ(journal, r.grants) << r.debt << " " << r.runes;
    }

    journal.clear();
    game->runDebt = 50000;
    stats->checkEndGameAchievements(game, nullptr);  // no hero: nothing at all
    EXPECT_EQ(journal, "");
}

TEST_F(UserStatsAwards, ChecksThatReadTheGameRefuseToRunWithoutOne) {
    EXPECT_THROW(stats->get_weaponsUnlocked(nullptr), rt::Error);
    EXPECT_THROW(stats->checkActivesUnlockedAchievement(nullptr), rt::Error);
    EXPECT_THROW(stats->checkAchievements(nullptr), rt::Error);
    game->theHero = nullptr;
    EXPECT_THROW(stats->checkMobKilledUnlockedAchievement(game), rt::Error);
    EXPECT_EQ(journal, "");
}

TEST_F(UserStatsAwards, NothingIsHandedOutWhileNoOneListens) {
    UserStats::grantAchievement = nullptr;
    UserStats::reportAchievementProgress = nullptr;
    for (int i = 0; i < 100; i++) stats->mobKilled(u"Zombie", true);
    stats->reachBiome(u"Bank", rt::String());
    EXPECT_EQ(journal, "");
    EXPECT_EQ(stats->getKilledMobCount(u"Zombie"), 100);  // the counts still change
    EXPECT_TRUE(stats->hasSeenLevel(u"Bank"));
}
