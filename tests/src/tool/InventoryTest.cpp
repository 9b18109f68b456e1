#include "tool/Inventory.h"

#include <gtest/gtest.h>

#include <string>

#include "src/SaveBlobFixture.h"
#include "src/tool/ItemsFixture.h"
#include "tool/InventItem.h"

using fixture::ItemsTest;
using tool::InventItem;
using tool::Inventory;

namespace {

// The inventory of a first hero: two weapon slots, two active slots.
class tool_Inventory : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        inv = new Inventory();
        inv->nbWeapons = 2;
        inv->nbActives = 2;
    }
    InventItem* add(const char16_t* id) { return inv->add(item(id)); }
    Inventory* inv = nullptr;
};

}  // namespace

TEST_F(tool_Inventory, WeaponsAndActivesTakeTheLowestFreeSlotOfTheirOwn) {
    InventItem* sword = add(u"Sword");
    InventItem* bomb = add(u"Bomb");
    InventItem* charm = add(u"Charm");
    InventItem* perk = add(u"Perk1");
    EXPECT_EQ(sword->posID, 0);
    EXPECT_EQ(bomb->posID, 0);  // a separate numbering
    EXPECT_EQ(charm->posID, -1);
    EXPECT_EQ(perk->posID, -1);
    EXPECT_EQ(inv->getEquippedWeaponOn(0), sword);
    EXPECT_EQ(inv->getActiveOn(0), bomb);
    EXPECT_EQ(add(u"Axe")->posID, 1);
    EXPECT_FALSE(inv->hasEmptyWeaponSlot());
    EXPECT_TRUE(inv->hasEmptyActiveSlot());
    EXPECT_TRUE(inv->isEquiped(sword));
    EXPECT_FALSE(inv->isEquiped(charm));

    // A third weapon is refused after the log line, and stays listed in no slot.
    InventItem* third = item(u"Hammer");
    EXPECT_EQ(errorOf([&] { inv->add(third); }), rt::String(u"You can't stock Weapon : Hammer - Use ReplaceItem UI"));
    EXPECT_TRUE(inv->items->contains(third));
    EXPECT_EQ(third->posID, -1);
    add(u"Turret");
    EXPECT_EQ(errorOf([&] { add(u"Grenade"); }), rt::String(u"You can't stock Actives : Grenade - Use ReplaceItem UI"));

    EXPECT_EQ(errorOf([&] { add(u"Amulet"); }), rt::String(u"Already have a talisman!"));
    EXPECT_EQ(errorOf([&] { inv->equip(item(u"Meat")); }), rt::String(u"Consumable(Meat) should never go to inventory!"));
    EXPECT_EQ(errorOf([&] { inv->equip(InventItem::create(new tool::InventItemKind(tool::InventItemKind::Kind::__D_Passive, u""))); }),
              rt::String(u"Deprecated!"));
}

TEST_F(tool_Inventory, BeforeTheManagersSetTheCountsEverySlotIsFree) {
    inv = new Inventory();
    inv->add(item(u"Sword"));
    inv->add(item(u"Axe"));
    inv->putInBackpack(item(u"Hammer"));
    EXPECT_EQ(inv->add(item(u"Zero"))->posID, 3);
}

TEST_F(tool_Inventory, TheBackpackIsNeitherEquippedNorRemovedWithTheEquipment) {
    InventItem* sword = add(u"Sword");
    sword->addAffix(u"Stack");
    add(u"Bomb");
    add(u"Charm");
    add(u"Perk1");
    add(u"Aspect1");
    add(u"TacticUp");
    InventItem* packed = inv->putInBackpack(item(u"Hammer"));
    packed->addAffix(u"Dmg1");
    EXPECT_EQ(packed->posID, 2);
    EXPECT_EQ(inv->getBackpackWeapon(), packed);
    EXPECT_TRUE(inv->hasWeaponInBackpack());
    EXPECT_FALSE(inv->isEquiped(packed));
    EXPECT_TRUE(inv->hasEquipedAffix(u"Stack"));
    EXPECT_FALSE(inv->hasEquipedAffix(u"Dmg1"));
    EXPECT_EQ(errorOf([&] { inv->putInBackpack(item(u"Axe")); }),
              rt::String(u"You can't stock Weapon : Axe in full backpack."));
    EXPECT_EQ(errorOf([&] { inv->putInBackpack(item(u"Bomb")); }), rt::String(u"Items in backpack must be weapons."));

    inv->removeAllEquipments();
    std::string left;
    for (InventItem* i : *inv->items) left += i->getItemKind().toStdString() + " ";
    EXPECT_EQ(left, "Aspect1 Hammer ");
    inv->removeAllAspects();
    EXPECT_EQ(inv->items->length(), 1);
}

