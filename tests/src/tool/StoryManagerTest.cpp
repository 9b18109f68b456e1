#include "tool/StoryManager.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "Data.h"
#include "src/DataFixture.h"
#include "src/SaveBlobFixture.h"

namespace {

using Counters = std::initializer_list<std::pair<const char16_t*, rt::Int>>;

// Levels of the world: two of the story's path at depths 3 and 4, one outside it (group 1).
void loadLevels() {
    fixture::loadDatabase(R"([{"name": "level", "columns": "id:Id group:Int worldDepth:Int",
        "lines": [{"id": "Depth4", "group": 0, "worldDepth": 4}, {"id": "Depth3", "group": 0, "worldDepth": 3},
                  {"id": "Side4", "group": 1, "worldDepth": 4}, {"id": "Depth0"}]}])");
}

rt::DynRecord* level(const char16_t* id) { return Data::level->resolve(rt::String::fromUnits(id)); }

tool::StoryManager* story(Counters counters, rt::Int knight = 0) {
    auto* s = new tool::StoryManager();
    for (const auto& [name, value] : counters) s->counters->set(rt::String::fromUnits(name), value);
    if (knight) s->setNpcProgress(NpcId::Knight, knight);
    return s;
}

// Whether the counter is stored with that value (-1: absent).
void expectCounter(tool::StoryManager* s, const char16_t* name, rt::Int value) {
    rt::String key = rt::String::fromUnits(name);
    if (value < 0) {
        EXPECT_FALSE(s->counters->exists(key)) << key.toStdString();
    } else {
        EXPECT_EQ(s->counters->exists(key) ? s->counters->get(key) : -1, value) << key.toStdString();
    }
}

class tool_StoryManager : public testing::Test {
protected:
    void TearDown() override { tool::StoryManager::DEBUG_LORE = false; }
};

}  // namespace

TEST_F(tool_StoryManager, AnNpcNeverSetHasProgressZeroAndCountsUpFromThere) {
    auto* s = new tool::StoryManager();
    EXPECT_EQ(s->getNpcProgress(NpcId::Fisherfish), 0);
    EXPECT_FALSE(s->npcProgresses->exists(NpcId::Fisherfish));
    s->incNpcProgress(NpcId::Fisherfish);
    EXPECT_EQ(s->npcProgresses->get(NpcId::Fisherfish), 1);
    s->incNpcProgress(NpcId::Fisherfish);
    s->setNpcProgress(NpcId::Elsin, 9);
    EXPECT_EQ(s->getNpcProgress(NpcId::Fisherfish), 2);
    EXPECT_EQ(s->getNpcProgress(NpcId::Elsin), 9);
    EXPECT_EQ(s->getCounter(u"kingKilled"), 0);
}

TEST_F(tool_StoryManager, TheKnightsStoryIsClampedAtFourByTheRulesThatEndWithIt) {
    for (auto [set, after] : {std::pair<rt::Int, rt::Int>{7, 4}, {5, 4}, {4, 4}, {1, 1}}) {
        auto* s = story({}, set);
        s->onReload();
        EXPECT_EQ(s->getNpcProgress(NpcId::Knight), after) << set;
    }
    auto* s = story({}, 6);
    s->onLoadMainLevel(u"PrisonStart", false);
    EXPECT_EQ(s->getNpcProgress(NpcId::Knight), 4);
    s->setNpcProgress(NpcId::Knight, 8);
    EXPECT_EQ(s->getNpcProgress(NpcId::Knight), 8);  // setting alone does not clamp
    s->onNewGame(0, false);
    EXPECT_EQ(s->getNpcProgress(NpcId::Knight), 4);
}

