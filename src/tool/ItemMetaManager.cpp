#include "tool/ItemMetaManager.h"

#include <cmath>

#include "Const.h"
#include "Data.h"
#include "MetaProgress.h"
#include "User.h"
#include "binser/SavedClass.h"
#include "cdb/Row.h"
#include "rt/Error.h"
#include "tool/InventItem.h"

namespace tool {

namespace {

cdb::IndexId* itemSheet() {
    if (!Data::item) rt::throwNull(u"The game database is not loaded");
    return Data::item;
}

// The row of an id; null for a null id or an id without row.
rt::DynRecord* rowOf(const rt::String& id) { return id.isNull() ? nullptr : itemSheet()->byId->get(id); }

rt::DynRecord* needRow(const rt::String& id) {
    rt::DynRecord* row = rowOf(id);
    if (!row) throw rt::Error(u"No item row for " + id);
    return row;
}

rt::Dyn propOf(const rt::DynRecord* row, const rt::String& name) {
    rt::DynRecord* props = cdb::Row::getRecord(row, u"props");
    return props ? props->get(name) : rt::Dyn();
}

bool rowHasTag(const rt::DynRecord* row, const rt::String& tag) {
    rt::DynArray* tags = cdb::Row::getList(row, u"tags");
    if (!tags) return false;
    for (const rt::Dyn& t : *tags)
        if (cdb::Row::getString(t.asRecord(), u"tag") == tag) return true;
    return false;
}

// A free item is unlocked without any record.
bool isFree(const rt::DynRecord* row) {
    return cdb::Row::getInt(row, u"cellCost") <= 0 && !rowHasTag(row, u"NeedManualUnlock");
}

rt::Float clampRatio(rt::Float r) {
    if (r < 0) return 0;
    if (r > 1) return 1;
    return r;
}

}  // namespace

// -- set-up after loading --

void ItemMetaManager::onReload() {
    if (!forgeInvestedDeziz) forgeInvestedDeziz = new rt::Map<rt::Int, rt::Int>();
    if (!itemProgress) itemProgress = new rt::Array<ItemProgress*>();
    if (!permanentItems) permanentItems = new rt::Array<rt::String>();
    for (ItemProgress* r : *itemProgress->copy()) {
        rt::DynRecord* row = rowOf(r->itemId);
        if (!row) {
            itemProgress->remove(r);
            continue;
        }
        rt::Int cost = r->unlocked ? -1 : cdb::Row::getInt(row, u"cellCost");
        if (r->investedDeziz > cost) r->investedDeziz = cost - 1;
    }
}

void ItemMetaManager::importOldUser(rt::Array<MetaProgress*>* meta, rt::Array<rt::String>* metaItems) {
    if (meta)
        for (MetaProgress* old : *meta) {
            revealItem(old->itemId, false);
            ItemProgress* r = recordOf(old->itemId);
            r->investedDeziz = old->investedDeziz;
            r->isNew = old->isNew;
            r->unlocked = old->unlocked;
        }
    if (metaItems)
        for (const rt::String& id : *metaItems) {
            rt::DynRecord* row = rowOf(id);
            if (row && cdb::Row::getInt(row, u"group") == 9) addPermanentItem(id);
        }
    MetaProgress::ForgeCounts counts = MetaProgress::countForgeLevels(meta);
    const rt::Int c[3] = {counts.atLeast1, counts.atLeast2, counts.exactly3};
    forgeInvestedDeziz = new rt::Map<rt::Int, rt::Int>();
    for (rt::Int k = 1; k <= 3; k++) {
        rt::Float share = clampRatio(c[k - 1] / 80.0);
        forgeInvestedDeziz->set(k, static_cast<rt::Int>(std::trunc(share * f_getMaxDeziz(k))));
    }
}

void ItemMetaManager::revealAllBaseItems() {
    rt::Array<rt::DynRecord*>* rows = itemSheet()->byIndex;
    if (!rows) return;
    for (rt::DynRecord* row : *rows->copy()) {
        rt::String id = cdb::Row::getString(row, u"id");
        // Built as every item is, so a row the game cannot turn into an item stops the walk.
        InventItem::fromItem(id);
        rt::Int group = cdb::Row::getInt(row, u"group");
        if (!((group >= 0 && group <= 6) || group == 9 || group == 12 || group == 13)) continue;
        if (rowHasTag(row, u"NotRealItem") || hasRevealedItem(id)) continue;
        bool autoUnlock = (cdb::Row::getBool(row, u"droppable") || group == 12 || group == 13) &&
                          rowHasTag(row, u"AutoUnlocked") && !rowHasTag(row, u"NeedManualUnlock");
        if (autoUnlock) {
            revealItem(id, false);
            recordOf(id)->unlocked = true;
            continue;
        }
        rt::Dyn atStart = propOf(row, u"revealedAtStart");
        if (cdb::Row::getInt(row, u"cellCost") >= 1 && !atStart.isNull() && atStart.asBool()) revealItem(id, true);
    }
}

void ItemMetaManager::cleanDuplicatedItemProgress() {
    auto* once = new rt::Array<ItemProgress*>();
    for (ItemProgress* r : *itemProgress)
        if (!once->contains(r)) once->push(r);
    if (once->length() != itemProgress->length()) itemProgress = once;
}

// -- records --

ItemProgress* ItemMetaManager::recordOf(const rt::String& id) {
    for (ItemProgress* r : *itemProgress)
        if (r->itemId == id) return r;
    return nullptr;
}

bool ItemMetaManager::revealItem(const rt::String& id, bool isNew) {
    if (hasRevealedItemOrInCollector(id)) return false;
    auto* r = new ItemProgress(id);
    r->isNew = isNew;
    itemProgress->push(r);
    return true;
}

ItemProgress* ItemMetaManager::getItemProgress(const rt::String& id) {
    ItemProgress* r = recordOf(id);
    if (!r) throw rt::Error(u"Item " + id + u" was not revealed first");
    return r;
}

bool ItemMetaManager::unlockItem(const rt::String& id) {
    if (hasUnlockedItem(id)) return false;
    if (hasRevealedItem(id)) {
        recordOf(id)->unlocked = true;
    } else {
        auto* r = new ItemProgress(id);
        r->unlocked = true;
        itemProgress->push(r);
    }
    return true;
}

void ItemMetaManager::relockItem(const rt::String& id) {
    if (hasUnlockedItem(id) && hasRevealedItem(id)) recordOf(id)->unlocked = false;
}

void ItemMetaManager::unrevealItem(const rt::String& id) {
    relockItem(id);
    if (ItemProgress* r = recordOf(id)) itemProgress->remove(r);
}

// -- tests --

bool ItemMetaManager::hasRevealedItem(const rt::String& id) { return rowOf(id) && recordOf(id); }

bool ItemMetaManager::hasRevealedItemOrInCollector(const rt::String& id) { return recordOf(id) != nullptr; }

bool ItemMetaManager::hasUnlockedItem(const rt::String& id) {
    rt::DynRecord* row = rowOf(id);
    if (!row) return false;
    if (isFree(row)) return true;
    if (rowHasTag(row, u"DualWeaponOffhand")) return hasUnlockedItem(propOf(row, u"item").asString());
    ItemProgress* r = recordOf(id);
    return r && r->unlocked;
}

bool ItemMetaManager::hasItemToUnlock() {
    for (ItemProgress* r : *itemProgress)
        if (!r->unlocked && canInvestOnItem(r->itemId)) return true;
    return false;
}

bool ItemMetaManager::canInvestOnItem(const rt::String& id) {
    if (id != rt::String(u"Flask1") && !hasUnlockedItem(u"Flask1")) return false;
    rt::DynRecord* row = needRow(id);
    rt::Dyn reqUnlocks = propOf(row, u"reqUnlocks");
    if (!reqUnlocks.isNull() && countUnlockedItems() < reqUnlocks.asInt()) return false;
    rt::String reqItem = propOf(row, u"reqItem").asString();
    if (reqItem.isNull()) return true;
    return hasUnlockedItem(reqItem);
}

// -- investment --

bool ItemMetaManager::investOnItemProgress(const rt::String& id) {
    ItemProgress* r = getItemProgress(id);
    r->investedDeziz++;
    rt::Int cost = r->unlocked ? -1 : cdb::Row::getInt(needRow(id), u"cellCost");
    if (r->investedDeziz < cost) return false;
    r->investedDeziz = 0;
    r->unlocked = true;
    return true;
}

// -- lists and counts --

template <class F>
rt::Array<rt::String>* ItemMetaManager::unlockedWithGroup(F test) {
    auto* out = new rt::Array<rt::String>();
    for (ItemProgress* r : *itemProgress->copy()) {
        if (!hasUnlockedItem(r->itemId)) continue;
        std::optional<rt::Int> group = InventItem::fromItem(r->itemId)->getGroup();
        if (group && test(*group)) out->push(r->itemId);
    }
    return out;
}

rt::Array<rt::String>* ItemMetaManager::getAllUnlockedWeapons() {
    return unlockedWithGroup([](rt::Int g) { return g >= 4 && g <= 6; });
}

rt::Array<rt::String>* ItemMetaManager::getAllUnlockedSkills() {
    return unlockedWithGroup([](rt::Int g) { return g >= 0 && g <= 3; });
}

rt::Array<rt::String>* ItemMetaManager::getAllUnlockedPerks() {
    return unlockedWithGroup([](rt::Int g) { return g == 12; });
}

rt::Array<rt::String>* ItemMetaManager::getAllMetaUnlocked() {
    auto* out = new rt::Array<rt::String>();
    for (ItemProgress* r : *itemProgress)
        if (hasUnlockedItem(r->itemId) && cdb::Row::getInt(needRow(r->itemId), u"group") == 9) out->push(r->itemId);
    return out;
}

rt::Array<rt::String>* ItemMetaManager::getAllMetaKeys() {
    auto* out = new rt::Array<rt::String>();
    for (const rt::String& id : *permanentItems)
        if (rowHasTag(needRow(id), u"MetaKey")) out->push(id);
    return out;
}

rt::Array<rt::String>* ItemMetaManager::listSkinAvailable() {
    auto* out = new rt::Array<rt::String>();
    for (ItemProgress* r : *itemProgress) {
        if (!hasUnlockedItem(r->itemId)) continue;
        rt::DynRecord* row = needRow(r->itemId);
        if (cdb::Row::getInt(row, u"group") == 13 && !rowHasTag(row, u"NotRealItem")) out->push(r->itemId);
    }
    return out;
}

rt::Int ItemMetaManager::countUnlockedItems() {
    rt::Int n = 0;
    for (ItemProgress* r : *itemProgress)
        if (r->unlocked && cdb::Row::getInt(needRow(r->itemId), u"cellCost") > 0) n++;
    return n;
}

// -- permanent items --

bool ItemMetaManager::hasPermanentItem(const rt::String& id) { return permanentItems->contains(id); }

bool ItemMetaManager::addPermanentItem(const rt::String& id) {
    if (hasPermanentItem(id)) return false;
    if (cdb::Row::getInt(needRow(id), u"group") != 9) throw rt::Error(u"Not a permanent item!");
    permanentItems->push(id);
    return true;
}

// -- upgrade levels --

rt::Int ItemMetaManager::getMetaMoneyCount() {
    rt::Int n = 0;
    for (const rt::String& id : {rt::String(u"Money1"), rt::String(u"Money2"), rt::String(u"Money3"),
                                 rt::String(u"Money4"), rt::String(u"Money5")})
        if (hasUnlockedItem(id)) n++;
    return n;
}

rt::Int ItemMetaManager::getDeathMoneyRetrieval(std::optional<rt::Int> level) {
    rt::Int n = level && *level >= 0 ? *level : getMetaMoneyCount();
    if (n < 1 || n > 5) return 0;
    rt::Dyn power = propOf(needRow(u"Money" + rt::String::ofInt(n)), u"power");
    if (power.isNull()) return 0;
    return power.kind() == rt::Dyn::Kind::Int ? power.asInt() : static_cast<rt::Int>(std::trunc(power.asFloat()));
}

rt::Int ItemMetaManager::getHealingsCount() {
    if (hasUnlockedItem(u"Flask4")) return 4;
    if (hasUnlockedItem(u"Flask3")) return 3;
    if (hasUnlockedItem(u"Flask2")) return 2;
    if (hasUnlockedItem(u"Flask1")) return 1;
    return 0;
}

rt::Int ItemMetaManager::getRecycleCount() {
    return (hasUnlockedItem(u"Recycling1") ? 1 : 0) + (hasUnlockedItem(u"Recycling2") ? 1 : 0);
}

bool ItemMetaManager::canRecycle() { return getRecycleCount() > 0; }

rt::Int ItemMetaManager::getForgeMaxRefineCount() { return hasUnlockedItem(u"ForgeRefine1") ? 2 : 1; }

rt::Int ItemMetaManager::getForgeRefineProgress() { return hasUnlockedItem(u"ForgeRefine1") ? 1 : 0; }

bool ItemMetaManager::canUseSkinRoom() { return listSkinAvailable()->length() > 3; }

// -- forge bars --

rt::Float ItemMetaManager::f_getMaxDeziz(rt::Int k) {
    rt::Array<rt::Float>* costs = Const::getArray0(u"ForgeCellCosts");
    if (!costs || costs->length() == 0 || k < 1) return 0;
    if (k > costs->length()) return costs->last();
    return (*costs)[k - 1];
}

rt::Int ItemMetaManager::f_getMaxDezizOnCurrentBC(rt::Int k) {
    return static_cast<rt::Int>(std::trunc(f_getMaxDeziz(k) * f_getMaxLootRatio(k)));
}

rt::Float ItemMetaManager::f_getInvestedDeziz(rt::Int k) {
    rt::Int v = forgeInvestedDeziz->exists(k) ? forgeInvestedDeziz->get(k) : 0;
    if (v < 0) return 0;
    return std::min<rt::Float>(v, f_getMaxDeziz(k));
}

rt::Float ItemMetaManager::f_getRawInvestedRatio(rt::Int k) { return clampRatio(f_getInvestedDeziz(k) / f_getMaxDeziz(k)); }

rt::Float ItemMetaManager::f_getUnlockedLootRatio(rt::Int k) {
    // Lowered to a multiple of 0.05; the tolerance keeps a ratio that lies exactly on a step
    // (0.15, 0.35...) on it, where the division lands a hair below the whole number.
    return std::trunc(f_getRawInvestedRatio(k) / 0.05 + 1e-9) * 0.05;
}

rt::Float ItemMetaManager::f_getIngameLootRatio(rt::Int k) { return f_getUnlockedLootRatio(k); }

rt::Float ItemMetaManager::f_getMaxLootRatio(rt::Int k) { return _user ? _user->br_getForgeCappedRatio(k) : 0; }

bool ItemMetaManager::f_isBarComplete(rt::Int k) { return f_getRawInvestedRatio(k) >= 1; }

bool ItemMetaManager::f_canInvestOn(rt::Int k) {
    if (k < 1 || k > 3) return false;
    if (k >= 2 && !f_isBarComplete(k - 1)) return false;
    if (f_isBarComplete(k)) return false;
    return f_getRawInvestedRatio(k) < f_getMaxLootRatio(k);
}

bool ItemMetaManager::f_investOn(rt::Int k) {
    if (!f_canInvestOn(k)) return false;
    forgeInvestedDeziz->set(k, (forgeInvestedDeziz->exists(k) ? forgeInvestedDeziz->get(k) : 0) + 1);
    return true;
}

rt::Int ItemMetaManager::f_getMinBCRequiredCurrent(rt::Int k, rt::Float ratio) {
    if (!Data::difficulty) rt::throwNull(u"The game database is not loaded");
    rt::DynArray* rows = Data::difficulty->all;
    if (!rows) return 0;
    for (const rt::Dyn& r : *rows) {
        rt::DynArray* caps = cdb::Row::getList(r.asRecord(), u"forgeCaps");
        if (!caps || k - 1 < 0 || k - 1 >= caps->length()) continue;
        if ((*caps)[k - 1].asFloat() > ratio) return cdb::Row::getInt(r.asRecord(), u"difficultyLevel");
    }
    return 0;
}

template <class V>
void ItemMetaManager::visitFields(V& v) {
    v(u"_user", _user);
    v(u"itemProgress", itemProgress);
    v(u"permanentItems", permanentItems);
    v(u"forgeInvestedDeziz", forgeInvestedDeziz);
}

}  // namespace tool

VV_CLASS(tool::ItemMetaManager);
