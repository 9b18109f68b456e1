#include "level/LevelStruct.h"

#include <gtest/gtest.h>

#include "Data.h"
#include "cdb/IndexId.h"
#include "level/ZDoorType.h"
#include "libs/Rand.h"
#include "libs/misc/Lib.h"
#include "src/level/LevelGenFixture.h"
#include "support/Errors.h"

using level::LevelStruct;
using level::RoomNode;

namespace {

std::string S(const rt::String& s) { return s.toStdString(); }

rt::Array<rt::String>* ends(std::initializer_list<const char16_t*> uids) {
    auto* a = new rt::Array<rt::String>();
    for (const char16_t* u : uids) a->push(rt::String::fromUnits(u));
    return a;
}

// start -> n1 -> n2 -> ... -> nK, every node a Combat.
RoomNode* chain(LevelStruct* s, rt::Int k) {
    RoomNode* start = s->createNode(u"Entrance", rt::String(), std::nullopt, u"start");
    RoomNode* prev = start;
    for (rt::Int i = 1; i <= k; i++) {
        RoomNode* n = s->createNode(u"Combat", rt::String(), std::nullopt, u"n" + rt::String::ofInt(i));
        n->branchTo(prev);
        prev = n;
    }
    return start;
}

LevelStruct* recipeMade = nullptr;
LevelStruct* makeTestRecipe(level::GenContext* user, rt::DynRecord* row, libs::Rand* rng) {
    recipeMade = new LevelStruct(user, row, rng);
    return recipeMade;
}

}  // namespace

TEST(level_LevelStruct, ListBetweenWalksEachEndUpToTheStart) {
    fixture::loadLevelGenDatabase();
    LevelStruct* s = fixture::structFor(u"Plain");
    RoomNode* start = chain(s, 3);  // start-n1-n2-n3
    s->createNode(u"Shop", rt::String(), std::nullopt, u"side")->branchTo(u"n1");
    EXPECT_EQ(S(fixture::uids(s->listBetween(u"start", ends({u"n2", u"n3"})))), "n2,n1,n3");
    EXPECT_EQ(S(fixture::uids(s->listBetween(u"start", ends({u"n3", u"side"})))), "n3,n2,n1,side");
    EXPECT_EQ(S(fixture::uids(s->listBetween(u"start", ends({u"n3"}), 2))), "n3,n2");
    EXPECT_EQ(S(fixture::uids(s->listBetween(u"n1", ends({u"n3"})))), "n3,n2");
    EXPECT_EQ(S(vvtest::errorMessage([&] { s->listBetween(u"n2", ends({u"n2"})); })),
              "Start and end are the same room. Start id n2 - end id n2");
    EXPECT_EQ(S(vvtest::errorMessage([&] { s->listBetween(u"n2", ends({u"side"})); })),
              "n2 is not a parent of side");
    EXPECT_EQ(start->spawnDistance, 0);
}

TEST(level_LevelStruct, AddRoomsShufflesOnceAndWrapsAroundThePath) {
    for (rt::Int seed : {3, 17, 99}) {
        fixture::loadLevelGenDatabase();
        LevelStruct* s = fixture::structFor(u"Plain", seed);
        RoomNode* start = chain(s, 2);
        // Replays the shuffle of the path [n2, n1] with the same generator.
        libs::Rand replay(seed);
        auto* path = rt::Array<rt::String>::of({u"n2", u"n1"});
        libs::misc::Lib::shuffleArray(path, [&](rt::Int n) { return replay.random(n); });
        rt::Array<RoomNode*>* made = s->addRooms(u"Trap_1", rt::String(), 4, 3, u"start", ends({u"n2"}));
        ASSERT_EQ(made->length(), 3);
        EXPECT_EQ(S(fixture::uids(made)), "Trap_1,Trap_11,Trap_12");
        // New node i lands just above path[i mod 2]: the third one between the first and its target.
        EXPECT_EQ((*made)[0]->group, 4);
        RoomNode* firstTarget = s->getId((*path)[0]);
        RoomNode* secondTarget = s->getId((*path)[1]);
        EXPECT_EQ(firstTarget->parent, (*made)[2]) << seed;
        EXPECT_EQ((*made)[2]->parent, (*made)[0]) << seed;
        EXPECT_EQ(secondTarget->parent, (*made)[1]) << seed;
        EXPECT_EQ(start->countChildrenRec(), 5);
        EXPECT_EQ(s->rng->seed, replay.seed);
    }
    fixture::loadLevelGenDatabase();
    LevelStruct* s = fixture::structFor(u"Plain");
    chain(s, 2);
    EXPECT_EQ(s->addRooms(u"Combat", rt::String(), std::nullopt, 0, u"start", ends({u"n2"}))->length(), 0);
    EXPECT_EQ(S(vvtest::errorMessage(
                  [&] { s->addRooms(u"Combat", rt::String(), std::nullopt, 2, u"start", ends({u"n2"}), 9); })),
              "AddBefore target is null");
}