TEST_F(tool_Inventory, ReplaceKeepsTheSlotOfTheOldItem) {
    add(u"Sword");
    InventItem* axe = add(u"Axe");
    inv->remove(inv->getEquippedWeaponOn(0));
    InventItem* hammer = inv->replace(axe, item(u"Hammer"));
    EXPECT_EQ(hammer->posID, 1);  // slot 0 was free
    EXPECT_FALSE(inv->items->contains(axe));
    EXPECT_EQ(axe->posID, -1);
    InventItem* packed = inv->putInBackpack(item(u"Zero"));
    EXPECT_EQ(inv->replace(packed, item(u"Sword"))->posID, 2);
    InventItem* bomb = add(u"Bomb");
    EXPECT_EQ(errorOf([&] { inv->replace(bomb, item(u"Axe")); }).substr(0, 15), rt::String(u"Cannot replace "));
    EXPECT_TRUE(inv->items->contains(bomb));
    InventItem* charm = add(u"Charm");
    EXPECT_EQ(inv->replace(charm, item(u"Amulet"))->posID, -1);
}

TEST_F(tool_Inventory, SwappingExchangesOnlyTheFirstTwoSlots) {
    InventItem* sword = add(u"Sword");
    inv->swapWeapons();
    EXPECT_EQ(sword->posID, 1);
    InventItem* axe = add(u"Axe");
    EXPECT_EQ(axe->posID, 0);
    inv->swapWeapons();
    EXPECT_EQ(sword->posID, 0);
    EXPECT_EQ(axe->posID, 1);
    InventItem* bomb = add(u"Bomb");
    inv->swapSkills();
    EXPECT_EQ(bomb->posID, 1);
    EXPECT_EQ(sword->posID, 0);

    EXPECT_TRUE(inv->canWeaponsSwap(false));
    EXPECT_TRUE(inv->canWeaponsSwap(true));
    inv->replace(axe, item(u"Hammer"));  // group 5
    EXPECT_FALSE(inv->canWeaponsSwap(true));
    EXPECT_TRUE(inv->canWeaponsSwap(false));
}

TEST_F(tool_Inventory, WhenThePlayerMustChooseWhatToGiveUp) {
    struct Case {
        const char16_t* held;  // comma separated, added in order
        const char16_t* picked;
        bool decide;
    };
    for (Case c : {Case{u"DiziroziCloth", u"Charm", false}, Case{u"Amulet", u"Charm", true}, Case{u"", u"Charm", false},
                   Case{u"Sword", u"Twin", true},            // a dual weapon with any weapon equipped
                   Case{u"", u"Twin", false},                Case{u"Sword,Axe", u"Hammer", true},
                   Case{u"Sword", u"Sword", true},           // held, duplicates not allowed
                   Case{u"Bat", u"Sword", true},             // a transformed form counts as held
                   Case{u"Sword", u"Axe", false},            Case{u"Bomb,Turret", u"Heal", true},
                   Case{u"Bomb", u"Bomb", true},             Case{u"Bomb", u"Turret", false},
                   Case{u"Perk1", u"Perk1", false},          Case{u"Sword,Axe", u"TacticUp", false}}) {
        inv = new Inventory();
        inv->nbWeapons = 2;
        inv->nbActives = 2;
        for (const rt::String& id : *rt::String::fromUnits(c.held).split(u","))
            if (id.length() > 0) inv->add(InventItem::fromItem(id));
        EXPECT_EQ(inv->needPlayerDecision(item(c.picked)), c.decide)
            << rt::String::fromUnits(c.held).utf8() << " + " << rt::String::fromUnits(c.picked).utf8();
    }
    // A held legendary copy is skipped, unless the picked item is unique.
    inv = new Inventory();
    inv->nbWeapons = 2;
    inv->add(item(u"Axe"))->addAffix(u"Legendary", true);
    EXPECT_FALSE(inv->needPlayerDecision(item(u"Axe")));
    inv->add(item(u"Lonely"))->addAffix(u"Legendary", true);
    inv->remove(inv->getEquippedWeaponOn(0));
    EXPECT_TRUE(inv->needPlayerDecision(item(u"Lonely")));
}

