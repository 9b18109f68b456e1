#include "tool/bossRush/BossRushMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BiomeStat.h"
#include "LaunchMode.h"
#include "LootType.h"
#include "UserStats.h"
#include "cdb/Row.h"
#include "en/Hero.h"
#include "pr/Game.h"
#include "en/interfaces/BossRushEntity.h"
#include "src/ProfileFixture.h"
#include "tool/File.h"
#include "tool/Save.h"

using tool::bossRush::BossRushMode;
using tool::bossRush::BossRushModeDifficulty;
using tool::bossRush::BossRushModeLength;
using LK = LootType::Kind;

namespace {

// The profile's database with the three boss-rush stages, the mob tiers of the stages' reference
// levels at the first difficulty (3.5 scrolls for stage 1 rounds to 4) and a scroll ratio per
// difficulty row.
std::string bossRushDb() {
    std::string db = fixture::PROFILE_DB;
    auto replace = [&db](const std::string& from, const std::string& to) {
        size_t at = db.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        db.replace(at, from.size(), to);
    };
    replace(R"("columns": "id:Id difficultyLevel:Int)",
            R"("columns": "id:Id approxUpMobTierRatio:Float levelSettings:List difficultyLevel:Int)");
    replace(R"({"id": "D0", )",
            R"({"id": "D0", "approxUpMobTierRatio": 0.5, "levelSettings": [{"level": "PrisonStart", "mobAtkTier": 1},
               {"level": "Bridge", "mobAtkTier": 4}, {"level": "TopClockTower", "mobAtkTier": 7}, {"level": "Throne", "mobAtkTier": 0}], )");
    replace(R"({"id": "D1", )", R"({"id": "D1", "approxUpMobTierRatio": 1, "extraLootLevel": 3, )");
    size_t end = db.rfind(']');
    db.insert(end, R"(, {"name": "bossRush", "columns": "id:Id baseLootLevel:Int bosses:List longModeLength:Int", "lines": [
        {"id": "Stage0", "baseLootLevel": 1, "longModeLength": 2, "bosses": [
          {"boss": "Behemoth", "level": "Arena0A"}, {"boss": "Queen", "level": "Arena0B"}, {"boss": "Giant", "level": "Arena0C"}]},
        {"id": "Stage1", "baseLootLevel": 2, "longModeLength": 2, "bosses": [
          {"boss": "Behemoth", "level": "Arena1A"}, {"boss": "Queen", "level": "Arena1B"}]},
        {"id": "Stage2", "baseLootLevel": 4, "longModeLength": 1, "bosses": [{"boss": "Queen", "level": "Arena2A"}]}]}
    )");
    return db;
}

class Boss : public rt::Object, public en::interfaces::BossRushEntity {
public:
    explicit Boss(const char16_t* id) { type = rt::String::fromUnits(id); }
    bool isAlive() override { return alive; }
    void applyBossRushModifier() override { modified++; }
    bool alive = true;
    int modified = 0;
};

std::string lootText(const rt::Array<LootType*>* loots) {
    std::string out;
    for (LootType* l : *loots) out += std::string(out.empty() ? "" : " ") + std::to_string(static_cast<int>(l->kind));
    return out;
}

class BossRushRun : public fixture::Profile {
protected:
    void SetUp() override {
        Profile::SetUp();
        fixture::loadDatabase(bossRushDb().c_str());
    }
    // A boss rush of a new profile that has reached the given levels.
    BossRushMode* start(std::initializer_list<const char16_t*> reached, rt::Int length = 0, rt::Int difficulty = 0,
                        rt::Int seed = 11) {
        user = User::create();
        for (const char16_t* l : reached) user->userStats->biomes->push(new BiomeStat(rt::String::fromUnits(l), 1));
        user->newGame(seed, level(u"BossRushHUB"), false, LaunchMode::NewBossRushGame(length, difficulty));
        BossRushMode* m = user->game->bossRush;
        m->revealExits = [this] { reveals++; };
        return m;
    }
    static LootType* loot(LK k) {
        auto* l = new LootType();
        l->kind = k;
        return l;
    }
    static std::string str(const rt::String& s) { return s.isNull() ? "(null)" : s.toStdString(); }
    User* user = nullptr;
    int reveals = 0;
};

}  // namespace