TEST(level_LevelStruct, BaseMainRoomsRepeatForOneSeed) {
    fixture::loadLevelGenDatabase();
    rt::String first;
    for (int i = 0; i < 2; i++) {
        LevelStruct* s = fixture::structFor(u"Plain", 42);
        RoomNode* root = s->buildMainRooms();
        EXPECT_EQ(S(root->uid), "start");
        EXPECT_EQ(root->searchChildren(u"Exit"), s->getId(u"end"));
        EXPECT_EQ(s->getId(u"end")->countParents(), 4);  // three combats stand between
        if (i == 0) first = fixture::dump(root);
        else EXPECT_EQ(S(fixture::dump(root)), S(first));
    }
}

TEST(level_LevelStruct, ZChallengeDoorsFollowTheLevelRow) {
    struct Case {
        const char16_t* level;
        bool withCross;
        const char* plan;
        const char* returned;
    };
    const Case cases[] = {
        {u"Plain", false, "start[n1]", "null"},
        {u"Timed", false,
         "start[GenericZDoor[n1](InsideZDoor[Special[MultiTreasure[EntranceTeleport]]])]", "GenericZDoor"},
        {u"Kills", true,
         "start[Corridor[n1,GenericZDoor(InsideZDoor[Special[MultiTreasure[EntranceTeleport]]])]]", "Corridor"},
        {u"Both", false,
         "start[GenericZDoor[GenericZDoor1[n1](InsideZDoor1[Special1[MultiTreasure1[EntranceTeleport1]]])]"
         "(InsideZDoor[Special[MultiTreasure[EntranceTeleport]]])]",
         "GenericZDoor1"},
    };
    for (const Case& c : cases) {
        fixture::loadLevelGenDatabase();
        LevelStruct* s = fixture::structFor(c.level);
        RoomNode* start = chain(s, 1);
        RoomNode* out = s->createZChallengeAfter(start, c.withCross);
        EXPECT_EQ(S(fixture::dump(start)), c.plan) << S(rt::String::fromUnits(c.level));
        EXPECT_EQ(out ? S(out->uid) : "null", c.returned) << S(rt::String::fromUnits(c.level));
    }
    // Timed first, then perfect kills, each with its own treasure flag.
    fixture::loadLevelGenDatabase();
    LevelStruct* s = fixture::structFor(u"Both");
    RoomNode* start = chain(s, 1);
    s->createZChallengeAfter(start, false);
    level::ZDoorType* first = s->getId(u"GenericZDoor")->genData->zDoorType;
    level::ZDoorType* second = s->getId(u"GenericZDoor1")->genData->zDoorType;
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->kind, level::ZDoorType::Kind::Timed);
    EXPECT_EQ(first->t, 40.0);
    EXPECT_EQ(second->kind, level::ZDoorType::Kind::PerfectKills);
    EXPECT_EQ(second->n, 180);
    EXPECT_EQ(s->getId(u"MultiTreasure")->genData->timedMultiTreasure, true);
    EXPECT_FALSE(s->getId(u"MultiTreasure")->genData->killsMultiTreasure.has_value());
    EXPECT_EQ(s->getId(u"MultiTreasure1")->genData->killsMultiTreasure, true);
    EXPECT_TRUE(s->getId(u"InsideZDoor")->isZRoot);
    EXPECT_EQ(S(vvtest::errorMessage([&] { s->createZChallengeAfter(nullptr, false); })),
              "Null target room in createZChallengeAfter()");
}

