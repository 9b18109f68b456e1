#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "src/SaveBlobFixture.h"
#include "src/tool/ItemsFixture.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"

using fixture::ItemsTest;
using tool::InventItem;

namespace {

std::string joined(const rt::Array<rt::String>* list) {
    std::string s;
    for (rt::Int i = 0; i < list->length(); i++) s += (i ? "," : "") + (*list)[i].toStdString();
    return s;
}

}  // namespace

using tool_InventItemModel = ItemsTest;

TEST_F(tool_InventItemModel, StartingAmmunitionAndTheClampOfEveryAssignment) {
    struct Case {
        const char16_t* id;
        rt::Int start, max;
        rt::Int assigned, stored;  // setAmmo(assigned) keeps stored
    };
    for (Case c : {Case{u"Bow", 3, 3, 10, 3}, Case{u"Bow", 3, 3, -4, 0},
                   Case{u"Zero", 0, 0, 5, 0},           // an ammo entry of 0 still clamps
                   Case{u"Sword", 0, 0, -5, -5},        // no ammo entry: stored unchanged
                   Case{u"Trap", 0, 5, 4, 4}}) {        // manual refill starts empty
        InventItem* it = item(c.id);
        EXPECT_EQ(it->ammo, c.start) << rt::String::fromUnits(c.id).utf8();
        EXPECT_EQ(it->getMaxAmmo(), c.max) << rt::String::fromUnits(c.id).utf8();
        it->setAmmo(c.assigned);
        EXPECT_EQ(it->ammo, c.stored) << rt::String::fromUnits(c.id).utf8();
    }
    // ExtraAmmo raises the maximum of an item whose base is 0, and adding it refills.
    InventItem* zero = item(u"Zero");
    zero->addAffix(u"ExtraAmmo");
    EXPECT_EQ(zero->getMaxAmmo(), 2);
    EXPECT_EQ(zero->ammo, 2);
    // A manual-refill item is not refilled by an affix, only by refillAmmo, which shows it.
    InventItem* trap = item(u"Trap");
    trap->addAffix(u"ExtraAmmoFew");
    EXPECT_EQ(trap->ammo, 0);
    trap->refillAmmo();
    EXPECT_EQ(trap->ammo, 6);
    EXPECT_EQ(view->shownAmmo, 6);
    trap->restoreAmmoOnReload(0);
    EXPECT_EQ(trap->ammo, 6);
}

TEST_F(tool_InventItemModel, TheAmmoPerkMultipliesLimitedAmmoBeforeTheExtraAmmoBonuses) {
    view->hero = new tool::Inventory();
    view->hero->items->push(item(u"P_Ammo"));
    InventItem* bow = item(u"Bow");
    EXPECT_EQ(bow->getMaxAmmo(), 6);
    bow->addAffix(u"ExtraAmmo");
    bow->addAffix(u"ExtraAmmoFew");
    EXPECT_EQ(bow->getMaxAmmo(), 9);
    EXPECT_EQ(bow->ammo, 9);
    EXPECT_EQ(item(u"Sling")->getMaxAmmo(), 3);  // "NoAmmoPerk"
    // Ammunition still lying in the level is not given twice.
    bow->setAmmo(0);
    bow->restoreAmmoOnReload(4);
    EXPECT_EQ(bow->ammo, 5);
}

TEST_F(tool_InventItemModel, UnlimitedAmmunitionLeavesEveryValueUnclamped) {
    data()->cgData = new CustomGameData();
    data()->cgData->unlimitedAmmo = true;
    InventItem* bow = item(u"Bow");
    EXPECT_EQ(bow->ammo, 0);
    EXPECT_EQ(bow->getMaxAmmo(), 0);
    bow->setAmmo(50);
    EXPECT_EQ(bow->ammo, 50);
    EXPECT_EQ(bow->clone(false)->ammo, 50);
    bow->addAffix(u"ExtraAmmo");
    EXPECT_EQ(bow->ammo, 50);
}

