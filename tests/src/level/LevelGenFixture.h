#pragma once
// Small level plans for the room-graph and recipe tests: a database with a few room templates,
// level rows and lore rooms, a profile whose answers a test sets, and a readable dump of a plan.
#include "level/GenContext.h"
#include "level/LevelStruct.h"
#include "level/RoomNode.h"
#include "libs/Rand.h"
#include "rt/Dyn.h"
#include "rt/Map.h"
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
    rt::Int bossCells() override { return 0; }
    void setGameSeed(rt::Int seed) override { gameSeed = seed; }
    rt::Int customFixedSeed() override { return fixedSeed; }
    bool disableLoreRooms() override { return noLoreRooms; }
    bool levelRequiresLoreRoom(rt::DynRecord*) override { return wantsLoreRoom; }
    void markLoreRoomAsGenerated(rt::DynRecord*, const rt::String& roomId) override {
        generatedLoreRooms->push(roomId);
    }
    bool isRevealedOrBlueprintOwned(const rt::String& id) override { return id == revealedItem; }
    bool hasPermanentItem(const rt::String& id) override {
        return id == permanentItem || permanentItems->contains(id);
    }
    std::optional<rt::Int> cursedSpawnRate() override { return cursedRate; }
    bool itemIsLocked(const rt::String& id) override { return lockedItems->contains(id); }
    rt::Int brDifficulty() override { return brDiff; }
    bool hasRevealedItem(const rt::String& id) override { return revealedItems->contains(id); }
    bool hasUnlockedItem(const rt::String& id) override { return unlockedItems->contains(id); }
    rt::Int getNpcProgress(NpcId npc) override { return npc == NpcId::Knight ? knight : 0; }
    rt::Int storyCounter(const rt::String& name) override { return counters->get(name); }
    rt::Int biomeVisitCount(const rt::String& id) override { return visits->get(id); }
    rt::Int runs() override { return runCount; }
    bool hasSeenLevel(const rt::String& id) override { return seenLevels->contains(id); }
    rt::Int reachedBiomeCount(const rt::String& id) override { return seenLevels->contains(id) ? 1 : 0; }
    rt::Int healFountainLockLevel() override { return fountainLock; }
    tool::GameData* runData() override { return run; }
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
    std::optional<rt::Int> cursedRate;  // none: no running game
    rt::Int brDiff = 0;
    rt::Int knight = 0;  // the Knight's progress
    rt::Int runCount = 0;
    rt::Int fountainLock = 0;
    tool::GameData* run = nullptr;
    rt::Array<rt::String>* seenLevels = new rt::Array<rt::String>();
    rt::Array<rt::String>* permanentItems = new rt::Array<rt::String>();
    rt::Array<rt::String>* revealedItems = new rt::Array<rt::String>();
    rt::Array<rt::String>* unlockedItems = new rt::Array<rt::String>();
    rt::Array<rt::String>* lockedItems = new rt::Array<rt::String>();
    rt::Map<rt::String, rt::Int>* counters = new rt::Map<rt::String, rt::Int>();
    rt::Map<rt::String, rt::Int>* visits = new rt::Map<rt::String, rt::Int>();
};

// A base recipe for the level row of that id, seeded with seed.
level::LevelStruct* structFor(const char16_t* levelId, rt::Int seed = 1, level::GenContext* user = nullptr);
// uid[children](zchildren), depth first: "start[a[b],c](z)"; Z children in parentheses.
rt::String dump(const level::RoomNode* n);
// The uids of a list of nodes, joined with commas.
rt::String uids(rt::Array<level::RoomNode*>* nodes);

}  // namespace fixture