TEST(level_LevelStruct, ZChallengeContentGetsAReturnTeleportOnlyOnLongChains) {
    struct Case {
        rt::Int contentDepth;  // nodes in the content's first-child chain
        const char* plan;
    };
    for (Case c : {Case{1, "door(InsideZDoor[c1])"}, Case{2, "door(InsideZDoor[c1[c2[EntranceTeleport]]])"}}) {
        fixture::loadLevelGenDatabase();
        LevelStruct* s = fixture::structFor(u"Plain");
        RoomNode* door = s->createNode(u"GenericZDoor", rt::String(), std::nullopt, u"door");
        RoomNode* content = s->createNode(u"Treasure", rt::String(), std::nullopt, u"c1");
        if (c.contentDepth == 2) s->createNode(u"Combat", rt::String(), std::nullopt, u"c2")->branchTo(content);
        s->addZChallengeContent(door, content);
        EXPECT_EQ(S(fixture::dump(door)), c.plan);
    }
}

TEST(level_LevelStruct, RunicDoorsBuildTheirPathByLength) {
    struct Case {
        rt::Int length;
        const char* plan;
    };
    const Case cases[] = {
        {0, "GenericZDoor(GenericZDoor1[content])"},
        {1, "GenericZDoor(GenericZDoor1[Combat[content[EntranceTeleport]]])"},
        {2, "GenericZDoor(GenericZDoor1[Corridor[Combat[content[EntranceTeleport]],Combat1]])"},
        {3, "GenericZDoor(GenericZDoor1[Corridor[Combat[Combat1[content[EntranceTeleport]]],Combat2]])"},
    };
    for (const Case& c : cases) {
        fixture::loadLevelGenDatabase();
        LevelStruct* s = fixture::structFor(u"Cemetery");
        RoomNode* content = s->createNode(u"Shop", rt::String(), std::nullopt, u"content");
        RoomNode* outer = s->createRunicZDoor(9, content, 2, std::nullopt, c.length, 13);
        EXPECT_EQ(S(fixture::dump(outer)), c.plan) << c.length;
        EXPECT_EQ(outer->group, 9);
        RoomNode* inner = s->getId(u"GenericZDoor1");
        EXPECT_EQ(inner->genData->zDoorType->kind, level::ZDoorType::Kind::BossRune);
        EXPECT_EQ(inner->genData->zDoorType->n, 2);
        EXPECT_EQ(outer->genData->zDoorType->n, 2);
        EXPECT_EQ(S(inner->genData->specificBiome), "CemeteryInt");
        EXPECT_TRUE(outer->genData->specificBiome.isNull());
        if (c.length > 0) {
            EXPECT_EQ(s->getId(u"Combat")->group, 13);
        }
        ASSERT_EQ(outer->zLinks->length(), 1);
        EXPECT_EQ((*outer->zLinks)[0]->contentClue, level::ZDoorContentClue::CShop);
    }
}

TEST(level_LevelStruct, RunicDoorCluesAndDrawnLength) {
    struct Case {
        const char16_t* contentType;
        std::optional<level::ZDoorContentClue> clue;
    };
    const Case cases[] = {{u"Exit", level::ZDoorContentClue::CExit},
                          {u"CursedTreasure", level::ZDoorContentClue::CCursed},
                          {u"Treasure", level::ZDoorContentClue::CTreasure},
                          {u"ShopMimic", level::ZDoorContentClue::CShop},
                          {u"Combat", std::nullopt}};
    for (const Case& c : cases) {
        fixture::loadLevelGenDatabase();
        LevelStruct* s = fixture::structFor(u"Plain", 5);
        // The clue is found anywhere in the content's ordinary subtree.
        RoomNode* content = s->createNode(u"Corridor", rt::String(), std::nullopt, u"content");
        s->createNode(rt::String::fromUnits(c.contentType))->branchTo(content);
        libs::Rand replay(5);
        rt::Int r = replay.random(24);
        rt::Int expectedLength = r < 15 ? 0 : r < 23 ? 1 : 2;
        RoomNode* outer = s->createRunicZDoor(1, content, 1);
        EXPECT_EQ((*outer->zLinks)[0]->contentClue, c.clue) << S(rt::String::fromUnits(c.contentType));
        RoomNode* inner = (*outer->zChildren)[0];
        EXPECT_EQ(content->countParents() - inner->countParents() - 1, expectedLength == 2 ? 2 : expectedLength);
        EXPECT_EQ(s->rng->seed, replay.seed);
    }
}

