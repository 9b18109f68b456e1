#include "tool/bossRush/BossRushData.h"

#include <gtest/gtest.h>

#include <string>

#include "Const.h"
#include "Data.h"
#include "cdb/MultifileLoadSave.h"
#include "rt/Error.h"
#include "rt/Map.h"
#include "src/DataFixture.h"
#include "src/SaveBlobFixture.h"

using tool::bossRush::BossRushData;

namespace {

// Three stages of two candidate fights each (and, in stage 1, an entry that names no level); a
// long run asks one fight of stage 0, two of stage 1 and long2 of stage 2.
void loadStages(int long2 = 2) {
    std::string sheets = std::string(R"([{"name": "bossRush", "columns": "id:Id baseLootLevel:Int bosses:List longModeLength:Int",
        "lines": [
          {"id": "Stage0", "longModeLength": 1, "bosses": [{"boss": "Behemoth", "level": "Arena0A"}, {"boss": "Queen", "level": "Arena0B"}]},
          {"id": "Stage1", "longModeLength": 2, "bosses": [{"boss": "Behemoth"}, {"boss": "Behemoth", "level": "Arena1A"}, {"boss": "Queen", "level": "Arena1B"}]},
          {"id": "Stage2", "longModeLength": )") + std::to_string(long2) + R"(, "bosses": [{"boss": "Queen", "level": "Arena2A"}, {"boss": "Queen", "level": "Arena2B"}]}
        ]}])";
    fixture::loadDatabase(sheets.c_str());
}

// Reached counts by level id; every other level was never reached.
struct Reached {
    rt::Map<rt::String, rt::Int>* counts = new rt::Map<rt::String, rt::Int>();
    Reached& at(const char16_t* level, rt::Int n = 1) {
        counts->set(rt::String::fromUnits(level), n);
        return *this;
    }
    BossRushData::ReachedCount fn() const {
        auto* c = counts;
        return [c](rt::String level) { return c->exists(level) ? c->get(level) : 0; };
    }
};

std::string unlockText(const rt::Array<BossRushData::Unlock*>* list) {
    std::string out;
    for (BossRushData::Unlock* u : *list) out += std::to_string(u->idx) + (u->unlock ? "+" : "-");
    return out;
}

std::string joined(const rt::Array<rt::String>* ids) {
    std::string out;
    for (const rt::String& id : *ids) out += (out.empty() ? "" : " ") + id.toStdString();
    return out;
}

void unlockAll(rt::Array<BossRushData::Unlock*>* list) {
    for (BossRushData::Unlock* u : *list) u->unlock = true;
}

}  // namespace

TEST(tool_bossRush_BossRushData, ANewProfileHasTheFirstVariantOfEverythingOpen) {
    auto* d = new BossRushData();
    EXPECT_EQ(unlockText(d->unlockedGameMode), "0+1-2-3-");
    for (auto* list : {d->basementUnlock, d->capUnlock, d->skirtUnlock, d->skullUnlock, d->topUnlock, d->weaponUnlock,
                       d->materialUnlock})
        EXPECT_EQ(unlockText(list), "0+1-2-3-");
    EXPECT_EQ(unlockText(d->pantUnlock), "0+1-2-");
    EXPECT_FALSE(d->newGameMode.has_value());
    EXPECT_EQ(d->getMaterial(), rt::String(u"Stone"));
    EXPECT_NE(d->__uid, 0);
    EXPECT_NE(d->capUnlock, (new BossRushData())->capUnlock);  // each profile has lists of its own
}

TEST(tool_bossRush_BossRushData, UnlockingAModeRemembersTheNewestOnlyWhenItWasLocked) {
    auto* d = new BossRushData();
    d->unlockGameMode();  // mode 0 is open from the start
    EXPECT_FALSE(d->newGameMode.has_value());
    d->unlockGameMode(2);
    EXPECT_EQ(d->newGameMode, std::optional<rt::Int>(2));
    d->unlockGameMode(1);
    d->unlockGameMode(2);
    EXPECT_EQ(d->newGameMode, std::optional<rt::Int>(1));
    EXPECT_EQ(unlockText(d->unlockedGameMode), "0+1+2+3-");
    for (rt::Int bad : {4, -1}) {
        try {
            d->unlockGameMode(bad);
            ADD_FAILURE() << bad;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), u"No boss rush game mode " + rt::String::ofInt(bad));
        }
    }
    EXPECT_EQ(d->newGameMode, std::optional<rt::Int>(1));
}

