#include "level/struct/PrisonStart.h"

#include <gtest/gtest.h>

#include <string>

#include "Data.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "level/LevelGen.h"
#include "level/RoomFlag.h"
#include "level/ZDoorType.h"
#include "level/struct/Recipes.h"
#include "libs/Rand.h"
#include "src/DataFixture.h"
#include "src/level/LevelGenFixture.h"

using level::RoomNode;
using level::struct_::PrisonStart;

namespace {

// Every template the recipe names, as rows only: the graph needs no room maps.
void loadPrisonDatabase() {
    fixture::loadDatabase(R"([
        {"name": "roomType", "columns": "id:Id", "lines": [
            {"id": "Entrance"}, {"id": "Corridor"}, {"id": "Exit"}, {"id": "Special"}, {"id": "LadderGate"},
            {"id": "Lore"}]},
        {"name": "room", "columns": "id:Id type:Ref:roomType group:Int flags:Int", "lines": [
            {"id": "PrisonTube1", "type": "Entrance", "group": 15}, {"id": "PrisonTube2", "type": "Entrance", "group": 15},
            {"id": "PrisonTube2NoSkel", "type": "Entrance", "group": 15},
            {"id": "PrisonFlaskRoom", "type": "Special", "group": 15},
            {"id": "PrisonStartExit", "type": "Exit", "group": 15}, {"id": "LadderGate1", "type": "LadderGate", "group": 1},
            {"id": "PurpleCorridor", "type": "Corridor", "group": 1}, {"id": "VuzareraCorridor", "type": "Corridor", "group": 15},
            {"id": "GreenhouseEntrance", "type": "Corridor", "group": 15},
            {"id": "GreenhouseEntranceOpen", "type": "Corridor", "group": 15},
            {"id": "PZEntrance", "type": "Special", "group": 113}, {"id": "PZTailor", "type": "Special", "group": 113},
            {"id": "GenericZDoor_LongLR", "type": "Special", "group": 113}, {"id": "SkinningRoom", "type": "Special", "group": 113},
            {"id": "PZTraining", "type": "Special", "group": 113}, {"id": "PZBossRush", "type": "Special", "group": 113},
            {"id": "BossRushEntrance", "type": "Special", "group": 112}, {"id": "BossRushStatue", "type": "Special", "group": 112},
            {"id": "BossRushDoorSS", "type": "Special", "group": 112}, {"id": "BossRushDoorSH", "type": "Special", "group": 112},
            {"id": "BossRushDoorLS", "type": "Special", "group": 112}, {"id": "BossRushDoorLH", "type": "Special", "group": 112},
            {"id": "PZReturn", "type": "Special", "group": 113},
            {"id": "PrisonDLCPTriggerBeforeGiantDoor", "type": "Special", "group": 15},
            {"id": "PrisonMonsterDoor", "type": "Special", "group": 15}, {"id": "GiantEscaped", "type": "Special", "group": 15},
            {"id": "GiantEscapedEmpty", "type": "Special", "group": 15},
            {"id": "SpecializedShopEntrance", "type": "Special", "group": 1},
            {"id": "SpecializedShopPoke", "type": "Special", "group": 1}, {"id": "SpecializedShopMap", "type": "Special", "group": 1},
            {"id": "SpecializedShopSkin", "type": "Special", "group": 1}, {"id": "PrisonArmory", "type": "Special", "group": 15},
            {"id": "ThornbearerRoom", "type": "Lore", "group": 52}, {"id": "DuviRoom", "type": "Lore", "group": 52},
            {"id": "HLRoom", "type": "Lore", "group": 52}, {"id": "OtherLore", "type": "Lore", "group": 52}]},
        {"name": "level", "columns": "id:Id group:Int props:Properties flagsProps:Properties eliteRoomChance:Float", "lines": [
            {"id": "PrisonStart", "props": {}, "flagsProps": {}}]},
        {"name": "loreRoom", "columns": "room:Ref:room rarity:Int status:Int levels:List structMode:Int", "lines": [
            {"room": "ThornbearerRoom", "rarity": 0, "status": 3, "levels": [{"level": "PrisonStart"}], "structMode": 1},
            {"room": "DuviRoom", "rarity": 0, "status": 3, "levels": [{"level": "PrisonStart"}], "structMode": 1},
            {"room": "HLRoom", "rarity": 0, "status": 3, "levels": [{"level": "PrisonStart"}], "structMode": 1},
            {"room": "OtherLore", "rarity": 0, "status": 3, "levels": [{"level": "PrisonStart"}], "structMode": 1}]}
    ])");
}