TEST(level_LevelStruct, RunicDoorGoesBeforeTheBestCandidateAwayFromOtherDoors) {
    fixture::loadLevelGenDatabase();
    LevelStruct* s = fixture::structFor(u"Plain", 8);
    RoomNode* start = chain(s, 6);
    s->createNode(u"GenericZDoor", rt::String(), std::nullopt, u"old")->addBefore(u"n2");
    auto* candidates = new rt::Array<RoomNode*>();
    candidates->push(s->getId(u"n1"));  // one step from the old door
    candidates->push(s->createNode(u"Combat", rt::String(), std::nullopt, u"loose"));  // no parent: dropped
    candidates->push(s->getId(u"n6"));  // far from it
    RoomNode* content = s->createNode(u"Treasure", rt::String(), std::nullopt, u"content");
    RoomNode* outer = s->createRunicZDoor(1, content, 3, std::nullopt, 0, std::nullopt, candidates);
    EXPECT_EQ(s->getId(u"n6")->parent, outer);
    ASSERT_NE(outer->parent, nullptr);
    EXPECT_EQ(outer->parent->rType, rt::String(u"Corridor"));
    EXPECT_EQ(outer->parent->parent, s->getId(u"n5"));
    EXPECT_EQ(start->searchChildren(u"Treasure"), nullptr);  // behind the background door

    s->addCorridorsBeforeRunicZDoors = false;
    RoomNode* content2 = s->createNode(u"Treasure", rt::String(), std::nullopt, u"content2");
    auto* one = new rt::Array<RoomNode*>();
    one->push(s->getId(u"n4"));
    RoomNode* outer2 = s->createRunicZDoor(1, content2, 3, std::nullopt, 0, std::nullopt, one);
    EXPECT_EQ(outer2->parent, s->getId(u"n3"));
}

TEST(level_LevelStruct, TeleportsLeaveNoRoomThreeStepsFromOne) {
    fixture::loadLevelGenDatabase();
    LevelStruct* s = fixture::structFor(u"Plain");
    RoomNode* start = chain(s, 9);
    RoomNode* hub = s->createNode(u"Corridor", rt::String(), std::nullopt, u"hub");
    hub->addBefore(u"n5");
    s->createNode(u"Treasure", rt::String(), std::nullopt, u"loot")->branchTo(hub);
    RoomNode* z = s->createNode(u"Combat", rt::String(), std::nullopt, u"z");
    s->getId(u"n2")->addZChild(z);
    s->addTeleports();
    EXPECT_EQ(S(hub->rType), "Teleport");
    for (RoomNode* n : *s->all) {
        if (n->isInZBranch()) continue;
        EXPECT_LT(n->calcTypeDistance(u"Teleport", true), 3) << S(n->uid);
    }
    EXPECT_TRUE(z->children->isEmpty());
    EXPECT_EQ(z->parent, s->getId(u"n2"));
    EXPECT_EQ(start->parent, nullptr);

    // Same plan again: the teleports land in the same places.
    LevelStruct* s2 = fixture::structFor(u"Plain");
    RoomNode* start2 = chain(s2, 9);
    s2->createNode(u"Corridor", rt::String(), std::nullopt, u"hub")->addBefore(u"n5");
    s2->createNode(u"Treasure", rt::String(), std::nullopt, u"loot")->branchTo(u"hub");
    s2->getId(u"n2")->addZChild(s2->createNode(u"Combat", rt::String(), std::nullopt, u"z"));
    s2->addTeleports();
    EXPECT_EQ(S(fixture::dump(start2)), S(fixture::dump(start)));

    LevelStruct* off = fixture::structFor(u"NoTeleports");
    RoomNode* offStart = chain(off, 9);
    off->addTeleports();
    EXPECT_EQ(offStart->calcTypeDistance(u"Teleport", true), 999);
}