TEST(tool_bossRush_BossRushData, SpriteNamesCarryTheMaterialAndTheVariant) {
    auto* d = new BossRushData();
    for (auto [material, name] : {std::pair<rt::Int, const char16_t*>{0, u"Stone"}, {1, u"Copper"}, {2, u"Gold"},
                                  {3, u"Shiny"}, {4, u"Stone"}, {-1, u"Stone"}}) {
        d->material = material;
        EXPECT_EQ(d->getMaterial(), rt::String::fromUnits(name)) << material;
    }
    d->material = 2;
    d->pant = 2;
    d->top = 3;
    EXPECT_EQ(d->getPantSpriteName(), rt::String(u"statueBRPantGold2"));
    EXPECT_EQ(d->getTopSpriteName(), rt::String(u"statueBRTopGold3"));
    d->material = 4;
    EXPECT_EQ(d->getPantSpriteName(), rt::String(u"statueBRPantStone2"));
}

TEST(tool_bossRush_BossRushData, AShortModeNeedsOneReachedBossLevelInEveryStage) {
    loadStages();
    auto* d = new BossRushData();
    EXPECT_FALSE(d->isAvailable(0, Reached().fn()));  // a new profile has seen no boss
    EXPECT_FALSE(d->isAvailable(0, Reached().at(u"Arena0A").at(u"Arena1B").fn()));  // stage 2 unseen
    EXPECT_FALSE(d->isAvailable(0, Reached().at(u"Arena0A").at(u"Arena1A", 0).at(u"Arena2B").fn()));  // 0 is never
    Reached seen = Reached().at(u"Arena0B").at(u"Arena1A", 3).at(u"Arena2A");
    EXPECT_TRUE(d->isAvailable(0, seen.fn()));
    EXPECT_FALSE(d->isAvailable(1, seen.fn()));  // locked
    d->unlockGameMode(1);
    EXPECT_TRUE(d->isAvailable(1, seen.fn()));
    EXPECT_FALSE(d->isAvailable(7, seen.fn()));  // a mode the list does not hold is locked
}

TEST(tool_bossRush_BossRushData, ALongModeNeedsLongModeLengthReachedBossLevelsInEveryStage) {
    loadStages();
    auto* d = new BossRushData();
    d->unlockGameMode(2);
    Reached one = Reached().at(u"Arena0A").at(u"Arena1A").at(u"Arena2A");
    EXPECT_TRUE(BossRushData::hasSeenEnoughBoss(true, one.fn()));
    EXPECT_FALSE(d->isAvailable(2, one.fn()));
    Reached all = Reached().at(u"Arena0A").at(u"Arena1A").at(u"Arena1B").at(u"Arena2A").at(u"Arena2B");
    EXPECT_TRUE(d->isAvailable(2, all.fn()));
    EXPECT_FALSE(d->isAvailable(3, all.fn()));  // locked

    // A stage asking more fights than it has candidates can never be played long.
    loadStages(3);
    EXPECT_FALSE(BossRushData::hasSeenEnoughBoss(false, all.fn()));
    EXPECT_TRUE(BossRushData::hasSeenEnoughBoss(true, all.fn()));
}

TEST(tool_bossRush_BossRushData, TheSamplePacksStagesOpenOnceTheirBossLevelsWereReached) {
    cdb::MultifileLoadSave::readFromDirectory(rt::String::fromUtf8(VV_CONTENT_DIR));
    Data::loadFrom(Const::CDB_PATH);
    ASSERT_EQ(Data::bossRush->all->length(), 3);
    auto* d = new BossRushData();
    d->unlockGameMode(2);
    EXPECT_FALSE(d->isAvailable(0, Reached().at(u"BehemothPit").fn()));
    EXPECT_TRUE(d->isAvailable(0, Reached().at(u"BehemothPit").at(u"ThroneRoom").fn()));
    EXPECT_TRUE(d->isAvailable(2, Reached().at(u"BehemothPit").at(u"ThroneRoom").fn()));
}

TEST(tool_bossRush_BossRushData, CountingStopsOnceAStageHasEnough) {
    loadStages();
    auto* asked = new rt::Map<rt::String, rt::Int>();
    BossRushData::ReachedCount counting = [asked](rt::String level) {
        asked->set(level, asked->exists(level) ? asked->get(level) + 1 : 1);
        return 1;
    };
    EXPECT_TRUE(BossRushData::hasSeenEnoughBoss(true, counting));
    EXPECT_TRUE(asked->exists(u"Arena0A"));
    EXPECT_FALSE(asked->exists(u"Arena0B"));  // stage 0 had its one fight already
    EXPECT_EQ(asked->size(), 3);              // the entry without a level is never asked about
}