TEST_F(BossRushRun, TheLaunchModeSetsLengthAndDifficultyAndTheRunNeverOffersTheDisabledItems) {
    struct Case {
        rt::Int length, difficulty;
        BossRushModeLength l;
        BossRushModeDifficulty d;
    };
    for (const Case& c : {Case{0, 0, BossRushModeLength::Short, BossRushModeDifficulty::Simple},
                          Case{1, 1, BossRushModeLength::Long, BossRushModeDifficulty::Hard}}) {
        BossRushMode* m = start({}, c.length, c.difficulty);
        EXPECT_EQ(m->getLength(), c.l);
        EXPECT_EQ(m->getDifficulty(), c.d);
        EXPECT_EQ(m->currentStage, 0);
        EXPECT_TRUE(m->flawless);
        EXPECT_FALSE(m->isOver());
    }
    BossRushMode* m = start({});
    for (const char16_t* id : {u"P_Wishes", u"GiantKiller", u"CollectorSpin", u"P_Food", u"P_Curse",
                               u"P_U28_PerkGoldPerDamage", u"P_U28_PerkGoldSpeed", u"P_EasierCurse"})
        EXPECT_TRUE(m->isItemDisabled(rt::String::fromUnits(id))) << str(rt::String::fromUnits(id));
    EXPECT_FALSE(m->isItemDisabled(u"StartSword"));
    EXPECT_FALSE(m->isItemDisabled(u"P_wishes"));  // ids compare exactly
}

TEST_F(BossRushRun, AStageDrawsOnlyAmongReachedLevelsAndItsExitsLeadBackToTheHubOnceUsedUp) {
    struct Case {
        const char* name;
        std::initializer_list<const char16_t*> reached;
        rt::Int length;
        std::initializer_list<const char*> draws;  // the levels the first exits may lead to, in any order
    };
    for (const Case& c : {Case{"nothing reached", {}, 0, {}},
                          Case{"short, one reached", {u"Arena0B", u"Arena1A"}, 0, {"Arena0B"}},
                          Case{"long, fewer reached than the stage needs", {u"Arena0A"}, 1, {}},
                          Case{"long, exactly enough", {u"Arena0A", u"Arena0C"}, 1, {"Arena0A", "Arena0C"}}}) {
        SCOPED_TRACE(c.name);
        BossRushMode* m = start(c.reached, c.length);
        rt::Array<rt::String>* seen = new rt::Array<rt::String>();
        for (size_t i = 0; i < c.draws.size(); i++) {
            EXPECT_EQ(m->shouldHaveZDoorAfterBoss(), c.length == 1 && i > 0);
            rt::String next = m->getNextLevelId();
            EXPECT_FALSE(seen->contains(next)) << str(next);  // never the same fight twice in a stage
            seen->push(next);
        }
        for (const char* d : c.draws) EXPECT_TRUE(seen->contains(rt::String::fromUtf8(d))) << d;
        EXPECT_FALSE(m->shouldHaveZDoorAfterBoss());
        EXPECT_EQ(str(m->getNextLevelId()), "BossRushHUB");
        EXPECT_EQ(str(m->getNextLevelId()), "BossRushHUB");
        if (c.draws.size() == 0) {
            EXPECT_TRUE(m->getCurrentBoss().isNull());
        } else {
            // The last boss drawn stays the current one while the exits lead to the hub.
            EXPECT_FALSE(m->getCurrentBoss().isNull());
        }
    }
}