class level_struct_PrisonStart : public ::testing::Test {
protected:
    void SetUp() override {
        loadPrisonDatabase();
        user = new fixture::TestGenContext();
        user->cursedRate = 0;  // no cursed draws unless a test asks
    }
    PrisonStart* recipe(rt::Int seed = 7) {
        return new PrisonStart(user, Data::level->resolve(u"PrisonStart"), new libs::Rand(seed));
    }
    // The recipe with its main rooms and its last touches, as the level generator leaves them.
    PrisonStart* built(rt::Int seed = 7) {
        PrisonStart* p = recipe(seed);
        p->buildMainRooms();
        p->finalize();
        return p;
    }
    fixture::TestGenContext* user = nullptr;
};

std::string tplOf(RoomNode* n) {
    return n->forcedTemplate ? cdb::Row::getString(n->forcedTemplate, u"id").toStdString() : "type " + n->rType.toStdString();
}

std::string npcsOf(RoomNode* n) {
    std::string out;
    for (NpcId npc : *n->npcs) {
        out += std::string(out.empty() ? "" : ",") +
               rt::String::fromUnits(vvEnumDecl(npc).constructors[static_cast<int>(npc)]).toStdString();
    }
    return out;
}

// The chain of forced templates (or types) from a node down its first children.
std::string chainFrom(RoomNode* n) {
    std::string out = tplOf(n);
    while (!n->children->isEmpty()) {
        n = (*n->children)[0];
        out += " > " + tplOf(n);
    }
    return out;
}

}  // namespace

TEST_F(level_struct_PrisonStart, AFreshProfileWakesInTheFirstTubeWithThreeExits) {
    PrisonStart* p = built();
    RoomNode* start = p->getId(u"start");
    EXPECT_FALSE(p->nodes->exists(u"tube"));
    EXPECT_EQ(tplOf(start), "PrisonTube1");
    EXPECT_EQ(start->parent, nullptr);
    EXPECT_TRUE(start->zChildren->isEmpty());  // no hub yet

    RoomNode* cross = p->getId(u"exitCross");
    EXPECT_TRUE(cross->hasParent(start));
    EXPECT_EQ(cross->rType.toStdString(), "Corridor");
    RoomNode* court = p->getId(u"eCourt");
    EXPECT_EQ(tplOf(court), "PrisonStartExit");
    EXPECT_EQ(court->exitLevel.toStdString(), "T_Courtyard");
    EXPECT_TRUE(court->hasParent(cross));
    EXPECT_EQ(tplOf(p->getId(u"gSewer")), "type LadderGate");
    EXPECT_EQ(p->getId(u"eSewer")->parent, p->getId(u"gSewer"));
    EXPECT_EQ(p->getId(u"eSewer")->exitLevel.toStdString(), "T_SewerShort");
    EXPECT_EQ(chainFrom(p->getId(u"gGreenhouse")),
              "type TeleportGate > VuzareraCorridor > GreenhouseEntrance > type Exit");
    EXPECT_EQ(p->getId(u"eGreenhouse")->exitLevel.toStdString(), "T_Greenhouse");
    EXPECT_TRUE(p->getId(u"exitCrossGreenhouse")->hasParent(cross));
    EXPECT_TRUE(court->hasParent(p->getId(u"exitCrossGreenhouse")) ||
                p->getId(u"exitCrossGreenhouse")->parent->rType == u"Corridor");
    for (const char16_t* absent : {u"PCorridor", u"monster", u"DLCPTrigger", u"armory", u"specShopTeleport"}) {
        EXPECT_FALSE(p->nodes->exists(rt::String::fromUnits(absent))) << rt::String::fromUnits(absent).toStdString();
    }
    EXPECT_EQ(npcsOf(start), "Knight");
}