TEST_F(tool_InventItemModel, PermanentIdsComeFromTheRunCounter) {
    data()->itemPermaId = 40;
    InventItem* a = item(u"Sword");
    InventItem* b = item(u"Axe");
    EXPECT_EQ(a->permanentId, 40);
    EXPECT_EQ(b->permanentId, 41);
    EXPECT_EQ(a->clone(false)->permanentId, 42);
    EXPECT_EQ(a->clone(true)->permanentId, 40);
    EXPECT_EQ(data()->itemPermaId, 44);
    pr::Game::ME = nullptr;
    EXPECT_EQ(item(u"Sword")->permanentId, -1);
}

TEST_F(tool_InventItemModel, FromItemMarksColourlessAndUniqueEquipment) {
    struct Case {
        const char16_t* id;
        const char16_t* affixes;
    };
    for (Case c : {Case{u"Heal", u"Colorless"}, Case{u"Charm", u""}, Case{u"Sword", u""},
                   Case{u"Lonely", u"Unique"}, Case{u"Grenade", u"Unique"}, Case{u"Perk1", u""}})
        EXPECT_EQ(joined(item(c.id)->affixes), rt::String::fromUnits(c.affixes).toStdString()) << rt::String::fromUnits(c.id).utf8();
}

TEST_F(tool_InventItemModel, WhichAffixesAnItemMayReceive) {
    struct Case {
        const char16_t* id;
        const char16_t* held;  // added with force first, comma separated
        const char16_t* affix;
        bool ok;
    };
    for (Case c : {
             Case{u"Sword", u"", u"WeaponOnly", true},      Case{u"Bomb", u"", u"WeaponOnly", false},
             Case{u"Bomb", u"", u"ActiveOnly", true},       Case{u"Charm", u"", u"TalismanOnly", true},
             Case{u"Sword", u"", u"TalismanOnly", false},   Case{u"Perk1", u"", u"Stack", false},
             Case{u"Plain", u"", u"Stack", false},          // "NoAffix"
             Case{u"Sword", u"Stack", u"Stack", true},      Case{u"Sword", u"Hated", u"Hated", false},
             Case{u"Bow", u"", u"NoBow", false},            Case{u"Bow", u"", u"NotLimited", false},
             Case{u"Axe", u"", u"NeedsShield", false},      Case{u"Sword", u"", u"NeedsShield", true},
             Case{u"Sword", u"Stack", u"HatesStack", false}, Case{u"Sword", u"Hater", u"Hated", false},
             Case{u"Axe", u"Dmg1,Dmg2", u"Dmg3", false},    Case{u"Axe", u"Dmg1", u"Dmg3", true},
             Case{u"Sword", u"Dmg1,Dmg2", u"DmgBonus", true},
             Case{u"Sword", u"", u"Legendary", true},       Case{u"Bow", u"", u"Legendary", false},  // not sellable
             Case{u"Charm", u"", u"Legendary", false},      Case{u"Sword", u"", nullptr, false}}) {
        InventItem* it = item(c.id);
        for (const rt::String& a : *rt::String::fromUnits(c.held).split(u","))
            if (a.length() > 0) it->addAffix(a, true);
        rt::String affix = c.affix ? rt::String::fromUnits(c.affix) : rt::String();
        EXPECT_EQ(it->canReceiveAffix(affix), c.ok)
            << rt::String::fromUnits(c.id).utf8() << " " << rt::String::fromUnits(c.held).utf8() << " +"
            << (c.affix ? affix.utf8() : "null");
    }
}

TEST_F(tool_InventItemModel, ARefusedAffixFailsUnlessForced) {
    data()->itemPermaId = 7;
    InventItem* sword = item(u"Sword");
    sword->setItemLevel(2);
    sword->addAffix(u"Hated");
    EXPECT_EQ(errorOf([&] { sword->addAffix(u"Hated"); }), rt::String(u"Illegal affix Hated on (#7) Sword-II<Hated>"));
    EXPECT_EQ(joined(sword->affixes), "Hated");
    sword->addAffix(u"Hated", true);
    EXPECT_EQ(joined(sword->affixes), "Hated,Hated");
}