TEST_F(BossRushRun, AShortRunPicksOneOfTheReachedFightsTheSameWayForTheSameSeed) {
    auto draw = [this](rt::Int seed) {
        BossRushMode* m = start({u"Arena0A", u"Arena0B", u"Arena0C"}, 0, 0, seed);
        rt::String level = m->getNextLevelId();
        EXPECT_EQ(str(m->getNextLevelId()), "BossRushHUB");
        return str(level) + "/" + str(m->getCurrentBoss());
    };
    rt::Array<rt::String>* outcomes = new rt::Array<rt::String>();
    for (rt::Int seed = 1; seed <= 12; seed++) {
        std::string d = draw(seed);
        EXPECT_EQ(draw(seed), d);
        EXPECT_TRUE(d == "Arena0A/Behemoth" || d == "Arena0B/Queen" || d == "Arena0C/Giant") << d;
        if (!outcomes->contains(rt::String::fromUtf8(d.c_str()))) outcomes->push(rt::String::fromUtf8(d.c_str()));
    }
    EXPECT_GT(outcomes->length(), 1);  // the seed decides, not the sheet order
}

TEST_F(BossRushRun, AShortRunClimbsThreeStagesAndTheFinalBossDropsEveryCell) {
    BossRushMode* m = start({u"Arena0A", u"Arena1B", u"Arena2A"});
    Main::ME->user = user;
    rt::String file = tool::Save::fileName();
    const char* levels[] = {"Arena0A", "Arena1B", "Arena2A"};
    const char16_t* bosses[] = {u"Behemoth", u"Queen", u"Queen"};
    struct Drops {
        const char* during;  // the boss's drops once filtered
        rt::Int pooled;      // cells held back so far
    };
    const Drops expected[] = {{"0 5", 1}, {"0 5", 2}, {"2 2 2", 2}};
    for (int s = 0; s <= BossRushMode::LAST_STAGE; s++) {
        SCOPED_TRACE(s);
        EXPECT_EQ(m->currentStage, s);
        EXPECT_EQ(str(m->getNextLevelId()), levels[s]);  // the hub's boss door
        EXPECT_EQ(str(m->getNextLevelId()), "BossRushHUB");  // the boss level's exit
        user->game->data->perkResetCount = 2;
        EXPECT_FALSE(tool::File::exists(file));
        auto* boss = new Boss(bosses[s]);
        m->registerBoss(boss);
        EXPECT_EQ(boss->modified, 0);  // a simple run leaves the bosses as they are
        auto* drops = rt::Array<LootType*>::of({loot(LK::MoneyGold), loot(LK::GenericCell), loot(LK::Blueprint),
                                                loot(LK::InvItem), loot(LK::HealDrop)});
        boss->alive = false;
        m->onBossDeath(boss, drops);
        EXPECT_EQ(reveals, s + 1);
        EXPECT_EQ(m->currentStage, s + 1);
        EXPECT_EQ(m->currentStageBosses, nullptr);
        EXPECT_EQ(m->currentBossArray->length(), 0);
        EXPECT_EQ(user->game->data->perkResetCount, 0);
        EXPECT_EQ(lootText(drops), expected[s].during);
        EXPECT_EQ(m->endLoots->length(), expected[s].pooled);
    }
    EXPECT_TRUE(m->isOver());
    EXPECT_FALSE(m->isFailed());
    EXPECT_TRUE(tool::File::exists(file));  // the profile is saved as soon as the run is won
    EXPECT_EQ(m->getItemLevel(), 4);        // past the last stage: the last stage's row
}