TEST_F(level_struct_PrisonStart, TheKnightsProgressShapesTheStartAndItsExtras) {
    struct Case {
        rt::Int k;
        const char* tube;  // "" when the start room is the root
        const char* startNpcs;
        const char* courtNpcs;
        bool purple, dlcTrigger, monster;
    };
    for (Case c : {Case{0, "", "Knight", "", false, false, false}, Case{1, "", "Knight", "", false, false, false},
                   Case{2, "PrisonTube2", "Knight,Scribe", "", true, true, false},
                   Case{3, "PrisonTube2", "Scribe", "Knight", true, false, true},
                   Case{4, "PrisonTube2", "Scribe", "Knight", true, false, true},
                   Case{5, "PrisonTube2", "Scribe", "", true, false, true}}) {
        user->knight = c.k;
        PrisonStart* p = built();
        RoomNode* start = p->getId(u"start");
        if (*c.tube) {
            EXPECT_EQ(tplOf(p->getId(u"tube")), c.tube) << c.k;
            EXPECT_EQ(start->parent, p->getId(u"tube")) << c.k;
            EXPECT_EQ(tplOf(start), "PrisonFlaskRoom") << c.k;
            EXPECT_EQ(tplOf((*start->zChildren)[0]), "PZEntrance") << c.k;
        } else {
            EXPECT_FALSE(p->nodes->exists(u"tube")) << c.k;
        }
        EXPECT_EQ(npcsOf(start), c.startNpcs) << c.k;
        EXPECT_EQ(npcsOf(p->getId(u"eCourt")), c.courtNpcs) << c.k;
        EXPECT_EQ(p->nodes->exists(u"PCorridor"), c.purple) << c.k;
        if (c.purple) {
            EXPECT_EQ(p->getId(u"PCorridor")->parent, p->getId(u"exitCross")) << c.k;
            EXPECT_EQ(npcsOf(p->getId(u"PCorridor")), "TavrekNpc") << c.k;
            EXPECT_EQ((*p->getId(u"PCorridor")->children)[0]->exitLevel.toStdString(), "T_PurpleGarden") << c.k;
        }
        EXPECT_EQ(p->nodes->exists(u"DLCPTrigger"), c.dlcTrigger) << c.k;
        EXPECT_EQ(p->nodes->exists(u"monster"), c.monster) << c.k;
        if (c.dlcTrigger) {
            EXPECT_EQ(p->getId(u"DLCPTrigger")->parent, start) << c.k;
        }
        if (c.monster) {
            EXPECT_EQ(p->getId(u"monster")->parent, start) << c.k;
            EXPECT_EQ(tplOf((*p->getId(u"monster")->zChildren)[0]), "GiantEscaped") << c.k;
        }
    }
}

