#include "tool/InventItem.h"

#include <cmath>
#include <type_traits>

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

bool bossRush() { return pr::Game::ME && InventItem::gameView && InventItem::gameView->isBossRush(); }

InventItem::CountdownFn noCountdown() {
    return InventItem::CountdownFn([]() -> std::optional<InventItem::Countdown> { return std::nullopt; });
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
    return Lang::t->get(cdb::Row::getString(needRow(), u"name"));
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
        s = s + u" val=" + rt::String::ofInt(Const::prettifyPrice(Const::decodeValue(propOf(needRow(), u"power")))) +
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
    if (bossRush()) return getBrPriceWithAffixes();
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
    if (bossRush()) return 200;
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
    if (bossRush()) return 800;
    rt::Array<rt::Float>* costs = Const::getArray0(u"ForgeRefineCost");
    if (!costs) rt::throwNull(u"Missing truelle.ForgeRefineCost");
    rt::Int index = getUpgradeLevel();
    rt::Float x = index >= 0 && index < costs->length() ? (*costs)[index] : 0;
    return static_cast<rt::Int>(std::floor(x * getDefaultPriceWithAffixes() / 10)) * 10;
}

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
