#pragma once
// The player's story across runs: named story counters, the progress of each non-player
// character, and the bookkeeping of lore rooms (the story rooms level generation places in some
// levels): the last run that generated each, the ones the player visited, and the world depths
// where the current run still plans one. One belongs to the profile and is saved with it. The
// profile tells it of each new run and of loading; the game, of each main level loaded; level
// generation asks it where lore rooms go and reports those it placed; the lore manager reports
// visits.
#include "NpcId.h"
#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace tool {

class StoryManager : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // Every eligible level requires a lore room, and generated ones are not recorded.
    static bool DEBUG_LORE;
    // The run id given when no game is running.
    static constexpr rt::Int NO_RUN = -1;
    // A lore room stays recent in the run that generated it and this many runs after.
    static constexpr rt::Int RECENT_RUNS = 5;
    // The Knight's story goes no further than this.
    static constexpr rt::Int KNIGHT_MAX = 4;

    // -- life cycle --
    StoryManager() = default;
    // After loading: what an older save lacks is made empty, and the Knight's story clamped.
    void onReload();
    // A new run starts. kingUnlocked: the profile has unlocked the item "KingDefault".
    void onNewGame(rt::Int seed, bool kingUnlocked);
    // A main level of the running game is loaded. hasTeleportKey: the profile owns the
    // permanent item "TeleportKey".
    void onLoadMainLevel(const rt::String& levelId, bool hasTeleportKey);

    // -- story counters (absent reads as 0) --
    rt::Int getCounter(const rt::String& name) const;

    // -- NPC progress (absent reads as 0) --
    rt::Int getNpcProgress(NpcId npc) const;
    void incNpcProgress(NpcId npc);
    void setNpcProgress(NpcId npc, rt::Int value);

    // -- lore rooms --
    void markLoreRoomAsVisited(const rt::String& id);
    bool hasEverVisitedLoreRoom(const rt::String& id) const;
    // A lore room was generated in a level (a `level` row) during run curRunId (NO_RUN when no
    // game runs): its run is remembered and the level's depth leaves the plan.
    void markLoreRoomAsGenerated(const rt::DynRecord* level, const rt::String& id, rt::Int curRunId);
    // Whether the lore room was generated in run curRunId or the RECENT_RUNS runs before it.
    bool wasLoreRoomGeneratedRecently(const rt::String& id, rt::Int curRunId) const;
    // Whether level generation must place a lore room in the level (a `level` row).
    bool levelRequiresLoreRoom(const rt::DynRecord* level) const;

    template <class V>
    void visitFields(V& v);

    rt::Map<rt::String, rt::Int>* counters = new rt::Map<rt::String, rt::Int>();
    rt::Map<NpcId, rt::Int>* npcProgresses = new rt::Map<NpcId, rt::Int>();
    rt::Map<rt::String, rt::Int>* loreRoomRunIds = new rt::Map<rt::String, rt::Int>();  // highest run id
    rt::Map<rt::String, bool>* visitedLoreRooms = new rt::Map<rt::String, bool>();
    rt::Array<rt::Int>* plannedLores = new rt::Array<rt::Int>();  // world depths still planned this run

private:
    void clampKnight();
};

}  // namespace tool
