#pragma once
// The items the hero holds during one run, in the order they were added, with the slots of the
// equipped weapons and active skills kept in each item's `posID`. Two exist in a run: the run
// data's copy and the hero's live one (a clone of it); both are saved.
//
// Slots: weapon slots 0 .. nbWeapons - 1 for items of the weapon groups, active slots
// 0 .. nbActives - 1 for items of the active groups (a separate numbering), and the backpack at
// position 2 (the backpack queries look at position nbWeapons, which is 2 for the first hero).
// The weapon on slot p is the first weapon-group item with posID p; likewise for actives.
#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace tool {

class InventItem;

class Inventory : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // -- construction, copy --
    Inventory() = default;
    // A deep copy: items cloned with their permanent ids and slots, paired items paired to each
    // other's copies; the slot counts are not copied.
    Inventory* clone();
    // After loading: gives a fresh permanent id to the later of two items sharing one (when a
    // game runs), drops items whose row is gone or tagged "Deprecated", reloads the rest.
    void onReload();

    // -- adding, removing, slots --
    // Appends and equips. Fails with "Already have a talisman!" for a second talisman; an item
    // that equip refuses stays in the list with posID -1.
    InventItem* add(InventItem* item);
    InventItem* putInBackpack(InventItem* item);
    bool equip(InventItem* item);
    bool remove(InventItem* item);
    // Puts `item` in the very slot of `old`. Both must be of the same family.
    InventItem* replace(InventItem* old, InventItem* item);
    void removeAll(const rt::String& id);
    bool removeOne(const rt::String& id);
    void removeAllEquipments();
    void removeAllPerks();
    void removeAllAspects();
    void swapItems(bool weapons);
    void swapWeapons() { swapItems(true); }
    void swapSkills() { swapItems(false); }
    // autoAssist: the assisted mode's automatic play or pending automatic-hit confirmation is on.
    bool canWeaponsSwap(bool autoAssist);
    // Whether the player must choose what to give up before this item can be picked up.
    bool needPlayerDecision(InventItem* item);

    // -- queries by slot --
    InventItem* getEquippedWeaponOn(rt::Int pos);
    InventItem* getActiveOn(rt::Int pos);
    InventItem* getBackpackWeapon();
    bool hasWeaponInBackpack();
    // Whether the hero has a backpack: the profile unlocked "BackpackUnlock" and the hero's
    // weapon manager has a backpack slot.
    static bool hasBackpackSlot();
    static bool canPutInBackpack(InventItem* item);
    bool hasEmptyWeaponSlot();
    bool hasNoWeaponEquipped();
    bool hasDualWeapon();
    bool hasEmptyActiveSlot();
    bool isEquiped(InventItem* item);

    // -- queries by id, group, tag, affix --
    bool hasItem(const rt::String& id) const;
    rt::Int countItemKind(const rt::String& id) const;
    InventItem* getByPermanentId(rt::Int id);
    bool hasItemKindOrTransformed(const rt::String& id, bool skipLegendary = false);
    InventItem* findItemKindOrTransformed(const rt::String& id, bool skipLegendary = false);
    bool hasTalisman();
    InventItem* getTalisman();
    bool hasPerk();
    rt::Array<InventItem*>* getAllPerks();
    bool hasAspect();
    rt::Int countItemGroup(rt::Int group);
    rt::Array<InventItem*>* getItemGroup(rt::Int group);
    bool hasEquipedTag(const rt::String& tag);
    bool hasEquipedAffix(const rt::String& affix);

    // -- stat scrolls and defence: scroll items, plus (with affixes) the scroll affixes of
    //    equipped items and the talisman, plus "ColorlessUp" affixes for the main stat --
    rt::Int countBrutalityUp(bool includeAffixes = true);
    rt::Int countTacticUp(bool includeAffixes = true);
    rt::Int countSurvivalUp(bool includeAffixes = true);
    // "Brutality", "Tactic" or "Survival"; Brutality wins every tie, Tactic one with Survival.
    rt::String getMainTier(bool includeAffixes);
    rt::Float getDamageReduction();

    template <class V>
    void visitFields(V& v);

    rt::Array<InventItem*>* items = new rt::Array<InventItem*>();  // never null
    rt::Int nbWeapons = 99999;  // never saved: set by the hero's weapon manager
    rt::Int nbActives = 99999;  // never saved: set by the hero's active-skill manager

private:
    rt::Int countScrolls(const rt::String& scroll, const rt::String& stat, bool includeAffixes);
    // The equipped weapons and actives and the talisman: what counts as worn.
    rt::Array<InventItem*>* worn();
    // What the full weapon or active slots hold, for the log.
    rt::String slotsText(bool weapons);
};

}  // namespace tool