TEST(level_LevelStruct, TeleportsNextToOutdoorRoomsAreOutdoorUnlessTheLevelSaysNot) {
    struct Case {
        const char16_t* level;
        bool outside;
    };
    for (Case c : {Case{u"Plain", true}, Case{u"IndoorTeleports", false}}) {
        fixture::loadLevelGenDatabase();
        LevelStruct* s = fixture::structFor(c.level);
        chain(s, 1);
        RoomNode* n1 = s->getId(u"n1");
        n1->addFlag(level::RoomFlag::Outside);
        RoomNode* t = s->createTeleportBefore(n1);
        EXPECT_EQ(t->hasFlag(level::RoomFlag::Outside), c.outside);
        EXPECT_EQ(n1->parent, t);
        RoomNode* after = s->createTeleportAfter(n1, 6);
        EXPECT_EQ(after->parent, n1);
        EXPECT_EQ(after->group, 6);
    }
}

TEST(level_LevelStruct, LoreRoomsGoWhereTheirModeSays) {
    struct Case {
        const char16_t* room;
        rt::Int mode;
        bool outsideSpot;
        const char* plan;
        bool flagged;
    };
    const Case cases[] = {
        {u"LoreOut", 0, true, "start[n1[n2[Lore[n3]]]]", true},
        {u"LoreIn", 0, false, "start[n1[n2[Corridor[n3,Lore]]]]", false},
        {u"LoreIn", 1, false, "start[n1[n2[Lore[n3]]]]", false},
        {u"LoreOut", 2, true, "start[n1[n2[GenericZDoor[n3](GenericZDoor1[Lore])]]]", false},
        {u"LoreIn", 7, false, "start[n1[n2[n3]]]", false},
    };
    for (const Case& c : cases) {
        fixture::loadLevelGenDatabase();
        LevelStruct* s = fixture::structFor(u"Plain");
        RoomNode* start = chain(s, 3);
        if (c.outsideSpot) s->getId(u"n3")->addFlag(level::RoomFlag::Outside);
        auto* row = new rt::DynRecord();
        row->set(u"room", rt::Dyn(rt::String::fromUnits(c.room)));
        RoomNode* lore = s->addLoreRoom(row, c.mode);
        EXPECT_EQ(S(fixture::dump(start)), c.plan) << S(rt::String::fromUnits(c.room)) << c.mode;
        EXPECT_EQ(lore->hasFlag(level::RoomFlag::Outside), c.flagged) << c.mode;
        if (c.mode == 2) {
            RoomNode* door = s->getId(u"GenericZDoor");
            EXPECT_EQ(door->group, 53);
            EXPECT_TRUE(door->hasFlag(level::RoomFlag::Outside));
        }
    }
    fixture::loadLevelGenDatabase();
    LevelStruct* s = fixture::structFor(u"Plain");
    chain(s, 2);  // no node deeper than 2
    auto* row = new rt::DynRecord();
    row->set(u"room", rt::Dyn(rt::String(u"LoreIn")));
    EXPECT_EQ(S(vvtest::errorMessage([&] { s->addLoreRoom(row, 1); })), "No target for lore room LoreIn in Plain");
    row->set(u"room", rt::Dyn(rt::String(u"LoreBad")));
    EXPECT_EQ(S(vvtest::errorMessage([&] { s->addLoreRoom(row, 1); })),
              "Unsupported loreRoom group 3 in Plain for LoreBad");
}