TEST_F(level_struct_PrisonStart, StoryCountersAndKeysPickTheTemplates) {
    user->knight = 2;
    user->counters->set(u"kingKilled", 1);
    EXPECT_EQ(tplOf(built()->getId(u"tube")), "PrisonTube2NoSkel");
    user->counters->set(u"kingKilled", 2);
    user->counters->set(u"kickedBackByBerserk", 1);
    PrisonStart* berserk = built();
    EXPECT_EQ(tplOf(berserk->getId(u"tube")), "PrisonTube2NoSkel");
    EXPECT_EQ(npcsOf(berserk->getId(u"start")), "GlitchedKnight,Scribe");  // the knight himself stays away
    user->counters->set(u"kickedBackByBerserk", 0);
    EXPECT_EQ(tplOf(built()->getId(u"tube")), "PrisonTube2");
    user->counters->set(u"greenhouseReached", 1);
    user->counters->set(u"cavernDoorOpened", 1);
    user->knight = 3;
    PrisonStart* later = built();
    EXPECT_EQ(tplOf(later->getId(u"ghEntrance")), "GreenhouseEntranceOpen");
    EXPECT_EQ(tplOf((*later->getId(u"monster")->zChildren)[0]), "GiantEscapedEmpty");

    struct Case { std::initializer_list<const char16_t*> keys; const char* gate; };
    for (Case c : {Case{{u"WallJumpKey"}, "LadderGate1"}, Case{{u"WallJumpKey", u"LadderKey"}, "type LadderGate"},
                   Case{{}, "type LadderGate"}, Case{{u"LadderKey"}, "type LadderGate"}}) {
        user->permanentItems = new rt::Array<rt::String>();
        for (const char16_t* k : c.keys) user->permanentItems->push(rt::String::fromUnits(k));
        EXPECT_EQ(tplOf(built()->getId(u"gSewer")), c.gate);
    }
}

TEST_F(level_struct_PrisonStart, CursedTreasuresFollowTheRunsRate) {
    auto countCursed = [&](PrisonStart* p) {
        rt::Int n = 0;
        for (RoomNode* r : *p->all) {
            if (r->rType != u"CursedTreasure") continue;
            n++;
            EXPECT_TRUE(r->hasParent(p->getId(u"start")));
            EXPECT_TRUE(p->getId(u"exitCross")->hasParent(r));
        }
        return n;
    };
    user->cursedRate = 0;
    EXPECT_EQ(countCursed(built()), 0);
    user->cursedRate = 100;
    EXPECT_EQ(countCursed(built()), 100);
    user->cursedRate = -3;
    EXPECT_EQ(countCursed(built()), 0);
}

TEST_F(level_struct_PrisonStart, TheHubHangsBehindTheStartRoom) {
    user->knight = 2;
    PrisonStart* p = built();
    RoomNode* entrance = (*p->getId(u"start")->zChildren)[0];
    EXPECT_TRUE(entrance->isZRoot);
    EXPECT_EQ(chainFrom(entrance), "PZEntrance > PZTailor > PZTraining");
    RoomNode* tailor = (*entrance->children)[0];
    ASSERT_EQ(tailor->zChildren->length(), 1);
    RoomNode* skinDoor = (*tailor->zChildren)[0];
    EXPECT_EQ(chainFrom(skinDoor), "GenericZDoor_LongLR > SkinningRoom");
    EXPECT_EQ(skinDoor->genData->specificBiome.toStdString(), "SkinningBiome");
    EXPECT_EQ(skinDoor->genData->zDoorType->kind, level::ZDoorType::Kind::Conditional);
    EXPECT_EQ(tailor->genData->zDoorType->kind, level::ZDoorType::Kind::Conditional);
    for (RoomNode* n : {entrance, tailor, skinDoor}) {
        EXPECT_TRUE(n->genData->forcePauseTimer.value_or(false)) << tplOf(n);
        EXPECT_TRUE(n->hasFlag(level::RoomFlag::NoLoot)) << tplOf(n);
    }

    // A visit of the throne room opens the boss-rush wing.
    user->visits->set(u"Throne", 1);
    PrisonStart* br = built();
    RoomNode* e = (*br->getId(u"start")->zChildren)[0];
    EXPECT_EQ(chainFrom(e), "PZEntrance > PZTailor > PZTraining > PZBossRush > PZReturn");
    RoomNode* bossRush = (*(*(*e->children)[0]->children)[0]->children)[0];
    ASSERT_EQ(bossRush->zChildren->length(), 1);
    EXPECT_EQ(chainFrom((*bossRush->zChildren)[0]),
              "BossRushEntrance > BossRushStatue > BossRushDoorSS > BossRushDoorSH > BossRushDoorLS > BossRushDoorLH");
    EXPECT_EQ((*bossRush->zChildren)[0]->genData->specificBiome.toStdString(), "BossRushZone");
}

