#pragma once
// One item instance: a row of the "item" sheet (its item id) plus the state of this one copy:
// kind, level, affixes in effect and inactive, ammunition, the permanent id that the inventory
// finds it by, and links to a paired and an alternative item. Everything the row fixes (group,
// tags, tiers, base ammunition, price, cooldown, name) is read from the row on demand; the row
// is looked up once and kept.
//
// Item groups (the row's `group`): 0-3 active skills, 4-6 weapons, 7 talisman (0-7 together are
// the equipment groups), 8 bag item, 9 meta, 10 consumable, 11 precious loot, 12 perk, 13 skin,
// 14 aspect, 15 boss-rush statue unlock.
//
// Rules that depend on the running game read its run data through `pr::Game::ME` and what lies
// beyond it (the hero, the HUD, the profile) through `InventItem::gameView`.
#include <optional>

#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "tool/InventItemKind.h"

namespace tool {

class Inventory;
class InventItem;
class ItemMetaManager;

// What items ask of the running game beyond its run data. The game installs its own answers in
// `InventItem::gameView`; with none installed, items answer as in a game without hero, HUD or
// profile.
class ItemGameView : public rt::Object {
public:
    // The hero's (live) inventory; null when the game has no hero.
    virtual Inventory* heroInventory() = 0;
    // Whether the hero is of the second hero's class, whose legendary items level like others.
    virtual bool heroIsSecondHero() = 0;
    // The hero's tier for this item (the tier of the stat that scales it).
    virtual rt::Int getRelevantTierFor(InventItem* item) = 0;
    // Backpack slots of the hero's weapon manager; 0 when there is no hero.
    virtual rt::Int heroBackpackSlots() = 0;
    // The player profile's item progression; null when there is no profile.
    virtual ItemMetaManager* profileItemMeta() = 0;
    // Whether the current game runs the boss rush.
    virtual bool isBossRush() = 0;
    // The healing items that the loot of this run gives, by the player's food choice.
    virtual rt::String smallHealingKind() = 0;
    virtual rt::String largeHealingKind() = 0;
    // The hero's bonus life (what the juggernaut active scales its damage by).
    virtual rt::Float heroBonusLife() = 0;
    // Shows the item's new ammunition on the HUD.
    virtual void updateAmmo(InventItem* item) = 0;
};

// Anything whose stat tiers decide which tiers affect an item (an entity).
class TierHolder {
public:
    virtual ~TierHolder() = default;
    // The holder's value of a tier row id ("Brutality", "Tactic", "Survival").
    virtual rt::Float getTierValueFromTierId(const rt::String& tier) = 0;
};

class InventItem : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // A countdown that something owning the item shows for it.
    struct Countdown {
        rt::Int i = 0;
        std::optional<rt::Int> max;
    };
    using CountdownFn = rt::Fn<std::optional<Countdown>()>;

    static constexpr rt::Int DEFAULT_TIER_IF_NULL = 1;
    static ItemGameView* gameView;  // null: no hero, HUD or profile to ask

    // -- construction and copies --
    InventItem() = default;  // blank, as loading makes it: declared initial values only
    // A fresh item of that kind: draws its permanent id from the run data and its starting
    // ammunition (none while ammunition is unlimited or for "ManualAmmoRefill" items).
    static InventItem* create(InventItemKind* kind) { return (new InventItem())->construct(kind); }
    InventItem* construct(InventItemKind* kind);
    // The item for an item id, its kind taken from the row's group; a colourless (tierless)
    // active or weapon gets "Colorless", a "Unique" one "Unique". Fails with "Invalid ItemKind: "
    // for an id without row and with "Cannot convert ..." for a group outside 0..15.
    static InventItem* fromItem(const rt::String& id, std::optional<rt::Int> level = std::nullopt);
    // A copy with a new permanent id unless kept, or, with otherItemId, a copy that becomes that
    // item. Affixes the copy cannot take go inactive (a legendary keeps the legendary affixes
    // both rows list). Links, price override and countdown are not copied.
    InventItem* clone(bool keepPermanentId, const rt::String& otherItemId = rt::String());
    // For a "DualWeaponBase" item: builds the other half named by the row's props.item and links
    // the two to each other; null for any other item.
    InventItem* createPairedItem();
    InventItem* get_pairedItem() const { return pairedItem; }
    InventItem* setPairedItem(InventItem* item) { return pairedItem = item; }

    // -- the row --
    // The item's "item" row, looked up on first use and kept; null for an item without id.
    rt::DynRecord* get_itemData();
    rt::String getItemKind() const { return kind ? kind->itemId : rt::String(); }

    // -- ammunition: ammo stays in 0..getMaxAmmo() while the item has ammunition and it is
    //    not unlimited --
    rt::Int getMaxAmmo();
    void setAmmo(rt::Int v);
    void refillAmmo();
    // Ammunition back to its maximum after a reload, less the ammunition drops of this item
    // that still lie in the level (counted by the caller) so none is given twice.
    void restoreAmmoOnReload(rt::Int ammoDropsInLevel);

    // -- affixes --
    bool canReceiveAffixes();
    bool canReceiveAffix(const rt::String& affix);
    // Fails with "Illegal affix ..." for a refused affix unless forced; refills the ammunition to
    // its new maximum; an affix synchronised between paired items reaches the other half too.
    InventItem* addAffix(const rt::String& affix, bool force = false);
    void addInactiveAffix(const rt::String& affix);
    void removeOneAffix(const rt::String& affix);
    void removeAllAffixes(const rt::String& affix);
    void clearAffixes();
    bool hasAffix(const rt::String& affix) const;  // in effect only
    // The share of this item's affixes of groups 2 and 3 that `other` has too; not a number
    // when this item has none.
    rt::Float getAffixSimilarityRatio(InventItem* other);
    // Whether the item may be held although an item of the same id already is.
    bool authorizeDoublons();