TEST_F(BossRushRun, TheExitsAppearOnlyWhenNoRegisteredBossLivesAndTheStageEndsOnlyWithItsLastDraw) {
    BossRushMode* m = start({u"Arena0A", u"Arena0B"}, 1, 1);
    m->getNextLevelId();
    m->getNextLevelId();  // both fights drawn: the second one is the stage's last
    rt::String last = m->getCurrentBoss();
    rt::String first = last == u"Queen" ? rt::String(u"Behemoth") : rt::String(u"Queen");
    auto* earlier = new Boss(u"Behemoth");
    earlier->type = first;
    auto* twin = new Boss(u"Behemoth");
    twin->type = first;
    m->registerBoss(earlier);
    m->registerBoss(twin);
    EXPECT_EQ(earlier->modified, 1);  // a hard run changes each boss once, as it registers
    EXPECT_TRUE(m->hasBossRemaining());
    EXPECT_TRUE(m->hasBossRemaining(earlier));  // the twin still lives
    earlier->alive = false;
    m->onBossDeath(earlier);
    EXPECT_EQ(reveals, 0);
    twin->alive = false;
    EXPECT_FALSE(m->hasBossRemaining());
    m->onBossDeath(twin);
    EXPECT_EQ(reveals, 1);
    EXPECT_EQ(m->currentStage, 0);  // not the stage's last draw
    EXPECT_EQ(m->currentBossArray->length(), 2);
    auto* final = new Boss(u"Behemoth");
    final->type = last;
    m->registerBoss(final);
    EXPECT_FALSE(m->hasBossRemaining(final));  // the boss itself does not count
    final->alive = false;
    m->onBossDeath(final);
    EXPECT_EQ(reveals, 2);
    EXPECT_EQ(m->currentStage, 1);
    m->bossHitHero();
    EXPECT_FALSE(m->flawless);
}

TEST_F(BossRushRun, TheMainColourTakesThreeQuartersOfTheScrollsAndAnEvenRest) {
    struct Case {
        rt::Int total;
        const char16_t* main;
        rt::Int have[3];
        rt::Int want[3];
    };
    for (const Case& c : {Case{7, u"Tactic", {0, 0, 0}, {0, 7, 0}}, Case{8, u"Tactic", {0, 0, 0}, {1, 6, 1}},
                          Case{0, u"Survival", {0, 0, 0}, {0, 0, 0}}, Case{12, u"Brutality", {2, 5, 0}, {8, 0, 1}},
                          Case{4, u"Survival", {0, 0, 9}, {0, 0, 0}}}) {
        rt::Map<rt::String, rt::Int>* r =
            BossRushMode::splitScrolls(c.total, rt::String::fromUnits(c.main), c.have);
        for (int i = 0; i < 3; i++) {
            rt::String t = rt::String::fromUnits(BossRushMode::TIERS[i]);
            ASSERT_TRUE(r->exists(t));
            EXPECT_EQ(r->get(t), c.want[i]) << c.total << " " << str(t);
        }
    }
}

TEST_F(BossRushRun, TheScrollEstimateFollowsTheStagesReferenceLevelAndTheProfilesDifficulty) {
    struct Case {
        rt::Int activated, stage, scrolls;
    };
    for (const Case& c : {Case{0, 0, 2}, Case{0, 1, 4}, Case{0, 2, 0}, Case{0, 3, 0}, Case{0, -1, 0}, Case{1, 0, 4},
                          Case{1, 1, 7}}) {
        BossRushMode* m = start({});
        user->br_setActivated(c.activated);
        EXPECT_EQ(m->getEstimatedScrollUpsAtStage(c.stage), c.scrolls) << c.activated << " " << c.stage;
    }
}