TEST_F(tool_InventItemModel, ASynchronisedAffixReachesTheOtherHalfOnce) {
    InventItem* base = item(u"Twin");
    InventItem* off = base->createPairedItem();
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->getItemKind(), rt::String(u"TwinOff"));
    EXPECT_EQ(off->get_pairedItem(), base);
    EXPECT_EQ(base->get_pairedItem(), off);
    EXPECT_EQ(item(u"Sword")->createPairedItem(), nullptr);

    off->addAffix(u"Sync");
    EXPECT_EQ(joined(base->affixes), "Sync");
    EXPECT_EQ(joined(off->affixes), "Sync");
    // The other half already holding it more often gets nothing.
    off->affixes->push(u"Sync");
    off->affixes->push(u"Sync");
    base->addAffix(u"Sync");
    EXPECT_EQ(joined(base->affixes), "Sync,Sync");
    EXPECT_EQ(joined(off->affixes), "Sync,Sync,Sync");
    base->addAffix(u"Stack");  // not synchronised
    EXPECT_FALSE(off->hasAffix(u"Stack"));
}

TEST_F(tool_InventItemModel, ACloneKeepsWhatItCanTakeAndParksTheRestInactive) {
    InventItem* lega = item(u"LegA");
    lega->addAffix(u"Legendary");
    lega->addAffix(u"Special", true);
    lega->addAffix(u"WeaponOnly");
    lega->addInactiveAffix(u"Stack");
    lega->posID = 1;
    lega->setItemLevel(4);
    lega->overridedMoneyValue = 5;
    InventItem* legb = lega->clone(false, u"LegB");
    EXPECT_EQ(legb->getItemKind(), rt::String(u"LegB"));
    EXPECT_EQ(joined(legb->affixes), "Legendary,Special,WeaponOnly,Stack");
    EXPECT_EQ(joined(legb->inactiveAffixes), "");
    EXPECT_EQ(legb->posID, 1);
    EXPECT_EQ(legb->getRawItemLevel(), 4);
    EXPECT_FALSE(legb->overridedMoneyValue.has_value());
    // Into an item that does not list the legendary affix, and into an active.
    EXPECT_EQ(joined(lega->clone(false, u"Axe")->inactiveAffixes), "Special");
    InventItem* bomb = lega->clone(true, u"Bomb");
    EXPECT_EQ(joined(bomb->affixes), "Legendary,Stack");
    EXPECT_EQ(joined(bomb->inactiveAffixes), "Special,WeaponOnly");
}

TEST_F(tool_InventItemModel, RemovingAffixesAndDroppingThoseTheSheetLost) {
    InventItem* sword = item(u"Sword");
    sword->addAffix(u"Stack");
    sword->addAffix(u"Stack");
    sword->inactiveAffixes->push(u"Stack");
    sword->addInactiveAffix(u"Stack");  // already there: nothing
    sword->addInactiveAffix(u"Dmg1");
    sword->removeOneAffix(u"Stack");
    EXPECT_EQ(joined(sword->affixes), "Stack");
    sword->removeOneAffix(u"Dmg1");
    EXPECT_EQ(joined(sword->inactiveAffixes), "Stack");
    sword->removeAllAffixes(u"Stack");
    EXPECT_EQ(sword->affixes->length() + sword->inactiveAffixes->length(), 0);

    sword->affixes->push(u"Gone");
    sword->affixes->push(u"Stack");
    sword->affixes->push(u"Gone");
    sword->inactiveAffixes->push(u"Gone");
    sword->onReload();
    EXPECT_EQ(joined(sword->affixes), "Stack");
    EXPECT_EQ(joined(sword->inactiveAffixes), "");
}

