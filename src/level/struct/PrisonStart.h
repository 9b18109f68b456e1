#pragma once
// The room graph of the level the hero wakes up in, the first level of every ordinary run: the
// starting room, the fork towards the courtyard, sewer and greenhouse exits, the purple-garden
// exit once the Knight has moved on, the first shops and treasures, and, as the story advances,
// the background hub behind the starting room, the monster door, the specialized shop and the
// armory. Much of the graph follows the player's progress across runs (the Knight's progress,
// story counters, permanent and unlocked items), all asked of the level's GenContext.
#include "level/LevelStruct.h"

// "struct" is a keyword: the recipes' package is level::struct_.
namespace level::struct_ {

class PrisonStart : public LevelStruct {
public:
    // -- life cycle --
    PrisonStart(GenContext* user, rt::DynRecord* lInfos, libs::Rand* rng);
    static LevelStruct* create(GenContext* user, rt::DynRecord* lInfos, libs::Rand* rng);

    // -- build hooks --
    // The root: the tube when the Knight's progress gives one, else the start room.
    RoomNode* buildMainRooms() override;
    // The background hub behind the start room (tailor, training, skins, boss-rush wing).
    void buildPrisonHUBZDoor();
    void buildSecondaryRooms() override;
    void buildTriggeredDoors(rt::Array<RoomNode*>* combats) override;
    void addTeleports() override;
    void finalize() override;

    // -- lore and elite rooms --
    bool allowLoreRoomBefore(RoomNode* node) override;
    bool removeEliteRoomBefore(RoomNode* node) override;
    bool canGenerateThisLoreRoom(rt::DynRecord* row) override;
    void buildLoreRooms() override;
    void buildEssentialLoreRooms() override;

    bool ldTool = false;  // take the tube branch and the monster door whatever the Knight's progress
    bool friendLoreRoomGenerated = false;  // at most one friend lore room per level

private:
    rt::Int knight();
    // A node on a template, with its room type and group from the template's row.
    RoomNode* onTemplate(const rt::String& templateId, const rt::String& uid = rt::String());
    // A node of the hub: on its template, the pause timer forced, no loot.
    RoomNode* hubNode(const rt::String& templateId);
    bool isUnlockedAndFree(const rt::String& itemId);
    bool exists(const rt::String& uid) const;
};

}  // namespace level::struct_
