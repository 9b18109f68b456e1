#include "tool/StoryManager.h"

#include <algorithm>

#include "binser/SavedClass.h"
#include "cdb/Row.h"

bool tool::StoryManager::DEBUG_LORE = false;

namespace {

// The depths of the world where each new run plans a lore room.
constexpr rt::Int PLANNED_DEPTHS[] = {0, 1, 2, 4, 5, 7, 9};

}  // namespace

void tool::StoryManager::onReload() {
    // A save that never had a map gets an empty one: every rule below writes into them.
    if (!counters) counters = new rt::Map<rt::String, rt::Int>();
    if (!npcProgresses) npcProgresses = new rt::Map<NpcId, rt::Int>();
    if (!loreRoomRunIds) loreRoomRunIds = new rt::Map<rt::String, rt::Int>();
    if (!visitedLoreRooms) visitedLoreRooms = new rt::Map<rt::String, bool>();
    if (!plannedLores) plannedLores = new rt::Array<rt::Int>();
    clampKnight();
}

void tool::StoryManager::onNewGame(rt::Int /*seed*/, bool kingUnlocked) {
    plannedLores = new rt::Array<rt::Int>();
    for (rt::Int depth : PLANNED_DEPTHS) plannedLores->push(depth);
    if (kingUnlocked) {
        counters->set(u"kingKilled", 1);
        counters->set(u"collectorKilled", 0);
    } else if (getCounter(u"kickedBackByBerserk") == 1) {
        counters->set(u"kingKilled", 0);
        if (getCounter(u"collectorKilled") == 1) {
            counters->set(u"collectorKilled", 0);
            counters->set(u"collectorMet", 0);
        }
    }
    if (getCounter(u"kingKilled") == 1 || getCounter(u"kickedBackByBerserk") == 1) {
        if (getNpcProgress(NpcId::Knight) <= 2) setNpcProgress(NpcId::Knight, 3);
    }
    clampKnight();
}

void tool::StoryManager::onLoadMainLevel(const rt::String& levelId, bool hasTeleportKey) {
    if (counters->exists(u"newGame") && counters->get(u"newGame") >= 4) {
        if (getNpcProgress(NpcId::Knight) <= 1) setNpcProgress(NpcId::Knight, 2);
    }
    if (hasTeleportKey && getNpcProgress(NpcId::SewerCreature) == 0) {
        setNpcProgress(NpcId::SewerCreature, 3);
        counters->set(u"hasTeleportKeyBeforeNPC", 1);
    }
    if (levelId != rt::String(u"RiradCastleHard")) {
        counters->set(u"tavrekDeath", 0);
        counters->set(u"tavrekCastleComplete", 0);
    }
    clampKnight();
}

rt::Int tool::StoryManager::getCounter(const rt::String& name) const {
    return counters && counters->exists(name) ? counters->get(name) : 0;
}

rt::Int tool::StoryManager::getNpcProgress(NpcId npc) const {
    return npcProgresses && npcProgresses->exists(npc) ? npcProgresses->get(npc) : 0;
}

void tool::StoryManager::incNpcProgress(NpcId npc) { setNpcProgress(npc, getNpcProgress(npc) + 1); }

void tool::StoryManager::setNpcProgress(NpcId npc, rt::Int value) { npcProgresses->set(npc, value); }

void tool::StoryManager::markLoreRoomAsVisited(const rt::String& id) {
    if (!hasEverVisitedLoreRoom(id)) visitedLoreRooms->set(id, true);
}

bool tool::StoryManager::hasEverVisitedLoreRoom(const rt::String& id) const {
    return visitedLoreRooms && visitedLoreRooms->exists(id) && visitedLoreRooms->get(id);
}

void tool::StoryManager::markLoreRoomAsGenerated(const rt::DynRecord* level, const rt::String& id, rt::Int curRunId) {
    if (DEBUG_LORE) return;
    rt::Int stored = loreRoomRunIds->exists(id) ? loreRoomRunIds->get(id) : 0;
    loreRoomRunIds->set(id, std::max(stored, curRunId));
    plannedLores->remove(cdb::Row::getInt(level, u"worldDepth"));
}

bool tool::StoryManager::wasLoreRoomGeneratedRecently(const rt::String& id, rt::Int curRunId) const {
    if (curRunId < 0 || !loreRoomRunIds || !loreRoomRunIds->exists(id)) return false;
    return loreRoomRunIds->get(id) >= curRunId - RECENT_RUNS;
}

bool tool::StoryManager::levelRequiresLoreRoom(const rt::DynRecord* level) const {
    if (cdb::Row::getInt(level, u"group") != 0) return false;
    if (DEBUG_LORE) return true;
    return plannedLores && plannedLores->contains(cdb::Row::getInt(level, u"worldDepth"));
}

void tool::StoryManager::clampKnight() {
    if (getNpcProgress(NpcId::Knight) >= 5) setNpcProgress(NpcId::Knight, KNIGHT_MAX);
}

template <class V>
void tool::StoryManager::visitFields(V& v) {
    v(u"counters", counters);
    v(u"npcProgresses", npcProgresses);
    v(u"loreRoomRunIds", loreRoomRunIds);
    v(u"visitedLoreRooms", visitedLoreRooms);
    v(u"plannedLores", plannedLores);
}

VV_CLASS(tool::StoryManager);
