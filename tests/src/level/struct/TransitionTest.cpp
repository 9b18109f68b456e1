#include "level/struct/Transition.h"

#include <gtest/gtest.h>

#include <string>

#include "Data.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "level/LevelGen.h"
#include "level/RoomFlag.h"
#include "level/struct/Recipes.h"
#include "libs/Rand.h"
#include "src/DataFixture.h"
#include "src/level/LevelGenFixture.h"
#include "tool/GameData.h"

using level::LevelStruct;
using level::RoomNode;
using level::struct_::Transition;

namespace {

void loadTransitionDatabase() {
    fixture::loadDatabase(R"([
        {"name": "roomType", "columns": "id:Id", "lines": [
            {"id": "Entrance"}, {"id": "Exit"}, {"id": "PerkShop"}, {"id": "Special"}]},
        {"name": "room", "columns": "id:Id type:Ref:roomType group:Int flags:Int", "lines": [
            {"id": "BasicEntrance_R", "type": "Entrance", "group": 25}, {"id": "EntranceDown", "type": "Entrance", "group": 25},
            {"id": "EntranceUpOutside", "type": "Entrance", "group": 104},
            {"id": "EntranceReverseToUp", "type": "Entrance", "group": 118},
            {"id": "BasicEntrance_R_Large", "type": "Entrance", "group": 25},
            {"id": "PerkShop", "type": "PerkShop", "group": 25}, {"id": "PerkShop_UD", "type": "PerkShop", "group": 104},
            {"id": "RiradArenaPerkShop", "type": "PerkShop", "group": 118},
            {"id": "Exit_LR", "type": "Exit", "group": 25}, {"id": "Exit_Pulley", "type": "Exit", "group": 104},
            {"id": "ExitRiradArenaLeft", "type": "Exit", "group": 118}, {"id": "TU_TransitionExit", "type": "Exit", "group": 25},
            {"id": "GiveTwoScrolls", "type": "Special", "group": 25},
            {"id": "GenericZDoor_LongLR", "type": "Special", "group": 1}, {"id": "DockToShipwreck", "type": "Exit", "group": 1},
            {"id": "CastleTransitionToDock", "type": "Special", "group": 25}]},
        {"name": "level", "columns": "id:Id group:Int worldDepth:Int transitionTo:String nextLevels:List props:Properties flagsProps:Properties", "lines": [
            {"id": "T_Crypt", "worldDepth": 3, "transitionTo": "Crypt", "nextLevels": [{"level": "Crypt"}], "props": {}, "flagsProps": {"genFlags": 16384}},
            {"id": "T_Deep", "worldDepth": 6, "transitionTo": "Crypt", "nextLevels": [{"level": "Crypt"}], "props": {}, "flagsProps": {"genFlags": 16384}},
            {"id": "T_TooDeep", "worldDepth": 7, "transitionTo": "Crypt", "nextLevels": [{"level": "Crypt"}], "props": {}, "flagsProps": {"genFlags": 16384}},
            {"id": "T_Smithy", "worldDepth": 3, "transitionTo": "Crypt", "props": {}, "flagsProps": {"genFlags": 64}},
            {"id": "Crypt", "group": 0, "worldDepth": 4, "nextLevels": [{"level": "Tumulus"}], "props": {}, "flagsProps": {}},
            {"id": "Tumulus", "group": 0, "worldDepth": 5, "props": {}, "flagsProps": {}},
            {"id": "T_BoatDock", "worldDepth": 1, "transitionTo": "BoatDock", "props": {}, "flagsProps": {}},
            {"id": "T_Queen", "worldDepth": 1, "props": {}, "flagsProps": {}},
            {"id": "T_RiradArena", "worldDepth": 1, "props": {}, "flagsProps": {}},
            {"id": "T_BeholderPit", "worldDepth": 1, "transitionTo": "BeholderPit", "props": {}, "flagsProps": {}},
            {"id": "T_ThroneAfterGiant", "worldDepth": 1, "transitionTo": "Throne", "props": {}, "flagsProps": {}},
            {"id": "T_ThroneAfterDistillery", "worldDepth": 1, "transitionTo": "Throne", "props": {}, "flagsProps": {}},
            {"id": "T_Castle", "worldDepth": 1, "props": {}, "flagsProps": {}},
            {"id": "T_AfterBridge", "worldDepth": 1, "props": {}, "flagsProps": {}},
            {"id": "T_AfterTumulus", "worldDepth": 1, "props": {}, "flagsProps": {}},
            {"id": "T_Greenhouse", "worldDepth": 1, "transitionTo": "Greenhouse", "props": {}, "flagsProps": {}}]}
    ])");
}

