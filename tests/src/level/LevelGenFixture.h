#pragma once
// Small level plans for the room-graph and recipe tests: a database with a few room templates,
// level rows and lore rooms, a profile whose answers a test sets, and a readable dump of a plan.
#include "level/GenContext.h"
#include "level/LevelStruct.h"
#include "level/RoomNode.h"
#include "libs/Rand.h"
#include "rt/Dyn.h"
#include "rt/String.h"

namespace fixture {

// Loads the database of these tests (rooms, levels, lore rooms).
void loadLevelGenDatabase();

// A profile and run whose answers are plain fields.
class TestGenContext : public level::GenContext {
public:
    bool isBossRush() override { return bossRush; }
    bool canSpawnEvents() override { return spawnEvents; }
    bool heroHasItem(const rt::String& id) override { return id == heldItem; }
    tool::GameData* runData() override { return nullptr; }
    rt::Int bossCells() override { return 0; }
    void setGameSeed(rt::Int seed) override { gameSeed = seed; }
    rt::Int customFixedSeed() override { return fixedSeed; }
    bool disableLoreRooms() override { return noLoreRooms; }
    bool levelRequiresLoreRoom(rt::DynRecord*) override { return wantsLoreRoom; }
    void markLoreRoomAsGenerated(rt::DynRecord*, const rt::String& roomId) override {
        generatedLoreRooms->push(roomId);
    }
    bool isRevealedOrBlueprintOwned(const rt::String& id) override { return id == revealedItem; }
    bool hasPermanentItem(const rt::String& id) override { return id == permanentItem; }
    bool loreRoomGeneratedRecently(const rt::String& id) override { return id == recentLoreRoom; }
    bool loreRoomVisited(const rt::String& id) override { return id == visitedLoreRoom; }

    bool bossRush = false;
    bool spawnEvents = false;
    rt::String heldItem;
    rt::String revealedItem;
    rt::String permanentItem;
    rt::String recentLoreRoom;
    rt::String visitedLoreRoom;
    rt::Array<rt::String>* generatedLoreRooms = new rt::Array<rt::String>();
    rt::Int gameSeed = 0;
    rt::Int fixedSeed = -1;
    bool noLoreRooms = false;
    bool wantsLoreRoom = false;
};

// A base recipe for the level row of that id, seeded with seed.
level::LevelStruct* structFor(const char16_t* levelId, rt::Int seed = 1, level::GenContext* user = nullptr);
// uid[children](zchildren), depth first: "start[a[b],c](z)"; Z children in parentheses.
rt::String dump(const level::RoomNode* n);
// The uids of a list of nodes, joined with commas.
rt::String uids(rt::Array<level::RoomNode*>* nodes);

}  // namespace fixture