TEST_F(BossRushRun, StageRowsItemLevelsAndTheRulesOfTheHub) {
    BossRushMode* m = start({});
    EXPECT_EQ(m->getCdbStageData(-1), nullptr);
    EXPECT_EQ(errorOf([&] { m->getCdbStageData(3); }), rt::String(u"BossRush unexpected stage 3"));
    EXPECT_EQ(str(cdb::Row::getString(m->getCdbStageData(), u"id")), "Stage0");
    struct Case {
        rt::Int stage, activated, itemLevel;
        bool freePerkReset, legTreasure;
    };
    for (const Case& c : {Case{0, 0, 1, true, false}, Case{1, 0, 2, false, true}, Case{2, 1, 7, false, true},
                          Case{3, 0, 4, false, true}}) {
        user->br_setActivated(c.activated);
        m->currentStage = c.stage;
        m->difficulty = BossRushModeDifficulty::Hard;
        user->game->data->perkResetCount = 1;
        EXPECT_EQ(m->getItemLevel(), c.itemLevel) << c.stage;
        EXPECT_EQ(m->shouldPerkResetBeFree(), c.freePerkReset);
        EXPECT_EQ(m->shouldHaveLegMultiTreasure(), c.legTreasure);
        m->difficulty = BossRushModeDifficulty::Simple;
        EXPECT_FALSE(m->shouldHaveLegMultiTreasure());
    }
    user->game->data->perkResetCount = 0;
    EXPECT_TRUE(m->shouldPerkResetBeFree());
    user->game->data->maxKillCount = 9;
    m->onLevelStructEnd(false);
    EXPECT_EQ(user->game->data->maxKillCount, 9);
    m->onLevelStructEnd(true);
    EXPECT_EQ(user->game->data->maxKillCount, 0);
    EXPECT_FALSE(m->canGenerateArmory());
    m->mainTier = u"Tactic";
    EXPECT_TRUE(m->canGenerateArmory());
}

TEST_F(BossRushRun, BossLifeShrinksWithTwoToFiveActivatedLevels) {
    start({});
    struct Case {
        rt::Int activated;
        rt::Float modifier;
    };
    for (const Case& c : {Case{0, 1.0}, Case{1, 1.0}, Case{2, 0.95}, Case{3, 0.9}, Case{4, 0.85}, Case{5, 0.8},
                          Case{6, 1.0}}) {
        user->bossRuneActivated = c.activated;  // past the sheet's rows on purpose
        EXPECT_FLOAT_EQ(BossRushMode::getBossLifePrctModifier(), c.modifier) << c.activated;
    }
    pr::Game::ME = nullptr;
    EXPECT_FLOAT_EQ(BossRushMode::getBossLifePrctModifier(), 1.0);
}

TEST_F(BossRushRun, TheSpawnersQualityOddsAreTheForgeCellsInvestedPerQuality) {
    BossRushMode* m = start({});
    user->itemMeta->forgeInvestedDeziz->clear();
    user->itemMeta->forgeInvestedDeziz->set(2, 30);  // qualities 1 and 3: nothing invested
    rt::Array<rt::Float>* odds = m->getForgeQualityOdds();
    ASSERT_EQ(odds->length(), 3);
    EXPECT_EQ((*odds)[0], 0);
    EXPECT_GT((*odds)[1], 0);
    EXPECT_DOUBLE_EQ((*odds)[1] * tool::ItemMetaManager::f_getMaxDeziz(2), 30);
    EXPECT_EQ((*odds)[2], 0);
}

namespace {

// A hero that records the cooldown cuts it is given.
class CooldownHero : public en::Hero {
public:
    void reduceAllActiveCooldowns(double amount) override { cuts.push_back(amount); }
    std::vector<double> cuts;
};

}  // namespace

TEST_F(BossRushRun, EachActivatedLevelEndsTheHerosActiveCooldownsAndScrollsWaitForTheColour) {
    BossRushMode* m = start({});
    m->onLevelActivated();  // no hero yet: nothing to reset
    auto* hero = new CooldownHero();
    user->game->hero = hero;
    m->onLevelActivated();
    m->onLevelActivated();
    EXPECT_EQ(hero->cuts, (std::vector<double>{BossRushMode::LEVEL_START_COOLDOWN_CUT,
                                               BossRushMode::LEVEL_START_COOLDOWN_CUT}));
    // A pick-up before the colour is chosen leaves the run without one.
    m->onUpgradePick();
    EXPECT_TRUE(m->mainTier.isNull());
    EXPECT_FALSE(m->canGenerateArmory());
}
