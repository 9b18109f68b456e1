#pragma once
// The rules of a custom game, as the player set them on the custom-game screens: resource limits,
// switched-off game features, infection, locked items and skins, gameplay modifiers, a fixed
// seed, forced starting equipment and a preset. Each save slot has one current set in the JSON
// file "customGameData_<slot>.json" of the save directory and up to five presets in files of
// their own, all mirrored to the cloud. A custom run keeps its own copy in its run data, saved
// with the run through the serialiser.
//
// An int field at -1 means the game's normal rule applies. Whatever the profile has not earned
// (boss cells, unlocked items, upgrades) is taken back by `checkIntegrity`, which asks the
// profile through `CustomGameData::Profile`.
#include <optional>

#include "CGPreset.h"
#include "binser/Serializable.h"
#include "level/GameplayMod.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

class CustomGameData : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // A weapon or skill the run starts with. Saved as an anonymous record.
    class ForcedItem : public rt::Object {
    public:
        ForcedItem() = default;
        ForcedItem(const rt::String& id, rt::Int forgeLevel) : forgeLevel(forgeLevel), id(id) {}
        template <class V>
        void visitFields(V& v) {
            v(u"forgeLevel", forgeLevel);
            v(u"id", id);
        }
        rt::Int forgeLevel = 0;
        rt::String id;  // row of the `item` sheet
    };

    // What the settings ask of the player's profile (the boss-cell queries) and of its item
    // progress (unlocks and upgrades). The profile answers through an object of its own.
    class Profile {
    public:
        virtual ~Profile() = default;
        // Boss cells earned: permanent items tagged as boss runes.
        virtual rt::Int br_numGot() = 0;
        // Highest share of a forge tier (1 to 3) the difficulty allows; 0 for a tier it has none for.
        virtual rt::Float br_getForgeCappedRatio(rt::Int tier) = 0;
        // Healing flasks (0 to 4), money-retention upgrades (0 to 5), recycling upgrades (0 to 2).
        virtual rt::Int getHealingsCount() = 0;
        virtual rt::Int getMetaMoneyCount() = 0;
        virtual rt::Int getRecycleCount() = 0;
        // False for a null id and for an id without a row.
        virtual bool hasUnlockedItem(const rt::String& id) = 0;
        // The share of cells invested in a forge tier, 0 to 1.
        virtual rt::Float f_getIngameLootRatio(rt::Int tier) = 0;
        // Item ids.
        virtual rt::Array<rt::String>* getAllUnlockedWeapons() = 0;
        virtual rt::Array<rt::String>* getAllUnlockedSkills() = 0;
        virtual rt::Array<rt::String>* listSkinAvailable() = 0;
    };

    static constexpr rt::Int PRESET_FILES = 5;  // the player's own presets, files 1 to 5
    // Fewer unlocked droppable weapons and skills than this may not be locked at all.
    static constexpr rt::Int MIN_UNLOCKED_ITEMS = 20;
    static constexpr rt::Int MAX_STARTING_MONEY = 50000;
    static constexpr rt::Int MAX_CURSES = 999;
    static constexpr rt::Int MAX_SEED = 1000000;  // seeds are below this
    static constexpr rt::Int TIMER_MODES = 3;     // timerPermanent is below this
    static constexpr rt::Int SKIN_GROUP = 13;     // `group` of skins in the `item` sheet
    static constexpr rt::Int META_GROUP = 9;      // `group` of permanent upgrades

    // -- life cycle --
    // The defaults; takes the next object id.
    CustomGameData() = default;
    // The settings of the slot's current file, or of preset file `preset` (1 to 5): read
    // leniently over the defaults (a missing file is written with them; an unreadable one is
    // left alone for this load), with item ids the sheet no longer has dropped, then checked
    // against `user`, or without one against the root process's profile when there is one.
    // With reset, the file is first overwritten with the defaults. Loading never writes the
    // checked values back.
    static CustomGameData* load(bool reset = false, std::optional<rt::Int> preset = std::nullopt,
                                Profile* user = nullptr);
    // Stamps `timestamp` and writes the object as tab-indented JSON to preset file `preset`
    // when given, else to the slot's current file.
    void save(std::optional<rt::Int> preset = std::nullopt);
    // The file name in the save directory, for the slot of the options in force (0 without).
    static rt::String fileName(std::optional<rt::Int> preset = std::nullopt);
    // The record `save` writes: one key per field, then "__uid".
    rt::DynRecord* toJson();

    // -- checks against the profile --
    // Clamps every value to what the profile has earned; see the field comments.
    void checkIntegrity(Profile* user);
    // A forced weapon the profile has unlocked and may find in a run; a dual weapon only with
    // its own partner as `other`, one of them the main hand and the other the off hand.
    static bool weaponIsValid(Profile* user, ForcedItem* weapon, ForcedItem* other);
    // Sets `hasLockedTooManyItems`: at least MIN_UNLOCKED_ITEMS of the profile's unlocked
    // droppable weapons and skills must stay unlocked (all of them when it has fewer). Without
    // a profile it does nothing.
    void computeLockedItemsStatus(Profile* user = nullptr);

    // -- achievements --
    // The fields that forbid achievements and differ from the defaults, sorted ignoring case.
    rt::Array<rt::String>* disablingFieldAchievements();
    bool allowAchievements();

    // -- gameplay modifiers --
    bool gpIsEnabled(level::GameplayMod mod);
    void enableGP(level::GameplayMod mod);  // unless enabled already
    void disableGP(level::GameplayMod mod);  // every occurrence: a hand-edited file may repeat it
    // The enabled modifiers in list order; an index outside the modifiers is passed over.
    rt::Array<level::GameplayMod>* getGameplayMods();
    bool hasGPModsEnabled();
    static bool gpCanBeUsedInCustom(level::GameplayMod mod);

    // -- presets --
    void setPreset(std::optional<CGPreset> p);
    // None for -1 and for an index outside the presets.
    std::optional<CGPreset> getPreset();
    static bool canUseSpeedRunPreset(Profile* user);
    static bool canUseGlassNinjaPreset(Profile* user);
    static bool canUseFireAndFlame(Profile* user);
    static bool canRandomizeSkin(Profile* user);

    // -- locked items: the id must be a row of the `item` sheet --
    // Skins (group 13) are looked for in `skinsLocked`, every other item in `itemsLocked`.
    bool itemIsLocked(const rt::String& itemId);
    void lockItem(const rt::String& itemId);    // unless locked already
    void unlockItem(const rt::String& itemId);  // every occurrence

    // -- asking --
    bool hasCustomStartEquipment();
    // Any of the three forge tiers set (0 or more; a tier past the end of the list counts as 0).
    bool hasCustomForgePrct();

    template <class V>
    void visitFields(V& v);

