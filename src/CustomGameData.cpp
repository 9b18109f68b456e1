#include "CustomGameData.h"

#include <algorithm>
#include <cmath>

#include "Data.h"
#include "Main.h"
#include "User.h"
#include "Options.h"
#include "_CustomGameData/SettingsJson.h"
#include "binser/SavedClass.h"
#include "cdb/Row.h"
#include "rt/Bytes.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Sort.h"
#include "tool/File.h"
#include "tool/LogUtils.h"

namespace {

using _CustomGameData::SettingsJson;

constexpr rt::Int GP_COUNT = static_cast<rt::Int>(level::GameplayMod::RandomEquipment) + 1;
constexpr rt::Int PRESET_COUNT = static_cast<rt::Int>(CGPreset::CustomPreset5) + 1;

// The fields whose change from the default forbids achievements.
constexpr const char16_t* NO_ACHIEV[] = {
    u"cursedChestNumCurse", u"startingMoney",    u"mutationLimit",      u"colorless",
    u"legendary",           u"unlimitedAmmo",    u"authorizeDoublons",  u"unlockFountain",
    u"curseHitOnePercent",  u"carriedInfection", u"hasInfection",       u"potionHealInfectionDisabled",
    u"prctOfInfectedFood",  u"forcedLeftWeapon", u"forcedRightWeapon",  u"forcedLeftSkill",
    u"forcedRightSkill",    u"useCustomBindings",
};

// The items each built-in preset starts the run with: all must be unlocked to use it.
constexpr const char16_t* SPEED_RUN_ITEMS[] = {u"RandomCC", u"RandomBow", u"RandomShield", u"ShopRerolls",
                                               u"ShopCategories"};
constexpr const char16_t* GLASS_NINJA_ITEMS[] = {u"EvilSword",       u"BackBlink", u"Hook",
                                                 u"P_Bleed",         u"P_CDR_Kill", u"P_DmgKill",
                                                 u"P_ManyMobsAround", u"P_DeathBomb", u"P_SpeedBuff"};
constexpr const char16_t* FIRE_AND_FLAME_ITEMS[] = {u"FireTurret",    u"FireBomb", u"OilBomb", u"Burner",
                                                    u"ThrowingTorch", u"FireBall", u"FlameThrower",
                                                    u"BackBlink",     u"Hook",     u"HolyWater"};

constexpr char16_t MAIN_HAND_TAG[] = u"DualWeaponBase";
constexpr char16_t OFF_HAND_TAG[] = u"DualWeaponOffhand";

cdb::IndexId* items() {
    if (!Data::item) rt::throwNull(u"The game database is not loaded");
    return Data::item;
}

// The item's row; null for a null id and for an id the sheet does not have.
rt::DynRecord* itemRow(const rt::String& id) { return items()->resolve(id, true); }

bool isDroppable(const rt::DynRecord* row) { return cdb::Row::getBool(row, u"droppable"); }

bool hasTag(const rt::DynRecord* row, const rt::String& tag) {
    rt::DynArray* tags = cdb::Row::getList(row, u"tags");
    if (!tags) return false;
    for (const rt::Dyn& t : *tags)
        if (t.kind() == rt::Dyn::Kind::Record && cdb::Row::getString(t.asRecord(), u"tag") == tag) return true;
    return false;
}

// The other half of a dual weapon: the `item` of the row's properties.
rt::String partnerOf(const rt::DynRecord* row) {
    rt::DynRecord* props = cdb::Row::getRecord(row, u"props");
    return props ? cdb::Row::getString(props, u"item") : rt::String();
}

CustomGameData::Profile* need(CustomGameData::Profile* user) {
    if (!user) rt::throwNull(u"No profile to check the custom game against");
    return user;
}

template <std::size_t N>
bool hasUnlockedAll(CustomGameData::Profile* user, const char16_t* const (&ids)[N]) {
    need(user);
    for (const char16_t* id : ids)
        if (!user->hasUnlockedItem(rt::String::fromUnits(id))) return false;
    return true;
}

// A copy of the list without the ids the predicate refuses; null gives an empty list.
template <class Keep>
rt::Array<rt::String>* keepIds(const rt::Array<rt::String>* ids, Keep keep) {
    auto* kept = new rt::Array<rt::String>();
    if (!ids) return kept;
    for (const rt::String& id : *ids)
        if (keep(id)) kept->push(id);
    return kept;
}

template <class T>
void removeAll(rt::Array<T>* list, const T& v) {
    if (!list) return;
    while (list->remove(v)) {
    }
}

// Whether two JSON values hold the same thing: numbers by value, lists and records element by
// element.
bool sameValue(const rt::Dyn& a, const rt::Dyn& b) {
    if (a.kind() == rt::Dyn::Kind::Array && b.kind() == rt::Dyn::Kind::Array) {
        rt::DynArray* x = a.asArray();
        rt::DynArray* y = b.asArray();
        if (x->length() != y->length()) return false;
        for (rt::Int i = 0; i < x->length(); i++)
            if (!sameValue((*x)[i], (*y)[i])) return false;
        return true;
    }
    if (a.kind() == rt::Dyn::Kind::Record && b.kind() == rt::Dyn::Kind::Record) {
        rt::DynRecord* x = a.asRecord();
        rt::DynRecord* y = b.asRecord();
        if (x->size() != y->size()) return false;
        for (const auto& e : *x)
            if (!y->exists(e.key) || !sameValue(e.value, y->get(e.key))) return false;
        return true;
    }
    return a == b;
}

// Applies each key of a settings file over the defaults; a value that does not fit its field is
// skipped and logged, unknown keys are dropped.
void applyFileKeys(CustomGameData* data, const rt::String& name, rt::DynRecord* file) {
    for (const auto& e : *file) {
        if (e.key.isNull() || e.key.length() == 0 || e.key == u"__uid") continue;
        try {
            SettingsJson::applyKey(data, e.key, e.value);
        } catch (const rt::Error& err) {
            tool::LogUtils::logWarning(name + u": " + e.key + u" skipped: " + err.message());
        }
    }
}

// Reads a settings file into the object; a file that cannot be read or parsed leaves the
// defaults (and stays as it is until the next save).
void readFile(CustomGameData* data, const rt::String& name) {
    rt::Bytes* bytes = tool::File::getBytes(name);
    if (!bytes) return;
    rt::Dyn parsed;
    try {
        parsed = rt::Json::parse(bytes->view());
    } catch (const rt::Error& e) {
        tool::LogUtils::logWarning(u"Custom game file " + name + u" is not valid JSON: " + e.message());
        return;
    }
    if (parsed.kind() != rt::Dyn::Kind::Record) {
        tool::LogUtils::logWarning(u"Custom game file " + name + u" does not hold settings");
        return;
    }
    applyFileKeys(data, name, parsed.asRecord());
}

// Settings of an older program, or edited by hand, brought to what the current sheet holds: an
// item id the sheet no longer has is dropped wherever it stands.
void normalize(CustomGameData* d) {
    if (!d->prctForge) d->prctForge = rt::Array<rt::Float>::of({-1, -1, -1});
    auto isRow = [](const rt::String& id) { return itemRow(id) != nullptr; };
    d->itemsLocked = keepIds(d->itemsLocked, isRow);
    d->skinsLocked = keepIds(d->skinsLocked, isRow);
    if (!d->gpEnabled) d->gpEnabled = new rt::Array<rt::Int>();
    for (CustomGameData::ForcedItem** f : {&d->forcedLeftWeapon, &d->forcedRightWeapon, &d->forcedLeftSkill,
                                           &d->forcedRightSkill})
        if (*f && !itemRow((*f)->id)) *f = nullptr;
}

}  // namespace