TEST_F(tool_StoryManager, ANewRunReplansTheLoreDepthsAndAppliesTheKingAndBerserkRules) {
    struct Case {
        const char* what;
        bool kingUnlocked;
        Counters before;
        rt::Int knightBefore;
        Counters after;  // -1: absent
        rt::Int knightAfter;
    };
    const Case cases[] = {
             Case{"king unlocked", true, {{u"collectorKilled", 1}}, 0, {{u"kingKilled", 1}, {u"collectorKilled", 0}}, 3},
             Case{"king unlocked, knight further", true, {}, 3, {{u"kingKilled", 1}, {u"collectorKilled", 0}}, 3},
             Case{"king unlocked, knight too far", true, {}, 6, {{u"kingKilled", 1}}, 4},
             Case{"kicked back, collector killed",
                  false,
                  {{u"kickedBackByBerserk", 1}, {u"kingKilled", 1}, {u"collectorKilled", 1}, {u"collectorMet", 1}},
                  2,
                  {{u"kingKilled", 0}, {u"collectorKilled", 0}, {u"collectorMet", 0}},
                  3},
             Case{"kicked back, collector alive",
                  false,
                  {{u"kickedBackByBerserk", 1}, {u"collectorMet", 1}},
                  0,
                  {{u"kingKilled", 0}, {u"collectorKilled", -1}, {u"collectorMet", 1}},
                  3},
             Case{"king killed before", false, {{u"kingKilled", 1}}, 1, {{u"kingKilled", 1}, {u"collectorKilled", -1}}, 3},
             Case{"kicked back twice", false, {{u"kickedBackByBerserk", 2}}, 1, {{u"kingKilled", -1}}, 1},
             Case{"nothing yet", false, {}, 2, {{u"kingKilled", -1}, {u"collectorKilled", -1}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tool::StoryManager* s = story(c.before, c.knightBefore);
        s->plannedLores->push(3);
        s->onNewGame(1234, c.kingUnlocked);
        for (const auto& [name, value] : c.after) expectCounter(s, name, value);
        EXPECT_EQ(s->getNpcProgress(NpcId::Knight), c.knightAfter);
        EXPECT_EQ(s->plannedLores->length(), 7);
        for (rt::Int depth : {0, 1, 2, 4, 5, 7, 9}) EXPECT_TRUE(s->plannedLores->contains(depth)) << depth;
    }
}

TEST_F(tool_StoryManager, LoadingAMainLevelMovesTheKnightTheSewerCreatureAndTheTavrekCounters) {
    struct Case {
        const char* what;
        const char16_t* levelId;
        bool teleportKey;
        Counters before;
        rt::Int knightBefore, sewerBefore;
        Counters after;
        rt::Int knightAfter, sewerAfter;
    };
    const Case cases[] = {
             Case{"fourth new game", u"PrisonStart", false, {{u"newGame", 4}}, 1, 0,
                  {{u"tavrekDeath", 0}, {u"tavrekCastleComplete", 0}, {u"hasTeleportKeyBeforeNPC", -1}}, 2, 0},
             Case{"third new game", u"PrisonStart", false, {{u"newGame", 3}}, 0, 0, {}, 0, 0},
             Case{"knight further already", u"PrisonStart", false, {{u"newGame", 9}}, 3, 0, {}, 3, 0},
             Case{"teleport key before the creature", u"PrisonStart", true, {}, 0, 0,
                  {{u"hasTeleportKeyBeforeNPC", 1}}, 0, 3},
             Case{"creature met before the key", u"PrisonStart", true, {}, 0, 1, {{u"hasTeleportKeyBeforeNPC", -1}}, 0, 1},
             Case{"the hard castle keeps tavrek's counters", u"RiradCastleHard", false,
                  {{u"tavrekDeath", 2}, {u"tavrekCastleComplete", 1}}, 0, 0,
                  {{u"tavrekDeath", 2}, {u"tavrekCastleComplete", 1}}, 0, 0},
             Case{"any other level resets them", u"RiradCastle", false,
                  {{u"tavrekDeath", 2}, {u"tavrekCastleComplete", 1}}, 0, 0,
                  {{u"tavrekDeath", 0}, {u"tavrekCastleComplete", 0}}, 0, 0},
             Case{"knight clamped", u"PrisonStart", false, {}, 7, 0, {}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tool::StoryManager* s = story(c.before, c.knightBefore);
        if (c.sewerBefore) s->setNpcProgress(NpcId::SewerCreature, c.sewerBefore);
        s->onLoadMainLevel(rt::String::fromUnits(c.levelId), c.teleportKey);
        for (const auto& [name, value] : c.after) expectCounter(s, name, value);
        EXPECT_EQ(s->getNpcProgress(NpcId::Knight), c.knightAfter);
        EXPECT_EQ(s->getNpcProgress(NpcId::SewerCreature), c.sewerAfter);
    }
}

TEST_F(tool_StoryManager, ALoreRoomIsRecentInItsRunAndTheFiveAfter) {
    loadLevels();
    auto* s = new tool::StoryManager();
    s->markLoreRoomAsGenerated(level(u"Depth4"), u"Lore1", 10);
    for (auto [run, recent] : {std::pair<rt::Int, bool>{9, true}, {10, true}, {15, true}, {16, false}, {-1, false}})
        EXPECT_EQ(s->wasLoreRoomGeneratedRecently(u"Lore1", run), recent) << run;
    EXPECT_FALSE(s->wasLoreRoomGeneratedRecently(u"Lore2", 10));

    s->markLoreRoomAsGenerated(level(u"Depth4"), u"Lore1", 8);  // an older run never lowers it
    EXPECT_EQ(s->loreRoomRunIds->get(u"Lore1"), 10);
    s->markLoreRoomAsGenerated(level(u"Depth4"), u"Lore1", 12);
    EXPECT_EQ(s->loreRoomRunIds->get(u"Lore1"), 12);
    s->markLoreRoomAsGenerated(level(u"Depth4"), u"Lore2", tool::StoryManager::NO_RUN);  // no game: counts as run 0
    EXPECT_EQ(s->loreRoomRunIds->get(u"Lore2"), 0);
    EXPECT_TRUE(s->wasLoreRoomGeneratedRecently(u"Lore2", 5));
}

TEST_F(tool_StoryManager, GeneratingALoreRoomTakesItsDepthOutOfThePlanOnce) {
    loadLevels();
    auto* s = new tool::StoryManager();
    s->onNewGame(0, false);
    s->plannedLores->push(4);  // planned twice
    EXPECT_TRUE(s->levelRequiresLoreRoom(level(u"Depth4")));
    EXPECT_FALSE(s->levelRequiresLoreRoom(level(u"Depth3")));
    EXPECT_FALSE(s->levelRequiresLoreRoom(level(u"Side4")));  // not on the story's path, whatever the plan
    EXPECT_TRUE(s->levelRequiresLoreRoom(level(u"Depth0")));  // absent columns read as group 0, depth 0

    s->markLoreRoomAsGenerated(level(u"Depth3"), u"LoreA", 1);  // not planned: the plan stays
    EXPECT_EQ(s->plannedLores->length(), 8);
    s->markLoreRoomAsGenerated(level(u"Depth4"), u"LoreB", 1);
    EXPECT_EQ(s->plannedLores->length(), 7);
    EXPECT_EQ(s->plannedLores->indexOf(4), 6);  // the first occurrence went
    s->markLoreRoomAsGenerated(level(u"Depth4"), u"LoreC", 1);
    EXPECT_FALSE(s->levelRequiresLoreRoom(level(u"Depth4")));
}

TEST_F(tool_StoryManager, DebugLoreRequiresARoomInEveryEligibleLevelAndRecordsNothing) {
    loadLevels();
    tool::StoryManager::DEBUG_LORE = true;
    auto* s = new tool::StoryManager();
    EXPECT_TRUE(s->levelRequiresLoreRoom(level(u"Depth3")));
    EXPECT_FALSE(s->levelRequiresLoreRoom(level(u"Side4")));
    s->onNewGame(0, false);
    s->markLoreRoomAsGenerated(level(u"Depth4"), u"Lore1", 3);
    EXPECT_EQ(s->loreRoomRunIds->size(), 0);
    EXPECT_EQ(s->plannedLores->length(), 7);
}

TEST_F(tool_StoryManager, VisitsAreRecordedForGood) {
    auto* s = new tool::StoryManager();
    EXPECT_FALSE(s->hasEverVisitedLoreRoom(u"Lore1"));
    s->markLoreRoomAsVisited(u"Lore1");
    s->markLoreRoomAsVisited(u"Lore1");
    EXPECT_TRUE(s->hasEverVisitedLoreRoom(u"Lore1"));
    EXPECT_EQ(s->visitedLoreRooms->size(), 1);
    s->visitedLoreRooms->set(u"Lore2", false);
    EXPECT_FALSE(s->hasEverVisitedLoreRoom(u"Lore2"));
}

TEST_F(tool_StoryManager, TheWholeStoryComesBackFromASave) {
    fixture::useGameClasses();
    EXPECT_EQ(tool::StoryManager::__class.clid, 678);  // its place in the game's class table
    auto* s = new tool::StoryManager();
    EXPECT_EQ(fixture::schemaText(s),
              "counters:PMap(PString, PInt) npcProgresses:PMap(PEnum(NpcId), PInt) loreRoomRunIds:PMap(PString, PInt) "
              "visitedLoreRooms:PMap(PString, PBool) plannedLores:PArray(PInt)");
    s->counters->set(u"newGame", 4);
    s->counters->set(u"kingKilled", 1);
    s->setNpcProgress(NpcId::Elsin, 2);
    s->setNpcProgress(NpcId::Knight, 7);
    s->loreRoomRunIds->set(u"Lore1", 10);
    s->markLoreRoomAsVisited(u"Lore1");
    s->onNewGame(0, false);
    s->setNpcProgress(NpcId::Knight, 7);

    tool::StoryManager* back = fixture::roundTrip(s);
    EXPECT_EQ(back->getCounter(u"newGame"), 4);
    EXPECT_EQ(back->counters->keys()->first(), rt::String(u"newGame"));
    EXPECT_EQ(back->getNpcProgress(NpcId::Elsin), 2);
    EXPECT_EQ(back->getNpcProgress(NpcId::Knight), 7);
    EXPECT_EQ(back->loreRoomRunIds->get(u"Lore1"), 10);
    EXPECT_TRUE(back->hasEverVisitedLoreRoom(u"Lore1"));
    EXPECT_EQ(back->plannedLores->length(), 7);
    EXPECT_EQ((*back->plannedLores)[6], 9);
    back->onReload();
    EXPECT_EQ(back->getNpcProgress(NpcId::Knight), 4);
}

TEST_F(tool_StoryManager, ReloadingASaveWithoutTheLoreRecordsStartsThemEmpty) {
    fixture::useGameClasses();
    auto* s = new tool::StoryManager();
    s->counters->set(u"collectorMet", 1);
    s->loreRoomRunIds = nullptr;
    s->visitedLoreRooms = nullptr;
    s->plannedLores = nullptr;
    tool::StoryManager* back = fixture::roundTrip(s);
    EXPECT_EQ(back->loreRoomRunIds, nullptr);
    back->onReload();
    ASSERT_NE(back->loreRoomRunIds, nullptr);
    ASSERT_NE(back->visitedLoreRooms, nullptr);
    ASSERT_NE(back->plannedLores, nullptr);
    EXPECT_EQ(back->plannedLores->length(), 0);
    EXPECT_EQ(back->getCounter(u"collectorMet"), 1);
    EXPECT_FALSE(back->wasLoreRoomGeneratedRecently(u"Lore1", 3));
    back->markLoreRoomAsVisited(u"Lore1");
    EXPECT_TRUE(back->hasEverVisitedLoreRoom(u"Lore1"));

    // Nor does a save without counters or NPC progress stop the story's rules.
    back->counters = nullptr;
    back->npcProgresses = nullptr;
    tool::StoryManager* bare = fixture::roundTrip(back);
    bare->onReload();
    bare->onNewGame(0, true);
    bare->onLoadMainLevel(u"PrisonStart", true);
    EXPECT_EQ(bare->getCounter(u"kingKilled"), 1);
    EXPECT_EQ(bare->getNpcProgress(NpcId::Knight), 3);
    EXPECT_EQ(bare->getNpcProgress(NpcId::SewerCreature), 3);
}
