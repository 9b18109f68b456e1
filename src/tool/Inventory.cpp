#include "tool/Inventory.h"

#include "Data.h"
#include "binser/SavedClass.h"
#include "cdb/Row.h"
#include "pr/Game.h"
#include "rt/Error.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/ItemMetaManager.h"
#include "tool/LogUtils.h"

namespace tool {

namespace {

using K = InventItemKind::Kind;

rt::Int groupOf(InventItem* item) {
    std::optional<rt::Int> g = item->getGroup();
    if (!g) throw rt::Error(u"No item row for " + item->toString());
    return *g;
}

bool isWeaponGroup(InventItem* item) {
    rt::Int g = groupOf(item);
    return g >= 4 && g <= 6;
}

bool isActiveGroup(InventItem* item) {
    rt::Int g = groupOf(item);
    return g >= 0 && g <= 3;
}

bool isDual(InventItem* item) { return item->hasTag(u"DualWeaponBase") || item->hasTag(u"DualWeaponOffhand"); }

rt::String textOf(InventItem* item) { return item ? item->toString() : rt::String(u"null"); }

// Whether an item counts as the item `name`: it is that item, or its row names it as its other
// form (props.item).
bool matches(InventItem* item, const rt::String& name) {
    if (item->getItemKind() == name) return true;
    rt::DynRecord* row = item->get_itemData();
    if (!row) return false;
    rt::DynRecord* props = cdb::Row::getRecord(row, u"props");
    return props && !name.isNull() && cdb::Row::getString(props, u"item") == name;
}

rt::Int countAffix(InventItem* item, const rt::String& affix) {
    rt::Int n = 0;
    for (const rt::String& a : *item->affixes)
        if (a == affix) n++;
    return n;
}

}  // namespace

// -- construction, copy --

Inventory* Inventory::clone() {
    auto* copy = new Inventory();
    auto* notes = new rt::Array<rt::Int>();
    for (InventItem* item : *items) {
        if (item->pairedItem) notes->push(item->permanentId);
        copy->items->push(item->clone(true));
    }
    while (notes->length() > 0) {
        rt::Int p = (*notes)[0];
        InventItem* source = getByPermanentId(p);
        rt::Int q = source->pairedItem->permanentId;
        InventItem* a = copy->getByPermanentId(p);
        InventItem* b = copy->getByPermanentId(q);
        if (!a || !b) rt::throwNull(u"Paired item missing from the inventory");
        a->pairedItem = b;
        b->pairedItem = a;
        notes->removeAt(0);
        notes->remove(q);
    }
    return copy;
}

void Inventory::onReload() {
    if (!items) items = new rt::Array<InventItem*>();
    if (pr::Game::ME) {
        GameData* data = pr::Game::ME->data;
        if (!data) rt::throwNull(u"The game has no run data");
        for (rt::Int i = 0; i < items->length(); i++)
            for (rt::Int j = i + 1; j < items->length(); j++)
                if ((*items)[i]->permanentId == (*items)[j]->permanentId) (*items)[j]->permanentId = data->itemPermaId++;
    }
    if (!Data::item) rt::throwNull(u"The game database is not loaded");
    for (InventItem* item : *items->copy()) {
        rt::String id = item->getItemKind();
        rt::DynRecord* row = id.isNull() ? nullptr : Data::item->byId->get(id);
        bool deprecated = false;
        if (rt::DynArray* tags = row ? cdb::Row::getList(row, u"tags") : nullptr)
            for (const rt::Dyn& t : *tags) deprecated = deprecated || cdb::Row::getString(t.asRecord(), u"tag") == rt::String(u"Deprecated");
        if (!row || deprecated) remove(item);
    }
    for (InventItem* item : *items) item->onReload();
}

// -- adding, removing, slots --

InventItem* Inventory::add(InventItem* item) {
    if (groupOf(item) == 7 && hasTalisman()) throw rt::Error(u"Already have a talisman!");
    item->posID = -1;
    items->push(item);
    equip(item);
    return item;
}

InventItem* Inventory::putInBackpack(InventItem* item) {
    if (!isWeaponGroup(item)) throw rt::Error(u"Items in backpack must be weapons.");
    if (getEquippedWeaponOn(nbWeapons))
        throw rt::Error(u"You can't stock Weapon : " + item->getItemKind() + u" in full backpack.");
    item->posID = 2;
    items->push(item);
    return item;
}

rt::String Inventory::slotsText(bool weapons) {
    rt::Int count = weapons ? nbWeapons : nbActives;
    rt::String text = weapons ? rt::String(u"Weapons full: {") : rt::String(u"Actives full: {");
    text = text + textOf(weapons ? getEquippedWeaponOn(0) : getActiveOn(0));
    for (rt::Int p = 1; p < count; p++) text = text + u" - " + textOf(weapons ? getEquippedWeaponOn(p) : getActiveOn(p));
    return text + u"}";
}

bool Inventory::equip(InventItem* item) {
    switch (item->kind->kind) {
        case K::Weapon: {
            if (!isWeaponGroup(item)) return true;
            for (rt::Int p = 0; p < std::max<rt::Int>(nbWeapons, 0); p++)
                if (!getEquippedWeaponOn(p)) {
                    item->posID = p;
                    return true;
                }
            LogUtils::log(slotsText(true), Severity::FATAL);
            throw rt::Error(u"You can't stock Weapon : " + item->getItemKind() + u" - Use ReplaceItem UI");
        }
        case K::Active: {
            for (rt::Int p = 0; p < std::max<rt::Int>(nbActives, 0); p++)
                if (!getActiveOn(p)) {
                    item->posID = p;
                    return true;
                }
            LogUtils::log(slotsText(false), Severity::FATAL);
            throw rt::Error(u"You can't stock Actives : " + item->getItemKind() + u" - Use ReplaceItem UI");
        }
        case K::Talisman: case K::BagItem: case K::Meta: case K::Perk: case K::Aspect: case K::BossRushStatueUnlock:
            return true;
        case K::__D_Passive:
            throw rt::Error(u"Deprecated!");
        case K::Consumable: case K::PreciousLoot: case K::Skin:
            throw rt::Error(item->kind->toString() + u" should never go to inventory!");
    }
    return true;
}

bool Inventory::remove(InventItem* item) {
    item->posID = -1;
    return items->remove(item);
}

InventItem* Inventory::replace(InventItem* old, InventItem* item) {
    if (isActiveGroup(old) != isActiveGroup(item) || isWeaponGroup(old) != isWeaponGroup(item))
        throw rt::Error(u"Cannot replace " + old->toString() + u" by " + item->toString());
    rt::Int pos = old->posID;
    remove(old);
    if (pos == 2) return putInBackpack(item);
    add(item);
    item->posID = pos;
    return item;
}

void Inventory::removeAll(const rt::String& id) {
    for (InventItem* item : *items->copy())
        if (item->getItemKind() == id) remove(item);
}

bool Inventory::removeOne(const rt::String& id) {
    for (InventItem* item : *items)
        if (item->getItemKind() == id) return remove(item);
    return false;
}

void Inventory::removeAllEquipments() {
    if (InventItem* talisman = getTalisman()) remove(talisman);
    for (rt::Int p = 0; p < nbWeapons; p++)
        if (InventItem* w = getEquippedWeaponOn(p)) remove(w);
    for (rt::Int p = 0; p < nbActives; p++)
        if (InventItem* a = getActiveOn(p)) remove(a);
    removeAll(u"SurvivalUp");
    removeAll(u"BrutalityUp");
    removeAll(u"TacticUp");
    removeAllPerks();
}

void Inventory::removeAllPerks() {
    for (InventItem* item : *items->copy())
        if (item->getGroup() == 12) items->remove(item);
}

void Inventory::removeAllAspects() {
    for (InventItem* item : *items->copy())
        if (item->getGroup() == 14) items->remove(item);
}

void Inventory::swapItems(bool weapons) {
    InventItem* a = weapons ? getEquippedWeaponOn(0) : getActiveOn(0);
    InventItem* b = weapons ? getEquippedWeaponOn(1) : getActiveOn(1);
    if (a) a->posID = 1;
    if (b) b->posID = 0;
}

bool Inventory::canWeaponsSwap(bool autoAssist) {
    if (!autoAssist) return true;
    InventItem* a = getEquippedWeaponOn(0);
    InventItem* b = getEquippedWeaponOn(1);
    return a && b && a->isGroup(4) && b->isGroup(4);
}

bool Inventory::needPlayerDecision(InventItem* item) {
    rt::Int g = groupOf(item);
    auto dupRefused = [&]() {
        return !item->authorizeDoublons() && hasItemKindOrTransformed(item->getItemKind(), true);
    };
    if (g == 7) {
        InventItem* talisman = getTalisman();
        return talisman && talisman->getItemKind() != rt::String(u"DiziroziCloth");
    }
    if (g >= 0 && g <= 3) return !hasEmptyActiveSlot() || dupRefused();
    if (g >= 4 && g <= 6) {
        if (isDual(item) && !hasNoWeaponEquipped()) return true;
        return !hasEmptyWeaponSlot() || dupRefused();
    }
    return false;
}

// -- queries by slot --

InventItem* Inventory::getEquippedWeaponOn(rt::Int pos) {
    for (InventItem* item : *items)
        if (item->posID == pos && isWeaponGroup(item)) return item;
    return nullptr;
}

InventItem* Inventory::getActiveOn(rt::Int pos) {
    for (InventItem* item : *items)
        if (item->posID == pos && isActiveGroup(item)) return item;
    return nullptr;
}

InventItem* Inventory::getBackpackWeapon() { return getEquippedWeaponOn(nbWeapons); }

bool Inventory::hasWeaponInBackpack() { return getBackpackWeapon() != nullptr; }

bool Inventory::hasBackpackSlot() {
    if (!pr::Game::ME) rt::throwNull(u"No game to ask about the backpack");
    ItemGameView* view = InventItem::gameView;
    if (!view || !view->heroInventory()) return false;  // no hero
    ItemMetaManager* profile = view->profileItemMeta();
    if (!profile) rt::throwNull(u"The game has no profile");
    return profile->hasUnlockedItem(u"BackpackUnlock") && view->heroBackpackSlots() >= 1;
}

bool Inventory::canPutInBackpack(InventItem* item) {
    return hasBackpackSlot() && isWeaponGroup(item) && !isDual(item) && !item->hasAffix(u"CantPutInBackpack");
}

bool Inventory::hasEmptyWeaponSlot() {
    for (rt::Int p = 0; p < nbWeapons; p++)
        if (!getEquippedWeaponOn(p)) return true;
    return false;
}

bool Inventory::hasNoWeaponEquipped() {
    for (rt::Int p = 0; p < nbWeapons; p++)
        if (getEquippedWeaponOn(p)) return false;
    return true;
}

bool Inventory::hasDualWeapon() {
    for (rt::Int p = 0; p < nbWeapons; p++)
        if (InventItem* w = getEquippedWeaponOn(p); w && isDual(w)) return true;
    return false;
}

bool Inventory::hasEmptyActiveSlot() {
    for (rt::Int p = 0; p < nbActives; p++)
        if (!getActiveOn(p)) return true;
    return false;
}

bool Inventory::isEquiped(InventItem* item) {
    for (rt::Int p = 0; p < nbWeapons; p++)
        if (getEquippedWeaponOn(p) == item) return true;
    for (rt::Int p = 0; p < nbActives; p++)
        if (getActiveOn(p) == item) return true;
    return false;
}

// -- queries by id, group, tag, affix --

bool Inventory::hasItem(const rt::String& id) const {
    for (InventItem* item : *items)
        if (item->getItemKind() == id) return true;
    return false;
}

rt::Int Inventory::countItemKind(const rt::String& id) const {
    rt::Int n = 0;
    for (InventItem* item : *items)
        if (item->getItemKind() == id) n++;
    return n;
}

InventItem* Inventory::getByPermanentId(rt::Int id) {
    for (InventItem* item : *items)
        if (item->permanentId == id) return item;
    return nullptr;
}

bool Inventory::hasItemKindOrTransformed(const rt::String& id, bool skipLegendary) {
    return findItemKindOrTransformed(id, skipLegendary) != nullptr;
}

InventItem* Inventory::findItemKindOrTransformed(const rt::String& id, bool skipLegendary) {
    if (!Data::item) rt::throwNull(u"The game database is not loaded");
    rt::DynRecord* s = Data::item->resolve(id);
    rt::DynArray* tags = cdb::Row::getList(s, u"tags");
    if (tags)
        for (const rt::Dyn& t : *tags)
            if (cdb::Row::getString(t.asRecord(), u"tag") == rt::String(u"Unique")) skipLegendary = false;
    auto* candidates = new rt::Array<InventItem*>();
    for (InventItem* item : *items)
        if (!(skipLegendary && item->hasAffix(u"Legendary"))) candidates->push(item);
    auto first = [&](const rt::String& name) -> InventItem* {
        for (InventItem* item : *candidates)
            if (matches(item, name)) return item;
        return nullptr;
    };
    if (InventItem* found = first(id)) return found;
    rt::DynRecord* props = cdb::Row::getRecord(s, u"props");
    if (!props) return nullptr;
    rt::String linked = cdb::Row::getString(props, u"linkedItem");
    if (!linked.isNull())
        if (InventItem* found = first(linked)) return found;
    if (rt::DynArray* list = cdb::Row::getList(props, u"linkedItems"))
        for (const rt::Dyn& e : *list)
            if (InventItem* found = first(cdb::Row::getString(e.asRecord(), u"item"))) return found;
    return nullptr;
}

bool Inventory::hasTalisman() { return getTalisman() != nullptr; }

InventItem* Inventory::getTalisman() {
    for (InventItem* item : *items)
        if (item->getGroup() == 7) return item;
    return nullptr;
}

bool Inventory::hasPerk() { return countItemGroup(12) > 0; }

rt::Array<InventItem*>* Inventory::getAllPerks() { return getItemGroup(12); }

bool Inventory::hasAspect() { return countItemGroup(14) > 0; }

rt::Int Inventory::countItemGroup(rt::Int group) { return getItemGroup(group)->length(); }

rt::Array<InventItem*>* Inventory::getItemGroup(rt::Int group) {
    auto* out = new rt::Array<InventItem*>();
    for (InventItem* item : *items)
        if (!item->getItemKind().isNull() && item->getGroup() == group) out->push(item);
    return out;
}

rt::Array<InventItem*>* Inventory::worn() {
    auto* out = new rt::Array<InventItem*>();
    for (rt::Int p = 0; p < nbWeapons; p++)
        if (InventItem* w = getEquippedWeaponOn(p)) out->push(w);
    for (rt::Int p = 0; p < nbActives; p++)
        if (InventItem* a = getActiveOn(p)) out->push(a);
    if (InventItem* t = getTalisman()) out->push(t);
    return out;
}

bool Inventory::hasEquipedTag(const rt::String& tag) {
    for (InventItem* item : *worn())
        if (item->hasTag(tag)) return true;
    return false;
}

bool Inventory::hasEquipedAffix(const rt::String& affix) {
    for (InventItem* item : *worn())
        if (item->hasAffix(affix)) return true;
    return false;
}

// -- stat scrolls and defence --

rt::Int Inventory::countScrolls(const rt::String& scroll, const rt::String& stat, bool includeAffixes) {
    rt::Int n = countItemKind(scroll);
    if (!includeAffixes) return n;
    rt::Array<InventItem*>* wornItems = worn();
    for (InventItem* item : *wornItems) n += countAffix(item, scroll);
    if (getMainTier(false) == stat)
        for (InventItem* item : *wornItems) n += countAffix(item, u"ColorlessUp");
    return n;
}

rt::Int Inventory::countBrutalityUp(bool includeAffixes) { return countScrolls(u"BrutalityUp", u"Brutality", includeAffixes); }
rt::Int Inventory::countTacticUp(bool includeAffixes) { return countScrolls(u"TacticUp", u"Tactic", includeAffixes); }
rt::Int Inventory::countSurvivalUp(bool includeAffixes) { return countScrolls(u"SurvivalUp", u"Survival", includeAffixes); }

rt::String Inventory::getMainTier(bool includeAffixes) {
    rt::Int b = countBrutalityUp(includeAffixes);
    rt::Int t = countTacticUp(includeAffixes);
    rt::Int s = countSurvivalUp(includeAffixes);
    if (b >= t && b >= s) return u"Brutality";
    if (t >= s) return u"Tactic";
    return u"Survival";
}

rt::Float Inventory::getDamageReduction() {
    rt::Float sum = 0;
    for (InventItem* item : *items) sum += item->getDamageReduction();
    return sum;
}

template <class V>
void Inventory::visitFields(V& v) {
    v(u"items", items);
}

}  // namespace tool

VV_CLASS(tool::Inventory);