TEST(tool_bossRush_BossRushData, UnlockedPartsGrantTheirBlueprintsInOrderUnlessRevealed) {
    auto* d = new BossRushData();
    auto revealed = new rt::Map<rt::String, bool>();
    BossRushData::IsRevealed isRevealed = [revealed](rt::String id) { return revealed->exists(id); };
    EXPECT_EQ(joined(d->getMissingBlueprints(isRevealed)), "");
    for (auto* list : {d->skullUnlock, d->topUnlock, d->skirtUnlock, d->materialUnlock, d->capUnlock, d->weaponUnlock,
                       d->pantUnlock, d->basementUnlock})
        unlockAll(list);
    EXPECT_EQ(joined(d->getMissingBlueprints(isRevealed)),
              "Mentor3 Mentor2 Mentor Mentor1 VictoriusVerudoza2 VictoriusVerudoza3 VictoriusVerudoza1 VictoriusVerudoza");
    revealed->set(u"Mentor", true);
    revealed->set(u"VictoriusVerudoza1", true);
    (*d->skirtUnlock)[2]->unlock = false;
    EXPECT_EQ(joined(d->getMissingBlueprints(isRevealed)),
              "Mentor3 Mentor2 VictoriusVerudoza2 VictoriusVerudoza3 VictoriusVerudoza");
}

TEST(tool_bossRush_BossRushData, EveryFieldComesBackFromASave) {
    fixture::useGameClasses();
    EXPECT_EQ(BossRushData::__class.clid, 683);  // its place in the game's class table
    auto* d = new BossRushData();
    EXPECT_EQ(fixture::schemaText(d),
              "unlockedGameMode:PArray(PObj([idx:PInt, unlock:PBool])) newGameMode:PNull(PInt) basement:PInt cap:PInt "
              "pant:PInt skirt:PInt skull:PInt top:PInt weapon:PInt material:PInt "
              "basementUnlock:PArray(PObj([idx:PInt, unlock:PBool])) capUnlock:PArray(PObj([idx:PInt, unlock:PBool])) "
              "pantUnlock:PArray(PObj([idx:PInt, unlock:PBool])) skirtUnlock:PArray(PObj([idx:PInt, unlock:PBool])) "
              "skullUnlock:PArray(PObj([idx:PInt, unlock:PBool])) topUnlock:PArray(PObj([idx:PInt, unlock:PBool])) "
              "weaponUnlock:PArray(PObj([idx:PInt, unlock:PBool])) materialUnlock:PArray(PObj([idx:PInt, unlock:PBool]))");
    d->unlockGameMode(3);
    rt::Int* chosen[] = {&d->basement, &d->cap, &d->pant, &d->skirt, &d->skull, &d->top, &d->weapon, &d->material};
    for (int i = 0; i < 8; i++) *chosen[i] = i + 1;
    (*d->pantUnlock)[2]->unlock = true;
    (*d->materialUnlock)[1]->unlock = true;

    BossRushData* back = fixture::roundTrip(d);
    EXPECT_EQ(back->newGameMode, std::optional<rt::Int>(3));
    EXPECT_EQ(unlockText(back->unlockedGameMode), "0+1-2-3+");
    rt::Int* got[] = {&back->basement, &back->cap, &back->pant, &back->skirt, &back->skull, &back->top, &back->weapon,
                      &back->material};
    for (int i = 0; i < 8; i++) EXPECT_EQ(*got[i], i + 1) << i;
    EXPECT_EQ(unlockText(back->pantUnlock), "0+1-2+");
    EXPECT_EQ(unlockText(back->materialUnlock), "0+1+2-3-");
    EXPECT_EQ(unlockText(back->capUnlock), "0+1-2-3-");
    EXPECT_FALSE(fixture::roundTrip(new BossRushData())->newGameMode.has_value());
}

TEST(tool_bossRush_BossRushData, ASaveWithShorterPartListsSkipsTheMissingBlueprintChecks) {
    fixture::useGameClasses();
    auto* d = new BossRushData();
    for (auto* list : {d->skullUnlock, d->topUnlock, d->skirtUnlock, d->materialUnlock, d->capUnlock, d->weaponUnlock})
        unlockAll(list);
    d->topUnlock = BossRushData::makeUnlocks(3);  // an older list: entry 3 missing
    unlockAll(d->topUnlock);
    d->skullUnlock->pop();
    d->weaponUnlock = nullptr;
    BossRushData* back = fixture::roundTrip(d);
    EXPECT_EQ(back->topUnlock->length(), 3);
    EXPECT_EQ(back->weaponUnlock, nullptr);
    EXPECT_EQ(joined(back->getMissingBlueprints([](rt::String) { return false; })),
              "Mentor2 Mentor1 VictoriusVerudoza2 VictoriusVerudoza3");
}
