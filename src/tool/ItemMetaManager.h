#pragma once
// The profile's item progression, kept between runs: which blueprints the player has found
// (revealed), which items are unlocked (may appear and be used in runs), the cells invested
// towards unlocking each, the permanent items owned (meta group 9, such as keys), and the cells
// invested in the three forge bars, whose fill ratios item generation rolls against when it
// decides how many quality upgrades a new item gets.
//
// States of an item id X: unrevealed (no record); revealed (a locked record); unlocked (an
// unlocked record, or a free item: row `cellCost` 0 or less and no tag "NeedManualUnlock");
// permanent (X in `permanentItems`). An off-hand item ("DualWeaponOffhand") is unlocked exactly
// when its base item (row props.item) is.
#include <optional>

#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "tool/ItemProgress.h"

class MetaProgress;
class User;

namespace tool {

class ItemMetaManager : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // -- life cycle --
    ItemMetaManager() = default;  // blank, as loading makes it
    explicit ItemMetaManager(User* user) : _user(user) {}

    // -- set-up after loading --
    // Drops records whose row is gone and keeps a locked record's cells below its cost.
    void onReload();
    // Takes over a profile of the older form: its progress records and owned meta item ids.
    void importOldUser(rt::Array<MetaProgress*>* meta, rt::Array<rt::String>* metaItems);
    // Reveals (and unlocks the auto-unlocked) items that every profile starts with.
    void revealAllBaseItems();
    // Lists each record object once.
    void cleanDuplicatedItemProgress();

    // -- records --
    bool revealItem(const rt::String& id, bool isNew);
    // Fails with "Item <id> was not revealed first" for an id without record.
    ItemProgress* getItemProgress(const rt::String& id);
    bool unlockItem(const rt::String& id);
    void relockItem(const rt::String& id);
    void unrevealItem(const rt::String& id);

    // -- tests --
    bool hasRevealedItem(const rt::String& id);
    bool hasRevealedItemOrInCollector(const rt::String& id);
    bool hasUnlockedItem(const rt::String& id);
    bool hasItemToUnlock();
    bool canInvestOnItem(const rt::String& id);

    // -- investment: one cell per call; the caller takes the cell from the player --
    // True when this cell unlocks the item (or it was unlocked already).
    bool investOnItemProgress(const rt::String& id);

    // -- lists (item ids in record order) and counts --
    rt::Array<rt::String>* getAllUnlockedWeapons();
    rt::Array<rt::String>* getAllUnlockedSkills();
    rt::Array<rt::String>* getAllUnlockedPerks();
    rt::Array<rt::String>* getAllMetaUnlocked();
    rt::Array<rt::String>* getAllMetaKeys();
    rt::Array<rt::String>* listSkinAvailable();
    rt::Int countUnlockedItems();

    // -- permanent items --
    bool hasPermanentItem(const rt::String& id);
    // Fails with "Not a permanent item!" for an item outside the meta group 9.
    bool addPermanentItem(const rt::String& id);

    // -- upgrade levels, read from unlocked items --
    rt::Int getDeathMoneyRetrieval(std::optional<rt::Int> level = std::nullopt);
    rt::Int getMetaMoneyCount();
    rt::Int getHealingsCount();
    rt::Int getRecycleCount();
    bool canRecycle();
    rt::Int getForgeMaxRefineCount();
    rt::Int getForgeRefineProgress();
    bool canUseSkinRoom();

    // -- forge bars, numbered 1 to 3 --
    static rt::Int f_getMaxUpgradeLevel() { return 3; }
    static rt::Float f_getMaxDeziz(rt::Int k);
    rt::Int f_getMaxDezizOnCurrentBC(rt::Int k);
    rt::Float f_getInvestedDeziz(rt::Int k);
    rt::Float f_getRawInvestedRatio(rt::Int k);
    rt::Float f_getUnlockedLootRatio(rt::Int k);
    rt::Float f_getIngameLootRatio(rt::Int k);
    rt::Float f_getMaxLootRatio(rt::Int k);
    bool f_isBarComplete(rt::Int k);
    bool f_canInvestOn(rt::Int k);
    bool f_investOn(rt::Int k);
    static rt::Int f_getMinBCRequiredCurrent(rt::Int k, rt::Float ratio);

    template <class V>
    void visitFields(V& v);

    // The profile that owns this object; its difficulty caps the forge bars. An older profile
    // that saved none gives itself back on loading, before onReload runs.
    User* _user = nullptr;
    rt::Array<ItemProgress*>* itemProgress = new rt::Array<ItemProgress*>();
    rt::Array<rt::String>* permanentItems = new rt::Array<rt::String>();  // meta group 9 only
    rt::Map<rt::Int, rt::Int>* forgeInvestedDeziz = new rt::Map<rt::Int, rt::Int>();  // bar -> cells

private:
    ItemProgress* recordOf(const rt::String& id);
    // Ids of unlocked records whose item group (from a built item) passes the test.
    template <class F>
    rt::Array<rt::String>* unlockedWithGroup(F test);
};

}  // namespace tool