// -- life cycle --

CustomGameData* CustomGameData::load(bool reset, std::optional<rt::Int> preset, Profile* user) {
    auto* data = new CustomGameData();
    rt::String name = fileName(preset);
    if (reset || !tool::File::exists(name))
        data->save(preset);
    else
        readFile(data, name);
    normalize(data);
    // Checked against the profile of the root process unless the caller names one.
    if (!user && Main::ME && Main::ME->user) user = Main::ME->user;
    if (user) data->checkIntegrity(user);
    return data;
}

void CustomGameData::save(std::optional<rt::Int> preset) {
    timestamp = std::floor(rt::Clock::nowMs() / 1000.0);
    rt::String text = rt::Json::stringify(rt::Dyn(toJson()), u"\t");
    tool::File::saveBytes(fileName(preset), rt::Bytes::ofText(text));
}

rt::String CustomGameData::fileName(std::optional<rt::Int> preset) {
    rt::Int slot = 0;
    if (Main::ME && Main::ME->options) slot = Main::ME->options->curSlot.value_or(0);
    rt::String name = u"customGameData_" + rt::String::ofInt(slot);
    if (preset) name += u"_customPreset_" + rt::String::ofInt(*preset);
    return name + u".json";
}

rt::DynRecord* CustomGameData::toJson() {
    rt::DynRecord* r = SettingsJson::write(this);
    r->set(u"__uid", rt::Dyn(__uid));
    return r;
}