private:
    // The list that locks the item: `skinsLocked` for a skin, `itemsLocked` for any other item
    // (made when missing). Fails with "Missing item.<id>" for an id the sheet does not have.
    rt::Array<rt::String>*& lockListOf(const rt::String& itemId);

public:
    rt::String customName;
    rt::Int numMaxPotions = -1;         // at most the profile's healing flasks
    rt::Int numSaveMoney = -1;          // money-retention level; at most the profile's
    rt::Int numRecycling = -1;          // at most the profile's recycling upgrades
    rt::Int numForgeRefine = -1;        // at most 1, and only with "ForgeRefine1" unlocked
    rt::Int cursedChestNumCurse = -1;   // below 1000
    rt::Int numBossDeziz = -1;          // difficulty in boss cells; at most those earned
    rt::Int startingMoney = -1;         // at most MAX_STARTING_MONEY
    rt::Int mutationLimit = -1;
    bool colorless = false;
    bool legendary = false;
    bool unlimitedAmmo = false;              // needs 2 boss cells
    bool legendariesDisabled = false;        // needs 1 boss cell
    bool forgeUndergroundDisabled = false;   // needs 1 boss cell
    bool perkDisabled = false;               // needs 3 boss cells
    bool chargedObjectDisabled = false;      // needs 2 boss cells
    bool freeObjectDisabled = false;         // needs 2 boss cells
    bool oneShotProtectionDisabled = false;  // needs 3 boss cells
    bool affixesDisabled = false;            // needs 3 boss cells
    bool authorizeDoublons = false;
    bool unlockFountain = false;             // needs 1 boss cell
    bool oldShopCategories = false;
    bool curseHitOnePercent = false;         // needs 2 boss cells
    // Share of each forge tier (1 to 3), 0 to 1; -1 for the profile's own.
    rt::Array<rt::Float>* prctForge = rt::Array<rt::Float>::of({-1, -1, -1});
    rt::Int timerPermanent = 0;  // 0 to 2
    rt::Int carriedInfection = -1;
    bool hasInfection = true;
    bool hasInfectionForEasyDifficulties = false;
    bool potionHealInfectionDisabled = false;
    rt::Float prctOfInfectedFood = -1.0;
    rt::Array<rt::String>* itemsLocked = new rt::Array<rt::String>();  // item ids
    rt::Array<rt::Int>* gpEnabled = new rt::Array<rt::Int>();          // level::GameplayMod indices
    bool randomSkin = false;
    bool randomSkinEveryLevel = false;
    rt::Array<rt::String>* skinsLocked = new rt::Array<rt::String>();  // item ids of skins
    rt::Int preset = -1;     // CGPreset index; -1 for none
    rt::Int fixedSeed = -1;  // below MAX_SEED; -1 for none
    ForcedItem* forcedLeftWeapon = nullptr;
    ForcedItem* forcedRightWeapon = nullptr;
    ForcedItem* forcedLeftSkill = nullptr;
    ForcedItem* forcedRightSkill = nullptr;
    rt::Float timestamp = -1.0;  // seconds since 1970 of the last save
    bool useCustomBindings = false;  // the input controller's custom binding profile during the run
    bool hasLockedTooManyItems = false;  // computed by computeLockedItemsStatus
};