TEST_F(tool_Inventory, FindsAnItemItsTransformedFormsAndItsLinkedItems) {
    InventItem* hammer = add(u"Hammer");
    EXPECT_EQ(inv->findItemKindOrTransformed(u"Kin"), hammer);  // third pass: linkedItems
    InventItem* axe = add(u"Axe");
    EXPECT_EQ(inv->findItemKindOrTransformed(u"Kin"), axe);     // second pass wins: linkedItem
    InventItem* bat = inv->putInBackpack(item(u"Bat"));
    EXPECT_EQ(inv->findItemKindOrTransformed(u"Sword"), bat);  // Bat's other form is Sword
    EXPECT_FALSE(inv->hasItemKindOrTransformed(u"Bow"));
    bat->addAffix(u"Legendary", true);
    EXPECT_EQ(inv->findItemKindOrTransformed(u"Sword", true), nullptr);
    EXPECT_EQ(inv->findItemKindOrTransformed(u"Sword", false), bat);
}

TEST_F(tool_Inventory, ScrollCountsAddTheAffixesOfWornItemsAndTheMainStat) {
    add(u"TacticUp");
    add(u"TacticUp");
    InventItem* sword = add(u"Sword");
    sword->addAffix(u"TacticUp");
    sword->addAffix(u"ColorlessUp");
    inv->putInBackpack(item(u"Hammer"))->addAffix(u"TacticUp");  // the backpack does not count
    EXPECT_EQ(inv->countTacticUp(), 4);
    EXPECT_EQ(inv->countTacticUp(false), 2);
    EXPECT_EQ(inv->countBrutalityUp(), 0);
    EXPECT_EQ(inv->getMainTier(true), rt::String(u"Tactic"));

    struct Case {
        rt::Int b, t, s;
        const char16_t* main;
    };
    for (Case c : {Case{1, 1, 1, u"Brutality"}, Case{0, 1, 1, u"Tactic"}, Case{0, 0, 1, u"Survival"},
                   Case{2, 3, 1, u"Tactic"}, Case{0, 0, 0, u"Brutality"}}) {
        inv = new Inventory();
        for (rt::Int i = 0; i < c.b; i++) add(u"BrutalityUp");
        for (rt::Int i = 0; i < c.t; i++) add(u"TacticUp");
        for (rt::Int i = 0; i < c.s; i++) add(u"SurvivalUp");
        EXPECT_EQ(inv->getMainTier(false), rt::String::fromUnits(c.main)) << c.b << c.t << c.s;
    }
}