TEST(level_LevelStruct, LoreRoomRulesFollowTheProfile) {
    fixture::loadLevelGenDatabase();
    auto* user = new fixture::TestGenContext();
    LevelStruct* s = fixture::structFor(u"Plain", 1, user);
    auto row = [](const char16_t* room, rt::Int rarity) {
        auto* r = new rt::DynRecord();
        r->set(u"room", rt::Dyn(rt::String::fromUnits(room)));
        r->set(u"rarity", rt::Dyn(rarity));
        return r;
    };
    EXPECT_TRUE(s->canGenerateThisLoreRoom(row(u"LoreIn", 0)));
    user->recentLoreRoom = u"LoreIn";
    EXPECT_FALSE(s->canGenerateThisLoreRoom(row(u"LoreIn", 0)));
    EXPECT_TRUE(s->canGenerateThisLoreRoom(row(u"LoreIn", 4)));
    rt::DynRecord* once = row(u"LoreOut", 1);
    once->set(u"onlyUseOnce", rt::Dyn(true));
    EXPECT_TRUE(s->canGenerateThisLoreRoom(once));
    user->visitedLoreRoom = u"LoreOut";
    EXPECT_FALSE(s->canGenerateThisLoreRoom(once));
    rt::DynRecord* needsLore = row(u"LoreBad", 1);
    needsLore->set(u"requiredLore", rt::Dyn(rt::String(u"LoreIn")));
    EXPECT_FALSE(s->canGenerateThisLoreRoom(needsLore));
    rt::DynRecord* needsMeta = row(u"LoreBad", 1);
    needsMeta->set(u"requiredMeta", rt::Dyn(rt::String(u"Key")));
    EXPECT_FALSE(s->canGenerateThisLoreRoom(needsMeta));
    needsMeta->set(u"rarity", rt::Dyn(rt::Int(4)));
    EXPECT_TRUE(s->canGenerateThisLoreRoom(needsMeta));
    needsMeta->set(u"rarity", rt::Dyn(rt::Int(1)));
    user->permanentItem = u"Key";
    EXPECT_TRUE(s->canGenerateThisLoreRoom(needsMeta));
    // Rarity 3 and 4 weigh nothing in the pick: a list of them picks none.
    auto* rows = new rt::Array<rt::DynRecord*>();
    rows->push(row(u"LoreIn", 4));
    rows->push(row(u"LoreOut", 3));
    EXPECT_EQ(s->pickRandomLoreRoom(rows), nullptr);
    rows->push(row(u"LoreBad", 2));
    EXPECT_EQ(s->pickRandomLoreRoom(rows), (*rows)[2]);
}

TEST(level_LevelStruct, BuildLoreRoomsAddsTheAlwaysRoomsThenOnePick) {
    fixture::loadLevelGenDatabase();
    LevelStruct* s = fixture::structFor(u"Plain", 4);
    chain(s, 5);
    s->getId(u"n5")->addFlag(level::RoomFlag::Outside);
    s->buildLoreRooms();
    // The rarity-4 room always comes; the pick adds the other listed room of this level.
    rt::Int inside = 0, outside = 0;
    for (RoomNode* n : *s->all) {
        if (n->rType != u"Lore") continue;
        (n->group == 52 ? inside : outside)++;
    }
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 1);
    // Rows of another level, disabled rows and rows not ready add nothing.
    LevelStruct* crypt = fixture::structFor(u"Crypt", 4);
    RoomNode* start = chain(crypt, 5);
    crypt->buildLoreRooms();
    EXPECT_EQ(S(fixture::dump(start)), "start[n1[n2[n3[n4[n5]]]]]");
}