// -- checks against the profile --

void CustomGameData::checkIntegrity(Profile* user) {
    need(user);
    // What the profile's upgrades allow; -1 (the normal rule) stays.
    numMaxPotions = std::min(numMaxPotions, user->getHealingsCount());
    numSaveMoney = std::min(numSaveMoney, user->getMetaMoneyCount());
    numRecycling = std::min(numRecycling, user->getRecycleCount());
    numForgeRefine = std::min(numForgeRefine, user->hasUnlockedItem(u"ForgeRefine1") ? 1 : 0);

    if (cursedChestNumCurse > MAX_CURSES) cursedChestNumCurse = MAX_CURSES;
    rt::Int bossCells = user->br_numGot();
    numBossDeziz = std::min(numBossDeziz, bossCells);
    if (startingMoney > MAX_STARTING_MONEY) startingMoney = MAX_STARTING_MONEY;
    if (timerPermanent >= TIMER_MODES) timerPermanent = 0;
    if (fixedSeed >= MAX_SEED) fixedSeed = -1;

    if (prctForge) {
        for (rt::Int i = 0; i < prctForge->length(); i++) {
            rt::Int tier = i + 1;
            rt::Float v = (*prctForge)[i];
            rt::Float cap = user->br_getForgeCappedRatio(tier);
            if (v > cap) v = cap;
            rt::Float loot = user->f_getIngameLootRatio(tier);
            if (v > loot) v = loot;
            if (v < 0) v = -1;
            (*prctForge)[i] = v;
        }
    }

    if (bossCells < 1) legendariesDisabled = forgeUndergroundDisabled = unlockFountain = false;
    if (bossCells < 2) unlimitedAmmo = chargedObjectDisabled = freeObjectDisabled = curseHitOnePercent = false;
    if (bossCells <= 2) perkDisabled = oneShotProtectionDisabled = affixesDisabled = false;

    // Only items the profile could meet in a run may be locked.
    itemsLocked = keepIds(itemsLocked, [user](const rt::String& id) {
        rt::DynRecord* row = itemRow(id);
        return row && user->hasUnlockedItem(id) &&
               (cdb::Row::getInt(row, u"group") == META_GROUP || isDroppable(row));
    });

    std::optional<CGPreset> p = getPreset();
    if ((p == CGPreset::SpeedRun && !canUseSpeedRunPreset(user)) ||
        (p == CGPreset::GlassNinja && !canUseGlassNinjaPreset(user)) ||
        (p == CGPreset::FireAndFlame && !canUseFireAndFlame(user)))
        preset = -1;

    if (!weaponIsValid(user, forcedLeftWeapon, forcedRightWeapon)) forcedLeftWeapon = nullptr;
    if (!weaponIsValid(user, forcedRightWeapon, forcedLeftWeapon)) forcedRightWeapon = nullptr;

    for (ForcedItem** skill : {&forcedLeftSkill, &forcedRightSkill}) {
        if (!*skill) continue;
        rt::DynRecord* row = itemRow((*skill)->id);
        if (!row || !user->hasUnlockedItem((*skill)->id) || !isDroppable(row)) *skill = nullptr;
    }
}

bool CustomGameData::weaponIsValid(Profile* user, ForcedItem* weapon, ForcedItem* other) {
    need(user);
    rt::DynRecord* row = weapon ? itemRow(weapon->id) : nullptr;
    if (!row || !user->hasUnlockedItem(weapon->id)) return false;
    bool mainHand = hasTag(row, MAIN_HAND_TAG);
    bool offHand = hasTag(row, OFF_HAND_TAG);
    // An off hand never drops on its own: it comes with its main hand.
    if (!offHand && !isDroppable(row)) return false;
    if (!mainHand && !offHand) return true;

    rt::DynRecord* otherRow = other ? itemRow(other->id) : nullptr;
    if (!otherRow || !user->hasUnlockedItem(other->id)) return false;
    bool otherMain = hasTag(otherRow, MAIN_HAND_TAG);
    bool otherOff = hasTag(otherRow, OFF_HAND_TAG);
    if (!otherMain && !otherOff) return false;
    if (!((mainHand && otherOff) || (offHand && otherMain))) return false;
    return partnerOf(row) == other->id && partnerOf(otherRow) == weapon->id;
}