TEST_F(level_struct_PrisonStart, TheSpecializedShopAndArmoryNeedTheirUnlocks) {
    user->unlockedItems->push(u"PokebombUnlock");
    user->unlockedItems->push(u"ArmoryUnlock");
    PrisonStart* p = built();
    RoomNode* entrance = nullptr;
    for (RoomNode* n : *p->all)
        if (tplOf(n) == "SpecializedShopEntrance") entrance = n;
    ASSERT_TRUE(entrance);
    EXPECT_EQ(chainFrom(entrance),
              "SpecializedShopEntrance > SpecializedShopPoke > SpecializedShopMap > SpecializedShopSkin > type Teleport");
    EXPECT_EQ(entrance->parent->rType.toStdString(), "Corridor");  // hangs on a cross corridor
    EXPECT_TRUE(p->getId(u"specShopTeleport")->genData->forcePauseTimer.value_or(false));
    EXPECT_EQ(p->getId(u"armory")->parent, p->getId(u"start"));

    user->revealedItems->push(u"DiziroziGold");
    for (RoomNode* n : *built()->all)
        if (tplOf(n) == "SpecializedShopEntrance") {
            EXPECT_EQ(chainFrom(n), "SpecializedShopEntrance > SpecializedShopPoke > SpecializedShopMap > type Teleport");
        }

    // A custom game that locks the items builds neither.
    user->lockedItems->push(u"PokebombUnlock");
    user->lockedItems->push(u"ArmoryUnlock");
    PrisonStart* locked = built();
    EXPECT_FALSE(locked->nodes->exists(u"specShopTeleport"));
    EXPECT_FALSE(locked->nodes->exists(u"armory"));
}

TEST_F(level_struct_PrisonStart, OnlyOneFriendLoreRoomPerLevel) {
    auto row = [](const char16_t* room) {
        for (const rt::Dyn& r : *Data::loreRoom->all)
            if (cdb::Row::getString(r.asRecord(), u"room") == rt::String::fromUnits(room)) return r.asRecord();
        return static_cast<rt::DynRecord*>(nullptr);
    };
    PrisonStart* p = recipe();
    EXPECT_FALSE(p->canGenerateThisLoreRoom(row(u"OtherLore")));
    EXPECT_TRUE(p->canGenerateThisLoreRoom(row(u"ThornbearerRoom")));
    EXPECT_FALSE(p->canGenerateThisLoreRoom(row(u"DuviRoom")));  // a friend room was accepted already
    EXPECT_FALSE(p->canGenerateThisLoreRoom(row(u"HLRoom")));    // needs the teleport key
    user->permanentItems->push(u"TeleportKey");
    EXPECT_TRUE(p->canGenerateThisLoreRoom(row(u"HLRoom")));  // neither reads nor sets the flag

    // A revealed item keeps its friend room away without using up the level's one friend room.
    user->revealedItems->push(u"FaceFlask");
    PrisonStart* q = recipe();
    EXPECT_FALSE(q->canGenerateThisLoreRoom(row(u"ThornbearerRoom")));
    EXPECT_TRUE(q->canGenerateThisLoreRoom(row(u"DuviRoom")));
}

TEST_F(level_struct_PrisonStart, TheWholeGraphIsTheSameForOneSeed) {
    level::struct_::Recipes::registerAll();
    user->knight = 3;
    user->unlockedItems->push(u"PokebombUnlock");
    auto graph = [&](rt::Int seed) {
        auto* gen = new level::LevelGen(nullptr);
        RoomNode* root = gen->generateGraph(user, Data::level->resolve(u"PrisonStart"), new libs::Rand(seed));
        return fixture::dump(root).toStdString();
    };
    std::string a = graph(11);
    EXPECT_EQ(a, graph(11));
    EXPECT_EQ(a.rfind("tube[", 0), 0u) << a;
    bool differs = false;
    for (rt::Int seed : {12, 13, 14, 15}) differs = differs || graph(seed) != a;
    EXPECT_TRUE(differs);
}