    // -- tags, groups, identity --
    bool hasTag(const rt::String& tag);  // false without row
    bool isGroup(rt::Int group);
    std::optional<rt::Int> getGroup();  // none without row
    bool isSame(InventItem* other);

    // -- healing kinds --
    bool isHealing();
    bool isHealingOrFlask();
    bool isSmallHealing();
    bool isLargeHealing();
    bool isWrongHealingKind();
    static InventItem* fixHealingKind(InventItem* item);

    // -- synergy --
    bool canHaveSynergy();
    rt::Int countSynergy(const rt::String& tag, bool trigger);

    // -- levels and bonuses --
    rt::Int getRawItemLevel() const { return _itemLevel; }
    rt::Int setItemLevel(rt::Int level) { return _itemLevel = level; }
    rt::Int getAdjustedItemLevel();
    rt::Int getUpgradeLevel() const;
    rt::Int getStatBonusCount();
    rt::Int getRandomTierAffixCount();
    rt::Int getMiscAffixCount();
    bool hasDamageBonus();
    bool hasDamageReduction();
    bool hasLevels();
    rt::Float getDamageBonus();
    rt::Float getDamageReduction();
    static bool canBeUpgraded(rt::DynRecord* row);
    bool canBeForged();

    // -- tiers --
    bool hasTierScaling();
    bool isTierCategory(const rt::String& tier);
    bool isAffectedByTier(TierHolder* entity, const rt::String& tier);

    // -- active skills --
    rt::Float getActiveCooldown(rt::Int brutalityTier, rt::Int tacticTier);  // seconds
    rt::Int getHeartsCost();

    // -- names --
    rt::String getOnlyName();
    rt::String getNameSuffix();
    rt::String getHtmlName(const rt::String& tier = rt::String());
    // The text form for logs and errors, e.g. "(#12) Wea0-Sword-II<A,B>".
    rt::String toString();
    rt::String __string() { return toString(); }

    // -- prices --
    rt::Int getDefaultPriceWithAffixes();
    rt::Int getBrPriceWithAffixes();
    rt::Int getDefaultPriceWithoutAffixes();
    bool canBeSold(bool withRecycling = true);
    rt::Int getSellValue(bool withRecycling = true);
    rt::Int getForgeRerollCost();
    rt::Int getForgeRefineCost();

    // -- descriptions: templates whose "::"-delimited variables are filled with values worked
    //    out for the current hero's tier of the item (plus tierOffset) --
    // The gameplay description; "" when there is none. The tier selector passes an offset of 1.
    rt::String getGameplayDesc(rt::Int tierOffset = 0);
    rt::String getAffixDesc(const rt::String& affix);
    // The filled text; null for a null text; the text itself without props or variables.
    rt::String _replaceVars(const rt::String& text, rt::DynRecord* props, bool isAffix = false, rt::Int tierOffset = 0);

    // -- damage figures of the item's card --
    // The item's "weapon" row (its own, else the one its props.item names); null for none.
    rt::DynRecord* getWeaponData();
    rt::Int getBaseWeaponDPS(bool crit = false);
    rt::Float getShieldAbsorb();
    rt::Float getBaseShieldDamage(bool crit = false);
    bool activeHasDamage();
    rt::Float getBaseActiveDamage();
    bool activeHasDPS();
    rt::Float getBaseActiveDPS();
    rt::Float getPetBaseActiveDPS();

    // -- reading data values as numbers --
    // A number; a bool 1 or 0; a list its element, or the mean of its first two; a text its
    // characters after the first as hexadecimal; anything else and absent 0.
    static rt::Float averagedValue(const rt::Dyn& v);
    // As averagedValue, except lists: [x] is x jittered by up to 10 % (a whole x stays whole;
    // none under Cdb::NO_RANDOM), [a, b, ...] a random value from a to b.
    static rt::Float rolledValue(const rt::Dyn& v);

    // -- after loading --
    // Drops every affix id that no longer has a row in sheet "affix".
    void onReload();

    template <class V>
    void visitFields(V& v);

    InventItemKind* kind = nullptr;
    InventItem* pairedItem = nullptr;
    rt::Int posID = -1;  // slot given by the inventory; -1 in no slot
    rt::Int _itemLevel = 1;
    rt::Array<rt::String>* affixes = new rt::Array<rt::String>();          // in effect; never null
    rt::Array<rt::String>* inactiveAffixes = new rt::Array<rt::String>();  // kept without effect; never null
    rt::Int ammo = 0;
    rt::Int permanentId = -1;  // unique within the run; -1 when made without run data
    InventItem* altItem = nullptr;
    std::optional<rt::Int> overridedMoneyValue;  // replaces the row's base price
    rt::DynRecord* _itemData = nullptr;  // never saved: looked up again
    CountdownFn getCountdown;            // never saved: back to the default (none)

private:
    rt::DynRecord* needRow();
    bool hasAmmunition();
    rt::Int basePrice();
    bool isEquipmentGroup();
    // The tier the descriptions work with: the hero's for this item plus the offset.
    rt::Int descriptionTier(rt::Int tierOffset);
    rt::Float scaledVariable(const rt::String& token, rt::DynRecord* props, bool isAffix, rt::Int tier);
    rt::Float specificScaling(const rt::String& name, rt::DynRecord* props, rt::Int tier);
    // The affix ids in effect and inactive, in order, without the side effects of addAffix.
    void copyAffixesTo(InventItem* result);
};

}  // namespace tool