class level_struct_Transition : public ::testing::Test {
protected:
    void SetUp() override {
        loadTransitionDatabase();
        level::struct_::Recipes::registerAll();
        user = new fixture::TestGenContext();
    }
    // The recipe of a level id, its main and secondary rooms built.
    LevelStruct* built(const char16_t* id, rt::Int seed = 3) {
        LevelStruct* s =
            LevelStruct::get(user, Data::level->resolve(rt::String::fromUnits(id)), new libs::Rand(seed));
        s->buildMainRooms();
        s->buildSecondaryRooms();
        return s;
    }
    fixture::TestGenContext* user = nullptr;
};

std::string nodeText(RoomNode* n) {
    std::string out = n->forcedTemplate ? cdb::Row::getString(n->forcedTemplate, u"id").toStdString()
                                        : n->rType.toStdString();
    if (!n->exitLevel.isNull()) out += "->" + n->exitLevel.toStdString();
    if (n->genData->maxPerks) out += "/" + std::to_string(*n->genData->maxPerks);
    if (n->hasFlag(level::RoomFlag::Outside)) out += "(out)";
    return out;
}

// Each node with its children in brackets, depth first.
std::string tree(RoomNode* n) {
    std::string out = nodeText(n);
    if (!n->children->isEmpty()) {
        out += "[";
        for (rt::Int i = 0; i < n->children->length(); i++) out += (i ? "," : "") + tree((*n->children)[i]);
        out += "]";
    }
    if (!n->zChildren->isEmpty()) {
        out += "(";
        for (rt::Int i = 0; i < n->zChildren->length(); i++) out += (i ? "," : "") + tree((*n->zChildren)[i]);
        out += ")";
    }
    return out;
}

}  // namespace

TEST_F(level_struct_Transition, EachTransitionBuildsItsChain) {
    struct Case { const char16_t* id; const char* tree; rt::Int group; };
    for (Case c : {
             Case{u"T_Crypt", "BasicEntrance_R[Collector[PerkShop[Healing[Exit_LR->Crypt]]]]", 1},
             Case{u"T_BeholderPit", "Entrance[Collector[PerkShop[Healing[Exit->BeholderPit]]]]", 1},
             Case{u"T_BoatDock", "EntranceDown[Collector[Exit_LR->BoatDock]]", 1},
             Case{u"T_Greenhouse", "Entrance[Collector[PerkShop/1[Healing[Exit_LR->Greenhouse]]]]", 1},
             Case{u"T_Queen",
                  "EntranceUpOutside(out)[Collector(out)[PerkShop_UD(out)[Healing(out)[Exit_Pulley->QueenArena(out)]]]]",
                  104},
             Case{u"T_RiradArena",
                  "EntranceReverseToUp[Collector[RiradArenaPerkShop[Healing[ExitRiradArenaLeft->RiradArena]]]]", 118},
             Case{u"T_ThroneAfterGiant", "EntranceDown[GiveTwoScrolls[Collector[PerkShop[Healing[Exit_LR->Throne]]]]]",
                  1},
             Case{u"T_ThroneAfterDistillery", "EntranceDown[Collector[PerkShop[Healing[Exit_LR->Throne]]]]", 1},
             Case{u"T_AfterBridge",
                  "Entrance[Collector[PerkShop[Healing[Corridor[TU_TransitionExit->Tumulus[Exit->StiltVillage],"
                  "WallJumpGate[Exit->AncientTemple]]]]]]",
                  1},
             Case{u"T_AfterTumulus",
                  "Entrance[Collector[PerkShop[Healing[Corridor[TU_TransitionExit->ClockTower,"
                  "TeleportGate[Exit->Crypt]]]]]]",
                  1},
         }) {
        LevelStruct* s = built(c.id);
        EXPECT_EQ(tree(s->getId(u"start")), c.tree) << rt::String::fromUnits(c.id).toStdString();
        EXPECT_EQ(s->getId(u"Collector")->group, c.group) << rt::String::fromUnits(c.id).toStdString();
    }
    // The corridors of the layouts with several exits belong to the transition group.
    EXPECT_EQ(built(u"T_AfterBridge")->getId(u"exitCross")->group, Transition::GROUP_TRANSITION);
}

TEST_F(level_struct_Transition, TheCastleOpensTheDistilleryOnceTheStoryGetsThere) {
    EXPECT_EQ(tree(built(u"T_Castle")->getId(u"start")),
              "EntranceDown[Collector[PerkShop[Healing[CastleTransitionToDock[Exit_LR->Vevodo]"
              "(GenericZDoor_LongLR[DockToShipwreck->Shipwreck(out)])]]]]");
    user->counters->set(u"kingKilled", 1);
    EXPECT_EQ(tree(built(u"T_Castle")->getId(u"start")),
              "EntranceDown[Collector[PerkShop[Healing[Corridor[Exit->Distillery,CastleTransitionToDock[Exit_LR->Vevodo]"
              "(GenericZDoor_LongLR[DockToShipwreck->Shipwreck(out)])]]]]]");
}