TEST_F(tool_InventItemModel, SimilaritySamenessDoublonsAndSynergy) {
    InventItem* a = item(u"Sword");
    InventItem* b = item(u"Sword");
    EXPECT_TRUE(std::isnan(a->getAffixSimilarityRatio(b)));  // no affix of group 2 or 3
    EXPECT_FALSE(a->getAffixSimilarityRatio(b) >= 0.7);
    a->addAffix(u"Dmg1");
    a->addAffix(u"Dmg2");
    a->addAffix(u"Stack");
    b->addAffix(u"Dmg2");
    EXPECT_DOUBLE_EQ(a->getAffixSimilarityRatio(b), 0.5);
    EXPECT_FALSE(a->isSame(b));
    b->addAffix(u"Dmg1");
    b->addAffix(u"Stack");
    EXPECT_TRUE(a->isSame(b));
    EXPECT_FALSE(a->isSame(item(u"Axe")));
    EXPECT_TRUE(item(u"Charm")->isSame(item(u"Amulet")));  // talismans compare affixes only

    EXPECT_FALSE(item(u"Sword")->authorizeDoublons());
    InventItem* legend = item(u"Sword")->addAffix(u"Legendary");
    EXPECT_TRUE(legend->authorizeDoublons());
    data()->cgData = new CustomGameData();
    data()->cgData->authorizeDoublons = true;
    EXPECT_TRUE(item(u"Axe")->authorizeDoublons());
    EXPECT_FALSE(item(u"Lonely")->authorizeDoublons());  // "Unique" never

    InventItem* fire = item(u"Sword");
    fire->addAffix(u"Fire");
    EXPECT_EQ(fire->countSynergy(u"Burn", true), 2);
    EXPECT_EQ(fire->countSynergy(u"Burn", false), 1);
    EXPECT_EQ(fire->countSynergy(u"Ice", true), 0);
    EXPECT_EQ(InventItem::create(new tool::InventItemKind(tool::InventItemKind::Kind::__D_Passive, u"x"))
                  ->countSynergy(u"Burn", true),
              0);
}

TEST_F(tool_InventItemModel, HealingKindsFollowTheFoodChoice) {
    EXPECT_TRUE(item(u"Meat")->isSmallHealing());
    EXPECT_TRUE(item(u"Feast")->isLargeHealing());
    EXPECT_TRUE(item(u"FlaskRefill")->isHealingOrFlask());
    EXPECT_FALSE(item(u"FlaskRefill")->isHealing());
    // Without the application's options nothing is of the wrong kind, and nothing changes.
    InventItem* meat = item(u"Meat");
    EXPECT_FALSE(meat->isWrongHealingKind());
    EXPECT_EQ(InventItem::fixHealingKind(meat), meat);
    EXPECT_EQ(InventItem::fixHealingKind(nullptr), nullptr);
}

TEST_F(tool_InventItemModel, EveryFieldComesBackFromASaveWithTheLinksKept) {
    fixture::useGameClasses();
    EXPECT_EQ(fixture::schemaText(item(u"Sword")),
              "kind:PEnum(tool.InventItemKind) pairedItem:PSerializable(tool.InventItem) posID:PInt _itemLevel:PInt "
              "affixes:PArray(PString) inactiveAffixes:PArray(PString) ammo:PInt permanentId:PInt "
              "altItem:PSerializable(tool.InventItem) overridedMoneyValue:PNull(PInt)");
    data()->itemPermaId = 3;
    InventItem* base = item(u"Twin");
    base->createPairedItem();
    base->posID = 1;
    base->setItemLevel(5);
    base->addAffix(u"Stack");
    base->addInactiveAffix(u"Dmg1");
    base->altItem = item(u"Bow");
    base->altItem->setAmmo(2);
    base->overridedMoneyValue = 77;
    InventItem* back = fixture::roundTrip(base);
    EXPECT_EQ(back->kind->kind, tool::InventItemKind::Kind::Weapon);
    EXPECT_EQ(back->getItemKind(), rt::String(u"Twin"));
    EXPECT_EQ(back->posID, 1);
    EXPECT_EQ(back->getRawItemLevel(), 5);
    EXPECT_EQ(joined(back->affixes), "Stack");
    EXPECT_EQ(joined(back->inactiveAffixes), "Dmg1");
    EXPECT_EQ(back->permanentId, 3);
    EXPECT_EQ(back->overridedMoneyValue, std::optional<rt::Int>(77));
    ASSERT_NE(back->pairedItem, nullptr);
    EXPECT_EQ(back->pairedItem->getItemKind(), rt::String(u"TwinOff"));
    EXPECT_EQ(back->pairedItem->pairedItem, back);
    ASSERT_NE(back->altItem, nullptr);
    EXPECT_EQ(back->altItem->ammo, 2);
    EXPECT_FALSE(back->getCountdown().has_value());
}
