#pragma once
// What level generation asks of the player's profile and of the running game: the answers the
// recipes, the lore rooms and the elite rooms depend on. The game session answers from the
// profile, the story and the run; level generation never reads those directly.
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace tool {
class GameData;
}

namespace level {

class GenContext : public rt::Object {
public:
    // -- the run --
    // The running game has a boss-rush state.
    virtual bool isBossRush() = 0;
    // The running game may spawn events (elite rooms, lore rooms...).
    virtual bool canSpawnEvents() = 0;
    // The hero carries an item of that kind.
    virtual bool heroHasItem(const rt::String& itemId) = 0;
    // The run's data (null outside a run) and its active boss-cell count, for the level maps.
    virtual tool::GameData* runData() = 0;
    virtual rt::Int bossCells() = 0;
    // A layout that fails with every try of a seed replaces the run's seed.
    virtual void setGameSeed(rt::Int seed) = 0;
    // The fixed seed of a custom game, -1 when the run has none.
    virtual rt::Int customFixedSeed() = 0;

    // -- the profile --
    // The item is revealed, or owned as a blueprint.
    virtual bool isRevealedOrBlueprintOwned(const rt::String& itemId) = 0;
    // The item is owned for good (meta progression).
    virtual bool hasPermanentItem(const rt::String& itemId) = 0;
    // The story generated that lore room recently.
    virtual bool loreRoomGeneratedRecently(const rt::String& roomId) = 0;
    // The hero has ever visited that lore room.
    virtual bool loreRoomVisited(const rt::String& roomId) = 0;
    // The options turn lore rooms off.
    virtual bool disableLoreRooms() = 0;
    // The story wants a lore room in this level.
    virtual bool levelRequiresLoreRoom(rt::DynRecord* levelRow) = 0;
    // The story notes that a lore room was generated in this level.
    virtual void markLoreRoomAsGenerated(rt::DynRecord* levelRow, const rt::String& roomId) = 0;
};

}  // namespace level