TEST_F(tool_Inventory, GroupQueriesAndDamageReduction) {
    add(u"Perk1");
    add(u"Perk1");
    add(u"Aspect1");
    InventItem* charm = add(u"Charm");
    charm->addAffix(u"DefensiveItem");
    charm->setItemLevel(4);  // a defensive talisman at level 4: one stat bonus, 5 % reduction
    InventItem* sword = inv->putInBackpack(item(u"Sword"));
    sword->addAffix(u"DefensiveItem");
    sword->setItemLevel(4);  // two stat bonuses at 1 %
    EXPECT_EQ(inv->countItemGroup(12), 2);
    EXPECT_EQ(inv->getAllPerks()->length(), 2);
    EXPECT_TRUE(inv->hasPerk() && inv->hasAspect() && inv->hasTalisman());
    EXPECT_EQ(inv->getTalisman(), charm);
    EXPECT_EQ(inv->countItemKind(u"Perk1"), 2);
    EXPECT_NEAR(inv->getDamageReduction(), 0.07, 1e-12);
    EXPECT_EQ(inv->getByPermanentId(charm->permanentId), charm);
    EXPECT_EQ(inv->getByPermanentId(-5), nullptr);
    EXPECT_TRUE(inv->removeOne(u"Perk1"));
    EXPECT_EQ(inv->countItemKind(u"Perk1"), 1);
    inv->removeAll(u"Perk1");
    EXPECT_FALSE(inv->removeOne(u"Perk1"));
}

TEST_F(tool_Inventory, TheBackpackSlotNeedsTheUnlockAndTheHerosManager) {
    InventItem* axe = item(u"Axe");
    view->profile = new tool::ItemMetaManager();
    view->profile->unlockItem(u"BackpackUnlock");
    view->backpackSlots = 1;
    EXPECT_FALSE(Inventory::canPutInBackpack(axe));  // no hero
    view->hero = inv;
    EXPECT_TRUE(Inventory::canPutInBackpack(axe));
    EXPECT_FALSE(Inventory::canPutInBackpack(item(u"Twin")));
    EXPECT_FALSE(Inventory::canPutInBackpack(item(u"Bomb")));
    EXPECT_FALSE(Inventory::canPutInBackpack(item(u"Sword")->addAffix(u"CantPutInBackpack")));
    view->backpackSlots = 0;
    EXPECT_FALSE(Inventory::hasBackpackSlot());
    view->backpackSlots = 1;
    view->profile->relockItem(u"BackpackUnlock");
    EXPECT_FALSE(Inventory::hasBackpackSlot());
}

TEST_F(tool_Inventory, ACloneKeepsIdsSlotsAndPairsButNotTheSlotCounts) {
    InventItem* twin = add(u"Twin");
    InventItem* off = twin->createPairedItem();
    inv->items->push(off);
    add(u"Bow")->setAmmo(1);
    Inventory* copy = inv->clone();
    EXPECT_EQ(copy->nbWeapons, 99999);
    ASSERT_EQ(copy->items->length(), 3);
    InventItem* twinCopy = (*copy->items)[0];
    EXPECT_NE(twinCopy, twin);
    EXPECT_EQ(twinCopy->permanentId, twin->permanentId);
    EXPECT_EQ(twinCopy->posID, twin->posID);
    EXPECT_EQ(twinCopy->pairedItem, (*copy->items)[1]);
    EXPECT_EQ((*copy->items)[1]->pairedItem, twinCopy);
    EXPECT_EQ((*copy->items)[2]->ammo, 1);
}

TEST_F(tool_Inventory, ReloadMendsSharedIdsAndDropsItemsTheSheetsLost) {
    InventItem* a = add(u"Sword");
    InventItem* b = add(u"Axe");
    InventItem* old = add(u"Perk1");
    b->permanentId = a->permanentId;
    old->kind = new tool::InventItemKind(tool::InventItemKind::Kind::Weapon, u"Old");
    old->_itemData = nullptr;
    a->affixes->push(u"Gone");
    data()->itemPermaId = 90;
    fixture::useGameClasses();
    EXPECT_EQ(fixture::schemaText(inv), "items:PArray(PSerializable(tool.InventItem))");
    Inventory* back = fixture::roundTrip(inv);
    EXPECT_EQ(back->nbWeapons, 99999);
    back->onReload();
    ASSERT_EQ(back->items->length(), 2);
    EXPECT_EQ((*back->items)[0]->permanentId, a->permanentId);
    EXPECT_EQ((*back->items)[1]->permanentId, 90);
    EXPECT_EQ((*back->items)[0]->affixes->length(), 0);
}