void CustomGameData::computeLockedItemsStatus(Profile* user) {
    if (!user) return;
    auto* unlocked = new rt::Array<rt::String>();
    for (rt::Array<rt::String>* list : {user->getAllUnlockedWeapons(), user->getAllUnlockedSkills()})
        if (list)
            for (const rt::String& id : *list) unlocked->push(id);
    for (rt::DynRecord* row : *items()->byIndex) {
        rt::String id = cdb::Row::getString(row, u"id");
        if (unlocked->contains(id) && !isDroppable(row)) unlocked->remove(id);
    }
    rt::Int locked = 0;
    if (itemsLocked)
        for (const rt::String& id : *itemsLocked)
            if (unlocked->contains(id)) locked++;
    rt::Int total = unlocked->length();
    hasLockedTooManyItems = total - locked < std::min(total, MIN_UNLOCKED_ITEMS);
}

// -- achievements --

rt::Array<rt::String>* CustomGameData::disablingFieldAchievements() {
    rt::DynRecord* mine = SettingsJson::write(this);
    // A blank instance holds the defaults without taking an object id.
    auto* fresh = static_cast<CustomGameData*>(__class.blank());
    rt::DynRecord* defaults = SettingsJson::write(fresh);
    auto* names = new rt::Array<rt::String>();
    for (const char16_t* field : NO_ACHIEV) {
        rt::String name = rt::String::fromUnits(field);
        if (!sameValue(mine->get(name), defaults->get(name))) names->push(name);
    }
    rt::stableSort(names->begin(), names->length(), [](const rt::String& a, const rt::String& b) {
        return a.toLowerCase().compare(b.toLowerCase()) < 0;
    });
    return names;
}

bool CustomGameData::allowAchievements() {
    if (hasGPModsEnabled()) return false;
    return disablingFieldAchievements()->isEmpty() && !hasLockedTooManyItems;
}

// -- gameplay modifiers --

bool CustomGameData::gpIsEnabled(level::GameplayMod mod) {
    return gpEnabled && gpEnabled->contains(static_cast<rt::Int>(mod));
}

void CustomGameData::enableGP(level::GameplayMod mod) {
    if (!gpEnabled) gpEnabled = new rt::Array<rt::Int>();
    if (!gpIsEnabled(mod)) gpEnabled->push(static_cast<rt::Int>(mod));
}

void CustomGameData::disableGP(level::GameplayMod mod) { removeAll(gpEnabled, static_cast<rt::Int>(mod)); }

rt::Array<level::GameplayMod>* CustomGameData::getGameplayMods() {
    auto* mods = new rt::Array<level::GameplayMod>();
    if (!gpEnabled) return mods;
    // A file of a later program, or edited by hand, may name a modifier this one lacks.
    for (rt::Int i : *gpEnabled)
        if (i >= 0 && i < GP_COUNT) mods->push(static_cast<level::GameplayMod>(i));
    return mods;
}

bool CustomGameData::hasGPModsEnabled() { return !getGameplayMods()->isEmpty(); }

bool CustomGameData::gpCanBeUsedInCustom(level::GameplayMod mod) {
    // The one modifier that exists for other runs only.
    return mod != level::GameplayMod::ChickenLightning;
}

// -- presets --

void CustomGameData::setPreset(std::optional<CGPreset> p) { preset = p ? static_cast<rt::Int>(*p) : -1; }

std::optional<CGPreset> CustomGameData::getPreset() {
    if (preset < 0 || preset >= PRESET_COUNT) return std::nullopt;
    return static_cast<CGPreset>(preset);
}

bool CustomGameData::canUseSpeedRunPreset(Profile* user) { return hasUnlockedAll(user, SPEED_RUN_ITEMS); }

bool CustomGameData::canUseGlassNinjaPreset(Profile* user) { return hasUnlockedAll(user, GLASS_NINJA_ITEMS); }

