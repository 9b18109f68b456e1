#pragma once
// The base of every level recipe: a recipe, chosen by the level id, builds the room graph of one
// level out of room nodes in a fixed series of hooks that the level generator calls. The base
// owns the node registry and the level's seeded generator and gives the shared building blocks:
// node creation, path queries, bulk insertion, background-door challenges, rune doors, teleports,
// lore rooms and elite rooms. Every draw of the level generator made here is part of the seeded
// generation: the same seed gives the same graph.
#include <optional>

#include "level/RoomNode.h"
#include "level/ZDoorContentClue.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace libs {
class Rand;
}

namespace level {

class GenContext;

class LevelStruct : public rt::Object {
public:
    // Makes the recipe of one class; the level generator passes the profile, the level row and
    // its seeded generator.
    using Factory = LevelStruct* (*)(GenContext* user, rt::DynRecord* lInfos, libs::Rand* rng);

    // Generation flag bits of the level row's flagsProps.genFlags.
    static constexpr rt::Int GEN_FLAG_NO_TELEPORTS = 12;
    static constexpr rt::Int GEN_FLAG_INDOOR_TELEPORTS = 15;

    // -- life cycle --
    LevelStruct(GenContext* user, rt::DynRecord* lInfos, libs::Rand* rng);
    // The recipe of the level row's id (boss-rush recipes in a boss rush).
    static LevelStruct* get(GenContext* user, rt::DynRecord* levelRow, libs::Rand* rng);
    // Recipe classes register under their name ("Crypt", "bossRush.BR_Giant"...).
    static void registerRecipe(const rt::String& className, Factory factory);
    // The recipe class name of a level id, or null outside the recipe table.
    static rt::String recipeClassName(const rt::String& levelId, bool bossRush);

    // -- registry and creation --
    // With a type: a node of it (group, else defaultGroup); with only a template id: the room
    // row fixes type and group.
    virtual RoomNode* createNode(const rt::String& type, const rt::String& templateId = rt::String(),
                                 std::optional<rt::Int> group = std::nullopt, const rt::String& uid = rt::String());
    RoomNode* createExit(const rt::String& exitLevel, const rt::String& templateId = rt::String(),
                         std::optional<rt::Int> group = std::nullopt, const rt::String& uid = rt::String());
    // Fails with "Node <uid> not found".
    RoomNode* getId(const rt::String& uid) const;
    virtual RoomNode* createCross(const rt::String& uid = rt::String());

    // -- path queries --
    // Nodes from each end up to (not including) the start, each once, at least minDist deep.
    rt::Array<RoomNode*>* listBetween(const rt::String& startUid, rt::Array<rt::String>* ends, rt::Int minDist = 0);
    // n new nodes, each inserted before a node of the shuffled path list (reused from its start
    // when n is larger).
    rt::Array<RoomNode*>* addRooms(const rt::String& type, const rt::String& templateId, std::optional<rt::Int> group,
                                   rt::Int n, const rt::String& startUid, rt::Array<rt::String>* ends,
                                   rt::Int minDist = 0);

    // -- background-door challenges --
    // The timed and perfect-kills doors the level row asks for, after the target; null when it
    // asks for none.
    RoomNode* createZChallengeAfter(RoomNode* target, bool withCross, const rt::String& type = rt::String(),
                                    const rt::String& templateId = rt::String(),
                                    std::optional<rt::Int> group = std::nullopt);
    void addZChallengeContent(RoomNode* door, RoomNode* content);
    // A pair of rune-locked doors with a path of combat rooms to the content behind them.
    virtual RoomNode* createRunicZDoor(std::optional<rt::Int> group, RoomNode* content, rt::Int runes,
                                       std::optional<ZDoorContentClue> contentClue = std::nullopt,
                                       std::optional<rt::Int> length = std::nullopt,
                                       std::optional<rt::Int> combatGroup = std::nullopt,
                                       rt::Array<RoomNode*>* candidates = nullptr);

    // -- teleports --
    RoomNode* createTeleportAfter(RoomNode* node, std::optional<rt::Int> group = std::nullopt);
    virtual RoomNode* createTeleportBefore(RoomNode* node, std::optional<rt::Int> group = std::nullopt);
    virtual RoomNode* _createTeleport(RoomNode* node, std::optional<rt::Int> group);
    // Spreads teleports so that no room lies 3 steps or more from one.
    virtual void addTeleports();

    // -- lore rooms (rows of the loreRoom sheet) --
    virtual bool canGenerateThisLoreRoom(rt::DynRecord* row);
    rt::DynRecord* pickRandomLoreRoom(rt::Array<rt::DynRecord*>* rows);
    virtual RoomNode* getOutsideLoreRoomSpot();
    virtual RoomNode* getInsideLoreRoomSpot();
    virtual bool allowLoreRoomBefore(RoomNode* node);
    virtual RoomNode* addLoreRoom(rt::DynRecord* row, std::optional<rt::Int> mode = std::nullopt);
    virtual void buildEssentialLoreRooms();
    virtual void buildLoreRooms();

    // -- elite rooms --
    bool shouldBuildEliteRoom(libs::Rand* rng);
    virtual bool removeEliteRoomBefore(RoomNode* node);
    virtual void buildEliteRooms();

    // -- build hooks, called by the level generator in this order --
    // Returns the root of the graph.
    virtual RoomNode* buildMainRooms();
    virtual void buildSecondaryRooms();
    virtual void buildTriggeredDoors(rt::Array<RoomNode*>* combats);
    virtual void buildTimedDoors();
    virtual void buildZChallengeDoors();
    virtual void finalize();
    virtual void applyDifficulty();

    GenContext* user = nullptr;
    rt::DynRecord* lInfos = nullptr;  // the level row
    libs::Rand* rng = nullptr;
    rt::Map<rt::String, RoomNode*>* nodes = new rt::Map<rt::String, RoomNode*>();
    rt::Array<RoomNode*>* all = new rt::Array<RoomNode*>();  // creation order
    rt::Int zLinkId = 0;
    rt::Int defaultGroup = 1;  // "Common"
    bool addCorridorsBeforeRunicZDoors = true;

protected:
    rt::String levelId() const;
    bool hasGenFlag(rt::Int bit) const;
    RoomNode* getLoreRoomSpot(bool outside);
};

}  // namespace level