TEST_F(level_struct_Transition, OneBlacksmithAtMost) {
    struct Case { const char16_t* level; rt::Int sawForge; const char* tree; };
    for (Case c : {Case{u"T_Smithy", 0, "BasicEntrance_R[Blacksmith[Collector[PerkShop"},
                   Case{u"T_Smithy", 1, "BasicEntrance_R[Blacksmith[Collector[PerkShop"},
                   Case{u"T_BeholderPit", 1, "Entrance[Collector[SmallBlacksmith[PerkShop"},
                   Case{u"T_BeholderPit", 0, "Entrance[Collector[PerkShop"}}) {
        user->counters->set(u"sawForge", c.sawForge);
        LevelStruct* s = nullptr;
        if (rt::String::fromUnits(c.level) == u"T_Smithy") {
            s = new Transition(user, Data::level->resolve(u"T_Smithy"), new libs::Rand(1), &Transition::LAYOUTS[10]);
            s->buildMainRooms();
            s->buildSecondaryRooms();
        } else {
            s = built(c.level);
        }
        EXPECT_EQ(tree(s->getId(u"start")).rfind(c.tree, 0), 0u) << tree(s->getId(u"start"));
    }
}

TEST_F(level_struct_Transition, TheBankAppearsOncePerRunAndOnlyWhereTheProfileAllows) {
    user->counters->set(u"BankUnlockPopUp", 1);
    user->seenLevels->push(u"Crypt");
    user->seenLevels->push(u"Tumulus");
    user->run = new tool::GameData();
    auto transition = [&](const char16_t* id, rt::Int seed) {
        return new Transition(user, Data::level->resolve(rt::String::fromUnits(id)), new libs::Rand(seed),
                              &Transition::LAYOUTS[10]);
    };
    Transition* deep = transition(u"T_Deep", 9);
    EXPECT_EQ(deep->bankChance(), 1.0);
    EXPECT_TRUE(deep->checkForBank());  // a chance of 1 passes every roll

    // Too deep: refused before any draw.
    Transition* tooDeep = transition(u"T_TooDeep", 9);
    EXPECT_FALSE(tooDeep->checkForBank());
    EXPECT_EQ(tooDeep->rng->random(1000), (new libs::Rand(9))->random(1000));

    // Built: the entrance hangs after the fountain, and the run remembers it.
    LevelStruct* s = transition(u"T_Deep", 9);
    s->buildMainRooms();
    s->buildSecondaryRooms();
    EXPECT_EQ(tree(s->getId(u"start")), "BasicEntrance_R[Collector[PerkShop[Healing[BankEntrance[Exit_LR->Crypt]]]]]");
    EXPECT_TRUE(user->run->hasBankAppeared);
    EXPECT_FALSE(transition(u"T_Deep", 9)->checkForBank());  // once per run

    // The player must have reached a level two steps ahead, and the story must have shown the bank.
    user->run->hasBankAppeared = false;
    user->seenLevels = rt::Array<rt::String>::of({u"Crypt"});
    EXPECT_FALSE(transition(u"T_Deep", 9)->checkForBank());
    user->seenLevels = rt::Array<rt::String>::of({u"Crypt", u"Tumulus"});
    user->counters->set(u"BankUnlockPopUp", 0);
    EXPECT_FALSE(transition(u"T_Deep", 9)->checkForBank());
}

TEST_F(level_struct_Transition, TheFountainFollowsTheDifficultysLockLevel) {
    struct Case { rt::Int lock; bool broken, refill; };
    for (Case c : {Case{0, false, false}, Case{1, true, true}, Case{2, true, true}, Case{3, true, false},
                   Case{4, true, false}, Case{5, false, false}}) {
        user->fountainLock = c.lock;
        LevelStruct* s = built(u"T_Crypt");
        s->applyDifficulty();
        RoomNode* healing = s->getId(u"Healing");
        EXPECT_EQ(healing->genData->broken.value_or(false), c.broken) << c.lock;
        EXPECT_EQ(healing->genData->flaskRefill.value_or(false), c.refill) << c.lock;
    }
    // A transition without a fountain has nothing to set.
    user->fountainLock = 2;
    LevelStruct* dock = built(u"T_BoatDock");
    dock->applyDifficulty();
    EXPECT_FALSE(dock->nodes->exists(u"Healing"));
}

TEST_F(level_struct_Transition, ATransitionGetsNoTeleports) {
    LevelStruct* s = built(u"T_Crypt");
    rt::Int before = s->all->length();
    s->addTeleports();
    EXPECT_EQ(s->all->length(), before);
}
