#include "tool/InventItem.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

#include "Cdb.h"
#include "Const.h"
#include "CustomGameData.h"
#include "Data.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "binser/SavedClass.h"
#include "cdb/Row.h"
#include "libs/data/GetText.h"
#include "pr/Game.h"
#include "rt/Error.h"
#include "tool/GameData.h"
#include "tool/Inventory.h"
#include "tool/ItemMetaManager.h"

namespace tool {

ItemGameView* InventItem::gameView = nullptr;

namespace {

using K = InventItemKind::Kind;

// The kind of each item group, by group.
const K KIND_OF_GROUP[16] = {
    K::Active, K::Active,       K::Active,     K::Active,       K::Weapon, K::Weapon, K::Weapon,  K::Talisman,
    K::BagItem, K::Meta,        K::Consumable, K::PreciousLoot, K::Perk,   K::Skin,   K::Aspect, K::BossRushStatueUnlock,
};

cdb::IndexId* itemSheet() {
    if (!Data::item) rt::throwNull(u"The game database is not loaded");
    return Data::item;
}

// The row of an affix id; an id without row is an error in the data.
rt::DynRecord* affixRow(const rt::String& id) {
    if (!Data::affix) rt::throwNull(u"The game database is not loaded");
    return Data::affix->resolve(id);
}

// A member of a row's `props`; Null when the row has no props or the member is absent.
rt::Dyn propOf(const rt::DynRecord* row, const rt::String& name) {
    rt::DynRecord* props = cdb::Row::getRecord(row, u"props");
    return props ? props->get(name) : rt::Dyn();
}

// A value read as an integer: absent 0, a number cut toward zero.
rt::Int intOf(const rt::Dyn& v) {
    if (v.isNull()) return 0;
    if (v.kind() == rt::Dyn::Kind::Int) return v.asInt();
    return static_cast<rt::Int>(std::trunc(v.asFloat()));
}

bool listNames(const rt::DynRecord* row, const rt::String& column, const rt::String& field, const rt::String& value) {
    rt::DynArray* list = cdb::Row::getList(row, column);
    if (!list) return false;
    for (const rt::Dyn& e : *list)
        if (cdb::Row::getString(e.asRecord(), field) == value) return true;
    return false;
}

// The run data of the current game; null when no game runs. A game without run data is a fault.
GameData* runData() {
    if (!pr::Game::ME) return nullptr;
    if (!pr::Game::ME->data) rt::throwNull(u"The game has no run data");
    return pr::Game::ME->data;
}

bool unlimitedAmmoMode() {
    GameData* data = runData();
    return data && data->cgData && data->cgData->unlimitedAmmo;
}

Inventory* heroInventory() { return InventItem::gameView ? InventItem::gameView->heroInventory() : nullptr; }

bool inBossRush() { return pr::Game::ME && InventItem::gameView && InventItem::gameView->isBossRush(); }

InventItem::CountdownFn noCountdown() {
    return InventItem::CountdownFn([]() -> std::optional<InventItem::Countdown> { return std::nullopt; });
}

// A text of the language catalogue, which must be loaded.
rt::String translate(const rt::String& id) {
    if (!Lang::t) rt::throwNull(u"The language catalogue is not loaded");
    return Lang::t->get(id);
}

rt::Int roundHalfAway(rt::Float v) { return static_cast<rt::Int>(std::round(v)); }

rt::Int countOf(const rt::Array<rt::String>* list, const rt::String& value) {
    rt::Int n = 0;
    for (const rt::String& s : *list)
        if (s == value) n++;
    return n;
}

// The cooldown factor of a perk that shortens active skills, at the owner's tier.
rt::Float cooldownFactor(const rt::String& perk, rt::Int tier) {
    Inventory* inventory = heroInventory();
    if (!pr::Game::ME || !inventory || !inventory->hasItem(perk)) return 1;
    if (tier > 20) return 0.2;
    return 1 - 0.8 * std::pow(tier / 20.0, 0.33);
}

}  // namespace

// -- construction and copies --

InventItem* InventItem::construct(InventItemKind* kind) {
    if (!getCountdown) getCountdown = noCountdown();
    this->kind = kind;
    posID = -1;
    _itemLevel = 1;
    affixes = new rt::Array<rt::String>();
    inactiveAffixes = new rt::Array<rt::String>();
    if (unlimitedAmmoMode() || !hasAmmunition())
        setAmmo(0);
    else
        setAmmo(hasTag(u"ManualAmmoRefill") ? 0 : getMaxAmmo());
    GameData* data = runData();
    permanentId = data ? data->itemPermaId++ : -1;
    return this;
}

InventItem* InventItem::fromItem(const rt::String& id, std::optional<rt::Int> level) {
    rt::DynRecord* row = id.isNull() ? nullptr : itemSheet()->byId->get(id);
    if (!row) throw rt::Error(u"Invalid ItemKind: " + id);
    rt::Int group = cdb::Row::getInt(row, u"group");
    if (group < 0 || group > 15)
        throw rt::Error(u"Cannot convert " + id + u"(" + rt::String::ofInt(group) + u") into InventItem");
    InventItem* item = create(new InventItemKind(KIND_OF_GROUP[group], id));
    if (level) item->_itemLevel = *level;
    bool activeOrWeapon = group <= 6;
    if (!cdb::Row::has(row, u"tier1") && !cdb::Row::has(row, u"tier2") && activeOrWeapon &&
        item->canReceiveAffix(u"Colorless"))
        item->addAffix(u"Colorless");
    if (item->hasTag(u"Unique") && activeOrWeapon && item->canReceiveAffix(u"Unique")) item->addAffix(u"Unique");
    return item;
}

InventItem* InventItem::clone(bool keepPermanentId, const rt::String& otherItemId) {
    InventItemKind* newKind = otherItemId.isNull() ? kind : fromItem(otherItemId)->kind;
    InventItem* result = create(newKind);
    if (keepPermanentId) result->permanentId = permanentId;
    result->posID = posID;
    result->_itemLevel = _itemLevel;
    result->setAmmo(ammo);
    copyAffixesTo(result);
    return result;
}

void InventItem::copyAffixesTo(InventItem* result) {
    bool legendary = hasAffix(u"Legendary");
    auto place = [&](const rt::String& a) {
        if (result->canReceiveAffix(a))
            result->affixes->push(a);
        else if (legendary && listNames(needRow(), u"legendAffixes", u"affix", a) &&
                 listNames(result->needRow(), u"legendAffixes", u"affix", a))
            result->affixes->push(a);
        else
            result->inactiveAffixes->push(a);
    };
    for (const rt::String& a : *affixes->copy()) place(a);
    for (const rt::String& a : *inactiveAffixes->copy()) place(a);
}

InventItem* InventItem::createPairedItem() {
    if (!hasTag(u"DualWeaponBase")) return nullptr;
    InventItem* other = fromItem(propOf(needRow(), u"item").asString());
    pairedItem = other;
    other->pairedItem = this;
    return other;
}

// -- the row --

rt::DynRecord* InventItem::get_itemData() {
    if (!_itemData && kind && !kind->itemId.isNull()) _itemData = itemSheet()->byId->get(kind->itemId);
    return _itemData;
}

rt::DynRecord* InventItem::needRow() {
    rt::DynRecord* row = get_itemData();
    if (!row) throw rt::Error(u"No item row for " + (kind ? kind->toString() : rt::String(u"null")));
    return row;
}

// -- ammunition --

bool InventItem::hasAmmunition() {
    rt::DynRecord* row = get_itemData();
    return row && !propOf(row, u"ammo").isNull();
}

rt::Int InventItem::getMaxAmmo() {
    if (unlimitedAmmoMode() || getItemKind().isNull() || !hasAmmunition()) return 0;
    rt::Int base = intOf(propOf(needRow(), u"ammo"));
    rt::Int multiplier = 1;
    Inventory* inventory = pr::Game::ME ? heroInventory() : nullptr;
    if (hasTag(u"LimitedAmmo") && !hasTag(u"NoAmmoPerk") && inventory && inventory->hasItem(u"P_Ammo"))
        multiplier = intOf(propOf(itemSheet()->resolve(u"P_Ammo"), u"power"));
    rt::Int extra = hasAffix(u"ExtraAmmo") ? intOf(propOf(affixRow(u"ExtraAmmo"), u"power")) : 0;
    rt::Int extraFew = hasAffix(u"ExtraAmmoFew") ? intOf(propOf(affixRow(u"ExtraAmmoFew"), u"power")) : 0;
    return base * multiplier + extra + extraFew;
}

void InventItem::setAmmo(rt::Int v) {
    if (hasAmmunition() && !unlimitedAmmoMode()) {
        if (v < 0)
            v = 0;
        else
            v = std::min(v, getMaxAmmo());
    }
    ammo = v;
}

void InventItem::refillAmmo() {
    setAmmo(getMaxAmmo());
    if (!gameView) rt::throwNull(u"No HUD to show the ammunition");
    gameView->updateAmmo(this);
}

void InventItem::restoreAmmoOnReload(rt::Int ammoDropsInLevel) {
    if (unlimitedAmmoMode() || !hasAmmunition() || hasTag(u"ManualAmmoRefill")) return;
    setAmmo(getMaxAmmo() - ammoDropsInLevel);
}

// -- affixes --

bool InventItem::isEquipmentGroup() {
    rt::Int g = cdb::Row::getInt(needRow(), u"group");
    return g >= 0 && g <= 7;
}

bool InventItem::canReceiveAffixes() { return isEquipmentGroup() && !hasTag(u"NoAffix"); }

bool InventItem::canReceiveAffix(const rt::String& affix) {
    if (affix.isNull() || !canReceiveAffixes()) return false;
    rt::DynRecord* a = affixRow(affix);
    rt::Int group = cdb::Row::getInt(needRow(), u"group");
    std::optional<rt::Int> restriction = cdb::Row::getOptInt(a, u"itemRestriction");
    if (restriction) {
        bool ok = true;
        switch (*restriction) {
            case 0: ok = group >= 4 && group <= 6; break;
            case 1: ok = group >= 0 && group <= 3; break;
            case 2: ok = group >= 0 && group <= 6; break;
            case 3: ok = group == 7; break;
            default: break;
        }
        if (!ok) return false;
    }
    if (!cdb::Row::getBool(a, u"allowStacking") && hasAffix(affix)) return false;
    if (affix == rt::String(u"Legendary") && !(canBeSold(false) && group >= 0 && group <= 6)) return false;
    rt::String id = getItemKind();
    if (listNames(a, u"forbiddenItem", u"item", id)) return false;
    if (listNames(a, u"bonusItem", u"item", id)) return true;
    if (rt::DynArray* tags = cdb::Row::getList(a, u"forbiddenTags"))
        for (const rt::Dyn& t : *tags)
            if (hasTag(cdb::Row::getString(t.asRecord(), u"tag"))) return false;
    if (rt::DynArray* tags = cdb::Row::getList(a, u"requiredTags"))
        for (const rt::Dyn& t : *tags)
            if (!hasTag(cdb::Row::getString(t.asRecord(), u"tag"))) return false;
    if (rt::DynArray* forbidden = cdb::Row::getList(a, u"forbiddenAffixes"))
        for (const rt::Dyn& f : *forbidden)
            if (hasAffix(cdb::Row::getString(f.asRecord(), u"affix"))) return false;
    rt::String aId = cdb::Row::getString(a, u"id");
    rt::Int damageAffixes = 0;
    for (const rt::String& held : *affixes) {
        rt::DynRecord* e = affixRow(held);
        if (propOf(e, u"isDmgAffix").isNull() ? false : propOf(e, u"isDmgAffix").asBool()) damageAffixes++;
        if (listNames(e, u"forbiddenAffixes", u"affix", aId)) return false;
    }
    rt::Dyn isDmg = propOf(a, u"isDmgAffix");
    if (!isDmg.isNull() && isDmg.asBool() && damageAffixes >= 2) return false;
    return true;
}

InventItem* InventItem::addAffix(const rt::String& affix, bool force) {
    if (affix.isNull()) return this;
    if (!force && !canReceiveAffix(affix)) throw rt::Error(u"Illegal affix " + affix + u" on " + toString());
    affixes->push(affix);
    if (!unlimitedAmmoMode() && hasAmmunition() && !hasTag(u"ManualAmmoRefill")) setAmmo(getMaxAmmo());
    if (pairedItem) {
        rt::Dyn sync = propOf(affixRow(affix), u"syncBetweenPairedItems");
        if (!sync.isNull() && sync.asBool() && countOf(pairedItem->affixes, affix) < countOf(affixes, affix))
            pairedItem->addAffix(affix, force);
    }
    return this;
}

void InventItem::addInactiveAffix(const rt::String& affix) {
    if (affixes->contains(affix) || inactiveAffixes->contains(affix)) return;
    inactiveAffixes->push(affix);
}

void InventItem::removeOneAffix(const rt::String& affix) {
    if (!affixes->remove(affix)) inactiveAffixes->remove(affix);
}

void InventItem::removeAllAffixes(const rt::String& affix) {
    while (affixes->remove(affix)) {
    }
    while (inactiveAffixes->remove(affix)) {
    }
}

void InventItem::clearAffixes() {
    affixes = new rt::Array<rt::String>();
    inactiveAffixes = new rt::Array<rt::String>();
}

bool InventItem::hasAffix(const rt::String& affix) const { return affixes->contains(affix); }

rt::Float InventItem::getAffixSimilarityRatio(InventItem* other) {
    rt::Int n = 0;
    rt::Int m = 0;
    for (const rt::String& a : *affixes) {
        rt::Int g = cdb::Row::getInt(affixRow(a), u"group");
        if (g != 2 && g != 3) continue;
        n++;
        if (other->hasAffix(a)) m++;
    }
    rt::Float r = static_cast<rt::Float>(m) / static_cast<rt::Float>(n);  // 0/0: not a number
    if (std::isnan(r)) return r;
    return r < 0 ? 0 : (r > 1 ? 1 : r);
}

bool InventItem::authorizeDoublons() {
    if (!pr::Game::ME) rt::throwNull(u"No game to ask about duplicate items");
    GameData* data = runData();
    bool allowed = (data->cgData && data->cgData->authorizeDoublons) || hasAffix(u"Legendary") ||
                   hasTag(u"IgnoreDoubleItemRestriction");
    return allowed && !hasTag(u"Unique");
}

// -- tags, groups, identity --

bool InventItem::hasTag(const rt::String& tag) {
    rt::DynRecord* row = get_itemData();
    return row && listNames(row, u"tags", u"tag", tag);
}

bool InventItem::isGroup(rt::Int group) { return cdb::Row::getInt(needRow(), u"group") == group; }

std::optional<rt::Int> InventItem::getGroup() {
    rt::DynRecord* row = get_itemData();
    if (!row) return std::nullopt;
    return cdb::Row::getInt(row, u"group");
}

bool InventItem::isSame(InventItem* other) {
    if (!(isGroup(7) && other->isGroup(7)) && getItemKind() != other->getItemKind()) return false;
    if (affixes->length() != other->affixes->length()) return false;
    for (const rt::String& a : *other->affixes)
        if (!hasAffix(a)) return false;
    for (const rt::String& a : *affixes)
        if (!other->hasAffix(a)) return false;
    return true;
}

// -- healing kinds --

bool InventItem::isSmallHealing() { return hasTag(u"SmallHealConsumable"); }
bool InventItem::isLargeHealing() { return hasTag(u"LargeHealConsumable"); }
bool InventItem::isHealing() { return isSmallHealing() || isLargeHealing(); }
bool InventItem::isHealingOrFlask() { return isHealing() || getItemKind() == rt::String(u"FlaskRefill"); }

bool InventItem::isWrongHealingKind() {
    if (!isHealing()) return false;
    if (!Main::ME || !Main::ME->options) return false;
    if (Main::ME->options->get_foodKindEnum() == FoodKind::Random) return false;
    if (!gameView) return false;  // no loot rules to compare with
    if (hasTag(u"SmallHealConsumable") && getItemKind() != gameView->smallHealingKind()) return true;
    if (hasTag(u"LargeHealConsumable") && getItemKind() != gameView->largeHealingKind()) return true;
    return false;
}

InventItem* InventItem::fixHealingKind(InventItem* item) {
    if (!item || !item->isWrongHealingKind()) return item;
    return item->clone(true, item->hasTag(u"SmallHealConsumable") ? gameView->smallHealingKind()
                                                                   : gameView->largeHealingKind());
}

// -- synergy --

bool InventItem::canHaveSynergy() {
    rt::Int g = cdb::Row::getInt(needRow(), u"group");
    return (g >= 0 && g <= 7) || g == 12 || g == 14;
}

rt::Int InventItem::countSynergy(const rt::String& tag, bool trigger) {
    rt::DynRecord* row = get_itemData();
    if (!row) return 0;
    auto count = [&](const rt::DynRecord* r) {
        rt::Int n = 0;
        if (rt::DynArray* list = cdb::Row::getList(r, u"synergy"))
            for (const rt::Dyn& e : *list)
                if (cdb::Row::getString(e.asRecord(), u"tag") == tag && cdb::Row::getBool(e.asRecord(), u"trigger") == trigger)
                    n++;
        return n;
    };
    rt::Int n = count(row);
    for (const rt::String& a : *affixes) n += count(affixRow(a));
    return n;
}

// -- levels and bonuses --

rt::Int InventItem::getAdjustedItemLevel() {
    bool secondHero = pr::Game::ME && gameView && gameView->heroIsSecondHero();
    if (hasAffix(u"Legendary") && !secondHero) return _itemLevel + 6;
    return _itemLevel + 2 * getUpgradeLevel();
}

rt::Int InventItem::getUpgradeLevel() const { return countOf(affixes, u"QualityUp"); }

rt::Int InventItem::getStatBonusCount() {
    rt::Int l = getAdjustedItemLevel();
    if (l <= 1) return 0;
    if (isGroup(7)) return (l - 1) / 3;
    return l / 3 + (l - 1) / 3;
}

rt::Int InventItem::getRandomTierAffixCount() {
    rt::Int l = getAdjustedItemLevel();
    return isGroup(7) && l >= 2 ? l / 3 : 0;
}

rt::Int InventItem::getMiscAffixCount() {
    rt::Int l = getAdjustedItemLevel();
    if (l > 1) return (l + 1) / 3;
    return isGroup(7) ? 1 : 0;
}

bool InventItem::hasDamageBonus() {
    if (hasAffix(u"DefensiveItem") || hasTag(u"NoDamage") || hasTag(u"NegligibleDamage")) return false;
    return isEquipmentGroup();
}

bool InventItem::hasDamageReduction() {
    if (hasAffix(u"DefensiveItem")) return true;
    if (hasDamageBonus()) return false;
    return isEquipmentGroup();
}

rt::Float InventItem::getDamageBonus() {
    if (!hasDamageBonus()) return 0;
    return 0.25 * getStatBonusCount() + 0.75 * (getAdjustedItemLevel() - 1) / 18.0;
}

rt::Float InventItem::getDamageReduction() {
    if (!hasDamageReduction()) return 0;
    return getStatBonusCount() * (isGroup(7) ? 0.05 : 0.01);
}

bool InventItem::canBeUpgraded(rt::DynRecord* row) {
    rt::Int g = cdb::Row::getInt(row, u"group");
    return g == 0 || g == 1 || g == 3 || g == 4 || g == 5 || g == 6;
}

bool InventItem::hasLevels() { return hasDamageBonus() || hasDamageReduction() || canBeUpgraded(needRow()); }

bool InventItem::canBeForged() { return canReceiveAffix(u"QualityUp"); }

// -- tiers --

bool InventItem::hasTierScaling() {
    rt::DynRecord* row = needRow();
    return cdb::Row::has(row, u"tier1") || cdb::Row::has(row, u"tier2");
}

bool InventItem::isTierCategory(const rt::String& tier) {
    rt::DynRecord* row = needRow();
    return cdb::Row::getString(row, u"tier1") == tier || cdb::Row::getString(row, u"tier2") == tier;
}

bool InventItem::isAffectedByTier(TierHolder* entity, const rt::String& tier) {
    if (tier.isNull()) return false;
    auto valueOf = [&](const rt::String& t) {
        if (!entity) rt::throwNull(u"No entity to read tiers from");
        return entity->getTierValueFromTierId(t);
    };
    if (hasAffix(u"Colorless")) {
        rt::Float v = valueOf(tier);
        return v >= valueOf(u"Brutality") && v >= valueOf(u"Tactic") && v >= valueOf(u"Survival");
    }
    rt::DynRecord* row = needRow();
    rt::String t1 = cdb::Row::getString(row, u"tier1");
    rt::String t2 = cdb::Row::getString(row, u"tier2");
    if (tier != t1 && tier != t2) return false;
    if (t1.isNull() || t2.isNull()) return true;
    return valueOf(tier) >= valueOf(tier == t1 ? t2 : t1);
}

// -- active skills --

rt::Float InventItem::getActiveCooldown(rt::Int brutalityTier, rt::Int tacticTier) {
    rt::Int g = cdb::Row::getInt(needRow(), u"group");
    if (g < 0 || g > 3) return 0;
    rt::Float f = g == 1 ? cooldownFactor(u"P_CooldownGrenade", brutalityTier) : cooldownFactor(u"P_Cooldown", tacticTier);
    return cdb::Row::getFloat(needRow(), u"castCD") * f;
}

rt::Int InventItem::getHeartsCost() {
    rt::Int g = cdb::Row::getInt(needRow(), u"group");
    if (g < 0 || g > 3) return 0;
    return static_cast<rt::Int>(std::trunc(cdb::Row::getFloat(needRow(), u"castCD") / 3));
}

// -- names --

rt::String InventItem::getOnlyName() {
    if (kind && kind->kind == K::__D_Passive) return rt::String::empty();
    if (getItemKind().isNull()) return u"#" + toString();
    return translate(cdb::Row::getString(needRow(), u"name"));
}

rt::String InventItem::getNameSuffix() {
    return Lang::roman(_itemLevel) + Lang::getItemUpgradeSuffix(getUpgradeLevel(), hasAffix(u"Legendary"));
}

rt::String InventItem::getHtmlName(const rt::String& tier) {
    rt::String n = rt::String::empty();
    if (!(kind && kind->kind == K::__D_Passive)) {
        n = getOnlyName();
        if (hasLevels()) n = n + u" " + getNameSuffix();
    }
    if (hasAffix(u"Legendary")) return u"{" + n + u"@LE}";
    if (hasAffix(u"Colorless")) return u"{" + n + u"@CL}";
    rt::String t = tier.isNull() ? cdb::Row::getString(needRow(), u"tier1") : tier;
    if (t == rt::String(u"Brutality")) return u"{" + n + u"@BR}";
    if (t == rt::String(u"Tactic")) return u"{" + n + u"@TA}";
    if (t == rt::String(u"Survival")) return u"{" + n + u"@SU}";
    return n;
}

rt::String InventItem::toString() {
    rt::String s = u"(#" + rt::String::ofInt(permanentId) + u") ";
    std::optional<rt::Int> group = getGroup();
    if (posID != -1) s = s + (group && *group >= 4 && *group <= 6 ? rt::String(u"Wea") : rt::String(u"Ski")) + rt::String::ofInt(posID) + u"-";
    if (!getItemKind().isNull()) s = s + getItemKind();
    if (group && *group >= 0 && *group <= 7) s = s + u"-" + getNameSuffix();
    if (affixes->length() > 0) {
        rt::String joined = rt::String::empty();
        for (rt::Int i = 0; i < affixes->length(); i++) joined = joined + (i > 0 ? rt::String(u",") : rt::String(u"")) + (*affixes)[i];
        s = s + u"<" + joined + u">";
    }
    if (kind && kind->kind == K::PreciousLoot)
        s = s + u" val=" + rt::String::ofInt(Const::prettifyPrice(averagedValue(propOf(needRow(), u"power")))) +
            u" gold";
    return s;
}

// -- prices --

rt::Int InventItem::basePrice() {
    if (overridedMoneyValue) return *overridedMoneyValue;
    if (!kind || kind->kind == K::__D_Passive || kind->kind == K::BossRushStatueUnlock) return 0;
    if (hasTag(u"SmallHealConsumable")) return 2000;
    if (hasTag(u"LargeHealConsumable")) return 4000;
    return cdb::Row::getInt(needRow(), u"moneyCost");
}

rt::Int InventItem::getDefaultPriceWithAffixes() {
    if (inBossRush()) return getBrPriceWithAffixes();
    rt::Float impact = 0;
    for (const rt::String& a : *affixes) impact += cdb::Row::getFloat(affixRow(a), u"costImpact");
    rt::Float p = basePrice() * (1 + impact);
    if (!overridedMoneyValue && getGroup() && isEquipmentGroup()) p = roundHalfAway(p + (_itemLevel - 1) * 100.0);
    return Const::prettifyPrice(p);
}

rt::Int InventItem::getBrPriceWithAffixes() {
    rt::Int rerolled = 0;
    for (const rt::String& a : *affixes)
        if (cdb::Row::getString(affixRow(a), u"id") == rt::String(u"ShopRerolled")) rerolled++;
    return Const::prettifyPrice(1750 * (1 + 0.1 * rerolled));
}

rt::Int InventItem::getDefaultPriceWithoutAffixes() {
    rt::Float p = basePrice();
    if (getGroup() && isEquipmentGroup()) p = roundHalfAway(p + (_itemLevel - 1) * 100.0);
    return Const::prettifyPrice(p);
}

rt::Int InventItem::getSellValue(bool withRecycling) {
    auto recyclingPrct = [](const char16_t* id) {
        return Const::decodeValue(propOf(itemSheet()->resolve(rt::String::fromUnits(id)), u"prct"));
    };
    ItemMetaManager* profile = gameView ? gameView->profileItemMeta() : nullptr;
    if (withRecycling && profile) {
        rt::Int n = -1;
        GameData* data = runData();
        if (data && data->cgData && data->cgData->numRecycling >= 0) n = data->cgData->numRecycling;
        if (n < 0) n = profile->getRecycleCount();
        if (n >= 1 && hasAffix(u"StartItem")) return 1;
        rt::Float fraction = n == 1 ? recyclingPrct(u"Recycling1") : n == 2 ? recyclingPrct(u"Recycling2") : 0;
        return Const::prettifyPrice(fraction * getDefaultPriceWithAffixes());
    }
    return Const::prettifyPrice(recyclingPrct(u"Recycling2") * getDefaultPriceWithAffixes());
}

bool InventItem::canBeSold(bool withRecycling) {
    if (!isEquipmentGroup()) {
        bool sellable = hasTag(u"SmallHealConsumable") || hasTag(u"LargeHealConsumable") ||
                        (kind->kind == K::Consumable && getItemKind() == rt::String(u"FlaskRefill"));
        if (!sellable) return false;
    }
    return getSellValue(withRecycling) >= 1 && !hasAffix(u"CantBeSold");
}

rt::Int InventItem::getForgeRerollCost() {
    if (!pr::Game::ME) rt::throwNull(u"The forge needs a game");
    if (inBossRush()) return 200;
    rt::Array<rt::Float>* costs = Const::getArray0(u"ForgeRerollCost");
    if (!costs) rt::throwNull(u"Missing truelle.ForgeRerollCost");
    rt::Int index = hasAffix(u"Legendary") ? 4 : getUpgradeLevel();
    rt::Float x = index >= 0 && index < costs->length() ? (*costs)[index] : 0;
    rt::Int r = countOf(affixes, u"Rerolled");
    rt::Float p = getDefaultPriceWithoutAffixes();
    return static_cast<rt::Int>(std::floor(std::log(x * (r + 1) + 1) * p / 10)) * 10;
}

rt::Int InventItem::getForgeRefineCost() {
    if (!pr::Game::ME) rt::throwNull(u"The forge needs a game");
    if (inBossRush()) return 800;
    rt::Array<rt::Float>* costs = Const::getArray0(u"ForgeRefineCost");
    if (!costs) rt::throwNull(u"Missing truelle.ForgeRefineCost");
    rt::Int index = getUpgradeLevel();
    rt::Float x = index >= 0 && index < costs->length() ? (*costs)[index] : 0;
    return static_cast<rt::Int>(std::floor(x * getDefaultPriceWithAffixes() / 10)) * 10;
}

// -- descriptions --

rt::String InventItem::getGameplayDesc(rt::Int tierOffset) {
    rt::String text;
    if (kind && kind->kind != K::__D_Passive && kind->kind != K::BossRushStatueUnlock) {
        rt::String id = cdb::Row::getString(needRow(), u"gameplayDesc");
        if (!id.isNull()) text = translate(id);
    }
    if (text.isNull()) return rt::String::empty();
    return _replaceVars(text, cdb::Row::getRecord(needRow(), u"props"), false, tierOffset);
}

rt::String InventItem::getAffixDesc(const rt::String& affix) {
    rt::DynRecord* row = affixRow(affix);
    rt::String id = cdb::Row::getString(row, u"desc");
    rt::String text = id.isNull() ? rt::String() : translate(id);
    return _replaceVars(text, cdb::Row::getRecord(row, u"props"), true, 0);
}

rt::Int InventItem::descriptionTier(rt::Int tierOffset) {
    bool hero = pr::Game::ME && gameView && gameView->heroInventory();
    return (hero ? gameView->getRelevantTierFor(this) : DEFAULT_TIER_IF_NULL) + tierOffset;
}

rt::String InventItem::_replaceVars(const rt::String& text, rt::DynRecord* props, bool isAffix, rt::Int tierOffset) {
    if (text.isNull()) return text;
    if (!props || !text.contains(u"::")) return text;
    rt::Array<rt::String>* pieces = text.split(u"::");
    rt::Int tier = descriptionTier(tierOffset);
    rt::Dyn ceilValues = props->get(u"ceilToolTipValues");
    rt::String out = rt::String::empty();
    for (rt::Int i = 0; i < pieces->length(); i++) {
        const rt::String& token = (*pieces)[i];
        if (i % 2 == 0) {
            out = out + token;
            continue;
        }
        rt::Float v = scaledVariable(token, props, isAffix, tier);
        if (std::isnan(v)) {
            out = out + u"?" + token + u"?";
            continue;
        }
        if (token.startsWith(u"prct") || token.startsWith(u"+prct") || token.startsWith(u"*prct")) {
            Inventory* hero = pr::Game::ME ? heroInventory() : nullptr;
            if (!isAffix && isHealing() && hero && hero->hasItem(u"P_Food"))
                v *= 1 + averagedValue(propOf(itemSheet()->resolve(u"P_Food"), u"prct2"));
            if (getItemKind() == rt::String(u"SpeedRunner")) {
                rt::Float cap = averagedValue(propOf(needRow(), u"prct2"));
                if (v > cap) v = cap;
            }
            v *= 100;
        }
        if (!ceilValues.isNull() && ceilValues.asBool()) v = std::ceil(v);
        if (v < 10) {
            rt::Float scale = v < 1 ? 100 : 10;
            v = std::round(v * scale) / scale;
        } else {
            v = std::round(v);
        }
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.15g", v == 0 ? 0.0 : v);
        out = out + rt::String::fromUtf8(buffer);
    }
    return out;
}

rt::Float InventItem::scaledVariable(const rt::String& token, rt::DynRecord* props, bool isAffix, rt::Int tier) {
    auto rowProps = [&]() {
        rt::DynRecord* p = cdb::Row::getRecord(needRow(), u"props");
        if (!p) throw rt::Error(u"No props on item " + getItemKind());
        return p;
    };
    if (token == rt::String(u"cdr") || token == rt::String(u"cdrg")) {
        if (tier <= 0) return 0;
        rt::Float g = tier > 20 ? 1 : std::pow(tier / 20.0, 0.33);
        return std::round(0.8 * g * 100);
    }
    if (token == rt::String(u"actcdr")) {
        rt::DynRecord* rp = rowProps();
        rt::Dyn cap = rp->get(u"scaledValueCap");
        rt::Float limit = cap.isNull() ? 999 : cap.asFloat();
        rt::Float v = cdb::Row::getFloat(rp, u"actcdr") + cdb::Row::getFloat(rp, u"actcdrIncPerTier") * (tier - 1);
        return v < limit ? v : limit;
    }
    rt::String name = token.substr(1);
    switch (token.charCodeAt(0)) {
        case '+': {
            rt::DynRecord* rp = rowProps();
            rt::Float a = averagedValue(props->get(name));
            rt::Dyn custom = rp->get(u"customScaling");
            rt::Float v = custom.isNull() || isAffix ? a * std::pow(1.15, tier - 1) : a * std::pow(custom.asFloat(), tier - 1);
            rt::Dyn cap = rp->get(u"scaledValueCap");
            if (!cap.isNull() && !isAffix && v >= cap.asFloat()) v = cap.asFloat();
            return v * (1 + getDamageBonus());
        }
        case '*': return specificScaling(name, props, tier);
        case '$': {
            rt::Dyn v = props->get(name);
            if (!v.isNull() && !v.isNumber() && v.kind() != rt::Dyn::Kind::Bool)
                throw rt::Error(u"Not a number: " + token);
            return Const::prettifyPrice(v.isNull() ? 0 : v.kind() == rt::Dyn::Kind::Bool ? (v.asBool() ? 1 : 0) : v.asFloat());
        }
        default: break;
    }
    rt::Dyn v = props->get(token);
    if (v.isNull()) return 0;
    if (v.isNumber()) return v.asFloat();
    if (v.kind() == rt::Dyn::Kind::Bool) return v.asBool() ? 1 : 0;
    return NAN;
}

rt::Float InventItem::specificScaling(const rt::String& name, rt::DynRecord* props, rt::Int tier) {
    rt::String id = getItemKind();
    auto missing = [&]() { return rt::Error(u"Missing specific scaling method for field " + name + u" in " + id); };
    if (id.isNull()) throw missing();
    rt::DynRecord* rp = cdb::Row::getRecord(needRow(), u"props");
    if (!rp) throw rt::Error(u"No props on item " + id);
    auto minOf = [](rt::Float x, rt::Float y) { return x < y ? x : y; };
    rt::Float a = averagedValue(props->get(name));
    rt::Float s = cdb::Row::getFloat(rp, u"customScaling");
    rt::Dyn capValue = rp->get(u"scaledValueCap");
    rt::Float cap = capValue.isNull() ? 0 : capValue.asFloat();
    auto is = [&](std::initializer_list<const char16_t*> ids) {
        for (const char16_t* one : ids)
            if (id == rt::String::fromUnits(one)) return true;
        return false;
    };
    auto linear = [&]() {
        rt::Float v = a + s * (tier - 1);
        if (!capValue.isNull() && cap > 0) v = v < 0 ? 0 : minOf(v, cap);
        return v;
    };
    if (is({u"DiverseDeckJuggernaut"})) {
        rt::Float t = s * (tier - 1) + 1;
        t = t < 0 ? 0 : minOf(t, cap);
        return std::floor(t * a);
    }
    if (is({u"ExtraHeal", u"P_AttackSpeed_Combo", u"P_Backpack_Melee", u"P_Backpack_Ranged", u"P_Backpack_Shield",
            u"P_DeployedDmg", u"P_DmgKill", u"P_DmgNearRanged", u"P_DmgRevenge", u"P_Food", u"P_Hot", u"P_NoMobAround"}))
        return linear();
    if (is({u"LeechBuff"})) {
        rt::Float x = a - s * (tier - 1);
        return x < cap ? cap : minOf(a, x);
    }
    if (is({u"Lightning", u"LightningWhip", u"MagnetGrenade", u"ThunderShield", u"Wings"})) {
        if (name != rt::String(u"ShockAffectDuration")) throw missing();
        if (!Data::truelle) rt::throwNull(u"The game database is not loaded");
        return averagedValue(cdb::Row::get(Data::truelle->resolve(u"ShockAffectDuration"), u"value0"));
    }
    if (is({u"P_CorruptedHealing"})) {
        if (name == rt::String(u"prct")) return linear();
        if (name != rt::String(u"count")) throw missing();
        rt::Float count = cdb::Row::getFloat(rp, u"count");
        rt::Float limit = cdb::Row::getFloat(rp, u"limit");
        rt::Float v = std::pow(cdb::Row::getFloat(rp, u"frict"), tier - 1) * count;
        return std::ceil(v > limit ? v : limit);
    }
    if (is({u"P_U28_PerkGoldShield"})) {
        if (name != rt::String(u"count")) throw missing();
        rt::Float count = cdb::Row::getFloat(rp, u"count");
        rt::Float limit = cdb::Row::getFloat(rp, u"limit");
        rt::Float x = count - s * tier;
        return std::ceil(x < limit ? limit : minOf(x, count));
    }
    if (is({u"Hook", u"SmokeBomb"})) {
        rt::Float x = a + s * (tier - 1);
        return x < a ? a : minOf(cap, x);
    }
    throw missing();
}

// -- damage figures --

rt::DynRecord* InventItem::getWeaponData() {
    rt::Int g = cdb::Row::getInt(needRow(), u"group");
    if (g < 4 || g > 6) return nullptr;
    try {
        return Cdb::getWeapon(getItemKind());
    } catch (const rt::Error&) {
    }
    rt::String other = propOf(needRow(), u"item").asString();
    if (other.isNull()) return nullptr;
    try {
        return Cdb::getWeapon(other);
    } catch (const rt::Error&) {
        return nullptr;
    }
}

namespace {

// The affix prct of an affix the item has, plain or rolled; 0 when it has not.
rt::Float affixPrct(InventItem* item, const char16_t* affix, bool rolled) {
    rt::String id = rt::String::fromUnits(affix);
    if (!item->hasAffix(id)) return 0;
    rt::Dyn v = propOf(affixRow(id), u"prct");
    return rolled ? InventItem::rolledValue(v) : (v.isNull() ? 0 : v.asFloat());
}

rt::Float needProps(rt::DynRecord* props, const char16_t* name) {
    return cdb::Row::getFloat(props, rt::String::fromUnits(name));
}

}  // namespace

rt::Int InventItem::getBaseWeaponDPS(bool crit) {
    rt::Int g = cdb::Row::getInt(needRow(), u"group");
    if (g < 4 || g > 6) return 0;
    rt::DynRecord* w = getWeaponData();
    if (!w) throw rt::Error(u"Unknown weapon " + getItemKind());
    rt::Float m = 1;
    for (const char16_t* a : {u"HeavyDamage", u"HeavyDamageRare", u"MoreDamage", u"DoubleDamage", u"DoubleDamageFree",
                              u"QuadDamage", u"QuadDamageFree"})
        m += affixPrct(this, a, true);
    rt::Float bonus = affixPrct(this, u"SuperCrit", false) + affixPrct(this, u"HeavyCrit", false) +
                      affixPrct(this, u"MegaCrit", false);
    rt::DynArray* chain = cdb::Row::getList(w, u"strikeChain");
    rt::Int n = chain ? chain->length() : 0;
    rt::String weaponId = cdb::Row::getString(w, u"item");
    rt::DynRecord* ownProps = cdb::Row::getRecord(needRow(), u"props");
    if (!ownProps) throw rt::Error(u"No props on item " + getItemKind());
    auto weaponProps = [&]() {
        rt::DynRecord* p = cdb::Row::getRecord(itemSheet()->resolve(weaponId), u"props");
        if (!p) throw rt::Error(u"No props on item " + weaponId);
        return p;
    };
    auto is = [&](const char16_t* id) { return weaponId == rt::String::fromUnits(id); };
    auto maxOf = [](rt::Float x, rt::Float y) { return x < y ? y : x; };
    rt::Float d = 0;
    rt::Float t = 0;
    for (rt::Int i = 0; i < n; i++) {
        rt::DynRecord* strike = (*chain)[i].asRecord();
        rt::Float p = averagedValue(strike->get(u"power"));
        rt::Float c = cdb::Row::getFloat(strike, u"charge");
        rt::Float k = cdb::Row::getFloat(strike, u"coolDown");
        rt::Float l = cdb::Row::getFloat(strike, u"lockCtrlAfter");
        rt::Dyn critMulValue = strike->get(u"critMul");
        rt::Float critMul = critMulValue.isNull() ? 1 : critMulValue.asFloat();
        rt::Float f = 2 * critMul + 2 * critMul * bonus / m;
        bool canCrit = cdb::Row::getBool(strike, u"canCrit");
        rt::Float fc = crit && canCrit ? f : 1;
        rt::DynRecord* sp = cdb::Row::getRecord(strike, u"props");
        auto spv = [&](const char16_t* name) { return sp ? needProps(sp, name) : 0.0; };
        if (is(u"VeskarShield")) {
            if (i == 1 || i == 2) d += p * fc;
            if (i <= 2) t += c + l;
        } else if (is(u"BaseballBat")) {
            if (crit ? !canCrit : canCrit) continue;
            d += crit ? p * f : p;
            t += c + l;
        } else if (is(u"BehemothHammer")) {
            d += p * (crit && canCrit ? 2 * f : c / spv(u"threshold") + 1);
            t += maxOf(l, k) + (crit ? spv(u"threshold") : c);
        } else if (is(u"Boomerang")) {
            rt::Float count = cdb::Row::getFloat(weaponProps(), u"count");
            d += p * (count + 5);
            t += c + k + cdb::Row::getFloat(weaponProps(), u"tick") * (count + 5) + 0.65;
        } else if (is(u"ExplosiveCrossBow")) {
            d += crit && canCrit ? p * f : averagedValue(sp ? sp->get(u"power2") : rt::Dyn());
            t += maxOf(l, k) + c;
        } else if (is(u"FlameThrower")) {
            d += p * 5 / spv(u"tick") * fc +
                 averagedValue(ownProps->get(u"dps")) * 5 * 5 / spv(u"limit") / needProps(ownProps, u"duration");
            t += c + 5 + l;
        } else if (is(u"FrostCrossBow")) {
            d += crit ? p * f * spv(u"count") : p;
            t += maxOf(l, k) + (crit ? spv(u"fullCharge") : c);
        } else if (is(u"GodAxe")) {
            d += p + averagedValue(ownProps->get(u"power"));
            t += c + k + l + needProps(ownProps, u"castTime");
        } else if (is(u"HandHook")) {
            d += p + (crit && canCrit ? f * averagedValue(ownProps->get(u"power2")) : 0);
            t += c + l;
        } else if (is(u"HeavyBow")) {
            d += p + (crit ? p * f : 0);
            t += c + l;
        } else if (is(u"LaserGlaive")) {
            rt::Int b = static_cast<rt::Int>(std::trunc(needProps(ownProps, u"bonus")));
            for (rt::Int j = 0; j < b; j++) d += p;
            if (crit)
                for (rt::Int j = 0; j < static_cast<rt::Int>(spv(u"count")) - b; j++) d += p * f * std::pow(spv(u"pct"), j);
            t += maxOf(l, k) + c;
        } else if (is(u"Lightning")) {
            rt::Float limit = spv(u"limit");
            rt::Float threshold = spv(u"threshold");
            if (crit) {
                d += p * limit * (threshold + f * (1 - threshold));
                t += c + l + spv(u"tick") * (limit - 2);
            } else {
                d += p * limit * threshold;
                t += c + l + spv(u"tick") * limit * (threshold - 0.1);
            }
        } else if (is(u"MagicBow")) {
            d += p * needProps(ownProps, u"count") * (hasAffix(u"DoubleBullets") ? 2 : 1) * fc;
            t += c + l;
        } else if (is(u"MultiCrossBowOffHand")) {
            d += p * spv(u"count") * fc;
            t += c + l;
        } else if (is(u"PreciseBow")) {
            d += crit ? p * (canCrit ? f : 1) : p;
            t += maxOf(k, l) + (crit ? spv(u"fullCharge") * spv(u"scale") : c);
        } else if (is(u"DuviBone")) {
            if (!crit && canCrit) continue;
            d += crit ? p * (canCrit ? f * spv(u"count") : 1) : p;
            t += c + l;
        } else if (is(u"SonicCrossbow")) {
            rt::Float ammoCount = needProps(ownProps, u"ammo");
            d += p * ammoCount * (crit ? f : 1);
            t += c + spv(u"tick") * (ammoCount - 1);
        } else if (is(u"TentacleWhip")) {
            if (i == (crit ? 1 : 2)) continue;
            d += p * fc;
            t += c + l;
        } else {
            d += p * fc;
            t += n == 1 ? maxOf(l, k) + c : c + l;
        }
    }
    rt::Float dps = d * (1 + getDamageBonus()) * m / t;
    if (std::isnan(dps)) return 0;
    if (std::isinf(dps)) return dps > 0 ? 2147483647 : -2147483647 - 1;
    return static_cast<rt::Int>(std::round(dps));
}

rt::Float InventItem::getShieldAbsorb() {
    rt::Int g = cdb::Row::getInt(needRow(), u"group");
    if (g < 4 || g > 6 || !hasTag(u"Shield")) return 0;
    rt::Dyn prct = propOf(needRow(), u"prct");
    rt::Float base = prct.isNull() ? 0.75 : prct.asFloat();
    return hasAffix(u"ShieldAbsorb") ? base + affixPrct(this, u"ShieldAbsorb", false) : base;
}

rt::Float InventItem::getBaseShieldDamage(bool crit) {
    rt::DynRecord* w = getWeaponData();
    if (!w) throw rt::Error(u"Unknown weapon " + getItemKind());
    rt::DynArray* chain = cdb::Row::getList(w, u"strikeChain");
    if (!chain || chain->length() == 0) throw rt::Error(u"No strike for " + getItemKind());
    rt::DynRecord* s = (*chain)[0].asRecord();
    rt::Float d = averagedValue(s->get(u"power"));
    if (crit && cdb::Row::getBool(s, u"canCrit")) {
        rt::Dyn critMulValue = s->get(u"critMul");
        rt::Float critMul = critMulValue.isNull() ? 1 : critMulValue.asFloat();
        rt::Float h = 1 + affixPrct(this, u"HeavyCrit", false);
        rt::Float g = 1 + affixPrct(this, u"SuperCrit", false);
        d = d * 2 * critMul * h * g;
    }
    return d * (1 + getDamageBonus());
}

bool InventItem::activeHasDamage() {
    rt::Int g = cdb::Row::getInt(needRow(), u"group");
    return g >= 0 && g <= 3 && !propOf(needRow(), u"power").isNull();
}

rt::Float InventItem::getBaseActiveDamage() {
    rt::DynRecord* props = cdb::Row::getRecord(needRow(), u"props");
    if (!props) throw rt::Error(u"No props on item " + getItemKind());
    rt::Dyn power = props->get(u"power");
    if (power.isNull()) return 0;
    Inventory* hero = pr::Game::ME ? heroInventory() : nullptr;
    if (getItemKind() == rt::String(u"DiverseDeckJuggernaut") && hero) {
        rt::Int tier = gameView->getRelevantTierFor(this);
        rt::Float p = rolledValue(power);
        rt::Float cap = rolledValue(props->get(u"scaledValueCap"));
        rt::Float s = p * (tier - 1) + 1;
        s = s < 0 ? 0 : (s < cap ? s : cap);
        rt::Float extra = hero->hasItem(getItemKind()) ? 0 : cdb::Row::getFloat(props, u"life");
        return std::trunc((1 + getDamageBonus()) * std::trunc(s * (gameView->heroBonusLife() + extra)));
    }
    return averagedValue(power) * (1 + getDamageBonus());
}

bool InventItem::activeHasDPS() {
    rt::Int g = cdb::Row::getInt(needRow(), u"group");
    return g >= 0 && g <= 3 && !propOf(needRow(), u"dps").isNull();
}

rt::Float InventItem::getBaseActiveDPS() {
    rt::DynRecord* props = cdb::Row::getRecord(needRow(), u"props");
    if (!props) throw rt::Error(u"No props on item " + getItemKind());
    rt::Dyn dps = props->get(u"dps");
    if (dps.isNull()) return 0;
    return averagedValue(dps) * (1 + getDamageBonus());
}

rt::Float InventItem::getPetBaseActiveDPS() {
    rt::String id = getItemKind();
    if (id != rt::String(u"CatAttack") && id != rt::String(u"SpawnCat")) return 0;
    if (!Data::mob) rt::throwNull(u"The game database is not loaded");
    rt::DynRecord* cat = Data::mob->resolve(u"S_Cat");
    rt::Float sum = 0;
    rt::Float total = 0;
    if (rt::DynArray* skills = cdb::Row::getList(cat, u"skill"))
        for (const rt::Dyn& e : *skills) {
            rt::DynRecord* skill = e.asRecord();
            if (cdb::Row::getString(skill, u"id") == rt::String(u"teleportJump")) continue;
            sum += 2 * averagedValue(skill->get(u"power"));
            rt::Float lock = cdb::Row::getFloat(skill, u"lockAiAfter");
            rt::Float cd = cdb::Row::getFloat(skill, u"coolDown");
            total += (lock < cd ? cd : lock) + cdb::Row::getFloat(skill, u"charge");
        }
    if (sum > 0 && total > 0) return sum / total * (1 + getDamageBonus());
    return 0;
}

// -- reading data values as numbers --

rt::Float InventItem::averagedValue(const rt::Dyn& v) {
    switch (v.kind()) {
        case rt::Dyn::Kind::Int:
        case rt::Dyn::Kind::Float: return v.asFloat();
        case rt::Dyn::Kind::Bool: return v.asBool() ? 1 : 0;
        case rt::Dyn::Kind::String: {
            std::optional<rt::Int> hex = (u"0x" + v.asString().substr(1)).parseInt();
            return hex ? *hex : 0;
        }
        case rt::Dyn::Kind::Array: {
            rt::DynArray* a = v.asArray();
            if (a->length() == 0) return 0;
            if (a->length() == 1) return averagedValue((*a)[0]);
            return (averagedValue((*a)[0]) + averagedValue((*a)[1])) / 2;
        }
        default: return 0;
    }
}

rt::Float InventItem::rolledValue(const rt::Dyn& v) { return Const::decodeValue(v); }

// -- after loading --

void InventItem::onReload() {
    if (!Data::affix) rt::throwNull(u"The game database is not loaded");
    for (const rt::String& a : *affixes->copy())
        if (!Data::affix->resolve(a, true)) removeAllAffixes(a);
    for (const rt::String& a : *inactiveAffixes->copy())
        if (!Data::affix->resolve(a, true)) removeAllAffixes(a);
}

template <class V>
void InventItem::visitFields(V& v) {
    v(u"kind", kind);
    v(u"pairedItem", pairedItem);
    v(u"posID", posID);
    v(u"_itemLevel", _itemLevel);
    v(u"affixes", affixes);
    v(u"inactiveAffixes", inactiveAffixes);
    v(u"ammo", ammo);
    // The loaded ammunition obeys the ammunition rule of the loaded kind's row.
    if constexpr (std::is_same_v<V, binser::detail::Reader>) {
        if (!affixes) affixes = new rt::Array<rt::String>();
        if (!inactiveAffixes) inactiveAffixes = new rt::Array<rt::String>();
        setAmmo(ammo);
        getCountdown = noCountdown();
    }
    v(u"permanentId", permanentId);
    v(u"altItem", altItem);
    v(u"overridedMoneyValue", overridedMoneyValue);
}

}  // namespace tool

VV_CLASS(tool::InventItem);