TEST(level_LevelStruct, EliteRoomsGoBeforeADeepIndoorRoom) {
    fixture::loadLevelGenDatabase();
    auto* user = new fixture::TestGenContext();
    LevelStruct* s = fixture::structFor(u"Elite", 3, user);
    RoomNode* start = chain(s, 4);
    s->getId(u"n3")->addFlag(level::RoomFlag::Outside);
    s->getId(u"n4")->addZChild(s->createNode(u"Combat", rt::String(), std::nullopt, u"z"));
    s->buildEliteRooms();
    RoomNode* jail = s->getId(u"EliteJail");
    ASSERT_EQ(jail->children->length(), 1);
    RoomNode* before = (*jail->children)[0];
    // n1 is too shallow, n3 is outdoor, z is behind a background door: n2 or n4 remain.
    EXPECT_TRUE(before->uid == u"n2" || before->uid == u"n4") << S(fixture::dump(start));

    struct Case {
        bool spawnEvents;
        const char16_t* revealed;
        const char16_t* held;
        bool built;
    };
    const Case cases[] = {{false, u"", u"", false},
                          {true, u"", u"", true},
                          {true, u"ClimbTheTower", u"", false},
                          {true, u"", u"STSEliteKey", false}};
    for (const Case& c : cases) {
        // A small chance that the draw misses: the run and the profile decide.
        auto* u = new fixture::TestGenContext();
        u->spawnEvents = c.spawnEvents;
        u->revealedItem = rt::String::fromUnits(c.revealed);
        u->heldItem = rt::String::fromUnits(c.held);
        LevelStruct* rare = fixture::structFor(u"EliteRare", 3, u);
        EXPECT_EQ(rare->shouldBuildEliteRoom(rare->rng), c.built) << c.spawnEvents << S(rt::String::fromUnits(c.revealed));
        // A level without chance never builds one, whatever the profile says.
        LevelStruct* none = fixture::structFor(u"Plain", 3, u);
        EXPECT_FALSE(none->shouldBuildEliteRoom(none->rng));
    }
    // No candidate: the draw is made and nothing is built.
    LevelStruct* bare = fixture::structFor(u"Elite", 3, user);
    RoomNode* lone = chain(bare, 1);
    bare->buildEliteRooms();
    EXPECT_EQ(S(fixture::dump(lone)), "start[n1]");
    libs::Rand replay(3);
    replay.rand();
    replay.random(0);
    EXPECT_EQ(bare->rng->seed, replay.seed);
}

TEST(level_LevelStruct, RecipeTableChoosesTheClassByLevelId) {
    struct Case {
        const char16_t* id;
        bool bossRush;
        const char* className;
    };
    const Case cases[] = {
        {u"Crypt", false, "Crypt"},
        {u"S_AncientTempleAlt", false, "S_AncientTemple"},
        {u"T_ThroneAfterGiant", false, "T_Throne"},
        {u"T_ThroneAfterDistillery", false, "T_Throne"},
        {u"Giant", true, "bossRush.BR_Giant"},
        {u"BossRushHUB", true, "bossRush.BR_HUB"},
        {u"Crypt", true, "null"},
        {u"BossRushHUB", false, "null"},
        {u"Nowhere", false, "null"},
    };
    for (const Case& c : cases) {
        rt::String name = LevelStruct::recipeClassName(rt::String::fromUnits(c.id), c.bossRush);
        EXPECT_EQ(name.isNull() ? std::string("null") : S(name), c.className) << S(rt::String::fromUnits(c.id));
    }

    fixture::loadLevelGenDatabase();
    auto* user = new fixture::TestGenContext();
    auto* rng = new libs::Rand(1);
    EXPECT_EQ(S(vvtest::errorMessage([&] { LevelStruct::get(user, Data::level->resolve(u"BossRushHUB"), rng); })),
              "Should not load BossRush level outside BossRush mode");
    EXPECT_EQ(S(vvtest::errorMessage([&] { LevelStruct::get(user, Data::level->resolve(u"Nowhere"), rng); })),
              "No level structure for level Nowhere");
    LevelStruct::registerRecipe(u"Crypt", &makeTestRecipe);
    LevelStruct* got = LevelStruct::get(user, Data::level->resolve(u"Crypt"), rng);
    EXPECT_EQ(got, recipeMade);
    EXPECT_EQ(got->rng, rng);
    EXPECT_EQ(got->user, user);
    user->bossRush = true;
    EXPECT_EQ(S(vvtest::errorMessage([&] { LevelStruct::get(user, Data::level->resolve(u"Crypt"), rng); })),
              "Unhandled boss stage Crypt in BossRush mode");
    EXPECT_EQ(S(vvtest::errorMessage([&] { LevelStruct::get(user, Data::level->resolve(u"Cemetery"), rng); })),
              "Unhandled boss stage Cemetery in BossRush mode");
}
