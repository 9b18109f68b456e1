// The constant tables that start-up gives to game classes: loot drop priorities, the entity
// classes a level keeps lists for, and the circular-collision layers.
#include <gtest/gtest.h>

#include "CollisionLayersData.h"
#include "LootType.h"
#include "binser/ClassInfo.h"
#include "pr/LevelAnnotations.h"

TEST(LootType, DropPriorityOrdersKinds) {
    using K = LootType::Kind;
    struct Case { K kind; rt::Int prio; };
    for (Case c : {Case{K::MoneyGold, 6}, Case{K::MoneyGem, 6}, Case{K::GenericCell, 4}, Case{K::GenericCellBonus, 5},
                   Case{K::Blueprint, 1}, Case{K::InvItem, 0}, Case{K::Ammo, 7}, Case{K::LeechDrop, 7},
                   Case{K::HealDrop, 7}, Case{K::MoneyGoldCombo, 0}, Case{K::MoneyGemCombo, 0}, Case{K::Heart, 3}})
        EXPECT_EQ(LootType::dropPrio(c.kind), c.prio) << static_cast<int>(c.kind);
    LootType heal, cell;
    heal.kind = K::HealDrop;
    cell.kind = K::GenericCell;
    EXPECT_LT(LootType::compareDropPrio(&heal, &cell), 0);  // heals drop before cells
    EXPECT_GT(LootType::compareDropPrio(&cell, &heal), 0);
    EXPECT_EQ(LootType::compareDropPrio(&heal, &heal), 0);
}

TEST(pr_LevelAnnotations, EntityClassListsAreTheNameIdsOfTheirClasses) {
    rt::Array<rt::Int>* ids = pr::LevelAnnotations::entitiesByClassUsed();
    ASSERT_EQ(ids->length(), 222);
    EXPECT_EQ(ids, pr::LevelAnnotations::entitiesByClassUsed());  // made once
    EXPECT_EQ((*ids)[0], binser::ClassInfo::nameId(u"pow.PolloPower"));
    EXPECT_EQ((*ids)[221], 38538);  // Entity, last
    for (rt::Int i = 0; i < ids->length(); i++)
        for (rt::Int j = i + 1; j < ids->length(); j++)
            ASSERT_NE((*ids)[i], (*ids)[j]) << rt::String::fromUnits(pr::LevelAnnotations::ENTITIES_BY_CLASS_USED_NAMES[j]).toStdString();
    // The classes every level asks for by kind are in the list.
    for (const char16_t* name : {u"en.Mob", u"en.Hero", u"en.Interactive", u"en.Loot", u"en.mob.Boss", u"en.Bullet"}) {
        rt::Int id = binser::ClassInfo::nameId(rt::String::fromUnits(name));
        bool found = false;
        for (rt::Int v : *ids) found = found || v == id;
        EXPECT_TRUE(found) << rt::String::fromUnits(name).toStdString();
    }
}

TEST(CollisionLayersData, MasksOfEachLayer) {
    struct Case { rt::Int layer, mask; };
    for (Case c : {Case{0, 0}, Case{0x40000000, 0x4000002F}, Case{1, 0x4000003F}, Case{2, 0x4000002F}, Case{4, 3},
                   Case{8, 3}, Case{16, 1}, Case{32, 0x4000002F}, Case{64, 0}})
        EXPECT_EQ(CollisionLayersData::maskOf(c.layer), c.mask) << c.layer;
    EXPECT_EQ(CollisionLayersData::collisionLayers()->size(), 8);
    EXPECT_EQ(CollisionLayersData::collisionLayers(), CollisionLayersData::collisionLayers());  // made once
}