bool CustomGameData::canUseFireAndFlame(Profile* user) { return hasUnlockedAll(user, FIRE_AND_FLAME_ITEMS); }

bool CustomGameData::canRandomizeSkin(Profile* user) {
    rt::Array<rt::String>* skins = need(user)->listSkinAvailable();
    return skins && skins->length() > 1;
}

// -- locked items --

bool CustomGameData::itemIsLocked(const rt::String& itemId) {
    rt::Array<rt::String>* list = lockListOf(itemId);
    return list->contains(itemId);
}

void CustomGameData::lockItem(const rt::String& itemId) {
    rt::Array<rt::String>* list = lockListOf(itemId);
    if (!list->contains(itemId)) list->push(itemId);
}

void CustomGameData::unlockItem(const rt::String& itemId) { removeAll(lockListOf(itemId), itemId); }

// -- asking --

bool CustomGameData::hasCustomStartEquipment() {
    return forcedLeftWeapon || forcedRightWeapon || forcedLeftSkill || forcedRightSkill;
}

bool CustomGameData::hasCustomForgePrct() {
    if (!prctForge) return false;  // no list: the profile's own shares, as the defaults
    for (rt::Int i = 0; i < 3; i++)
        if (prctForge->get(i) >= 0) return true;
    return false;
}

// -- private --

rt::Array<rt::String>*& CustomGameData::lockListOf(const rt::String& itemId) {
    rt::DynRecord* row = items()->resolve(itemId);  // fails with "Missing item.<id>" for an unknown id
    rt::Array<rt::String>*& list = cdb::Row::getInt(row, u"group") == SKIN_GROUP ? skinsLocked : itemsLocked;
    if (!list) list = new rt::Array<rt::String>();
    return list;
}

template <class V>
void CustomGameData::visitFields(V& v) {
    v(u"customName", customName);
    v(u"numMaxPotions", numMaxPotions);
    v(u"numSaveMoney", numSaveMoney);
    v(u"numRecycling", numRecycling);
    v(u"numForgeRefine", numForgeRefine);
    v(u"cursedChestNumCurse", cursedChestNumCurse);
    v(u"numBossDeziz", numBossDeziz);
    v(u"startingMoney", startingMoney);
    v(u"mutationLimit", mutationLimit);
    v(u"colorless", colorless);
    v(u"legendary", legendary);
    v(u"unlimitedAmmo", unlimitedAmmo);
    v(u"legendariesDisabled", legendariesDisabled);
    v(u"forgeUndergroundDisabled", forgeUndergroundDisabled);
    v(u"perkDisabled", perkDisabled);
    v(u"chargedObjectDisabled", chargedObjectDisabled);
    v(u"freeObjectDisabled", freeObjectDisabled);
    v(u"oneShotProtectionDisabled", oneShotProtectionDisabled);
    v(u"affixesDisabled", affixesDisabled);
    v(u"authorizeDoublons", authorizeDoublons);
    v(u"unlockFountain", unlockFountain);
    v(u"oldShopCategories", oldShopCategories);
    v(u"curseHitOnePercent", curseHitOnePercent);
    v(u"prctForge", prctForge);
    v(u"timerPermanent", timerPermanent);
    v(u"carriedInfection", carriedInfection);
    v(u"hasInfection", hasInfection);
    v(u"hasInfectionForEasyDifficulties", hasInfectionForEasyDifficulties);
    v(u"potionHealInfectionDisabled", potionHealInfectionDisabled);
    v(u"prctOfInfectedFood", prctOfInfectedFood);
    v(u"itemsLocked", itemsLocked);
    v(u"gpEnabled", gpEnabled);
    v(u"randomSkin", randomSkin);
    v(u"randomSkinEveryLevel", randomSkinEveryLevel);
    v(u"skinsLocked", skinsLocked);
    v(u"preset", preset);
    v(u"fixedSeed", fixedSeed);
    v(u"forcedLeftWeapon", forcedLeftWeapon);
    v(u"forcedRightWeapon", forcedRightWeapon);
    v(u"forcedLeftSkill", forcedLeftSkill);
    v(u"forcedRightSkill", forcedRightSkill);
    v(u"timestamp", timestamp);
    v(u"useCustomBindings", useCustomBindings);
    v(u"hasLockedTooManyItems", hasLockedTooManyItems);
}

VV_CLASS(CustomGameData);
