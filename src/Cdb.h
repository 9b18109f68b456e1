#pragma once
// Lookups over the game database that have no index of their own: interface tuning of the
// "gui" sheet, weapon and skin rows by item, blueprint rarities, lore rooms by room, item tags,
// the difficulty tables of monster tiers, the items that exist in the game and the fingerprint
// of the database file.
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/String.h"

namespace tool {
class InventItem;
}

class Cdb {
public:
    // When true, tier scaling takes single data values without their random jitter.
    static bool NO_RANDOM;
    static const rt::String BOSS_RUNE;  // "BossRune"
    static const rt::String META_KEY;   // "MetaKey"

    // -- interface tuning --
    static rt::Int getGUIColor(const rt::String& key);
    static rt::Float getGUIFloat(const rt::String& key);

    // -- searches --
    static rt::DynRecord* getWeapon(const rt::String& itemId);
    static rt::DynRecord* getSkinInfo(const rt::String& itemId);
    static rt::String getBlueprintRarity(const rt::String& itemId);
    static rt::DynRecord* getLoreRoomData(const rt::String& roomId);
    static bool itemHasTag(const rt::DynRecord* itemRow, const rt::String& tagId);

    // -- monster tiers: difficulty is a position in Data::difficulty->all --
    // A level without its own entry takes the one of "PrisonStart" (attack tier even for life).
    static rt::Int getMobTier(const rt::String& levelId, rt::Int difficulty, bool life = false);
    static rt::Int getExtraMobTierValue(const rt::String& levelId, rt::Int difficulty, bool life = false);

    // -- others --
    // One new item per droppable equipment or perk row (only those with a cell cost when
    // costedOnly) and per meta item with a cell cost, in sheet order.
    static rt::Array<tool::InventItem*>* getAllItemsInGame(bool costedOnly);
    // The SHA-256 of the database file as 64 lower-case hex digits.
    static rt::String getCdbHashAtRuntime();
};
