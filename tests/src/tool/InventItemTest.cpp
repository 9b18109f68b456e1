#include "tool/InventItem.h"

#include <gtest/gtest.h>

#include "rt/Error.h"
#include "src/DataFixture.h"
#include "tool/Inventory.h"

TEST(tool_InventItem, KindFollowsTheRowGroup) {
    fixture::loadDatabase(R"([{"name": "affix", "columns": "id:Id", "lines": [{"id": "Colorless"}]},
        {"name": "item", "columns": "id:Id group:Int", "lines": [
        {"id": "g0", "group": 0}, {"id": "g3", "group": 3}, {"id": "g4", "group": 4}, {"id": "g6", "group": 6},
        {"id": "g7", "group": 7}, {"id": "g8", "group": 8}, {"id": "g9", "group": 9}, {"id": "g10", "group": 10},
        {"id": "g11", "group": 11}, {"id": "g12", "group": 12}, {"id": "g13", "group": 13}, {"id": "g14", "group": 14},
        {"id": "g15", "group": 15}, {"id": "g16", "group": 16}, {"id": "neg", "group": -1}]}])");
    using K = tool::InventItemKind::Kind;
    struct Case {
        const char16_t* id;
        K kind;
    };
    for (Case c : {Case{u"g0", K::Active}, Case{u"g3", K::Active}, Case{u"g4", K::Weapon}, Case{u"g6", K::Weapon},
                   Case{u"g7", K::Talisman}, Case{u"g8", K::BagItem}, Case{u"g9", K::Meta}, Case{u"g10", K::Consumable},
                   Case{u"g11", K::PreciousLoot}, Case{u"g12", K::Perk}, Case{u"g13", K::Skin}, Case{u"g14", K::Aspect},
                   Case{u"g15", K::BossRushStatueUnlock}}) {
        tool::InventItem* item = tool::InventItem::fromItem(rt::String::fromUnits(c.id));
        EXPECT_EQ(item->kind->kind, c.kind) << rt::String::fromUnits(c.id).utf8();
        EXPECT_EQ(item->getItemKind(), rt::String::fromUnits(c.id));
        EXPECT_EQ(item->_itemLevel, 1);
    }
    EXPECT_EQ(tool::InventItem::fromItem(u"g4", 3)->_itemLevel, 3);
    auto errorOf = [](const char16_t* id) {
        try {
            tool::InventItem::fromItem(rt::String::fromUnits(id));
        } catch (const rt::Error& e) {
            return e.message();
        }
        return rt::String(u"(no error)");
    };
    EXPECT_EQ(errorOf(u"g16"), rt::String(u"Cannot convert g16(16) into InventItem"));
    EXPECT_EQ(errorOf(u"neg"), rt::String(u"Cannot convert neg(-1) into InventItem"));
    EXPECT_EQ(errorOf(u"nothing"), rt::String(u"Invalid ItemKind: nothing"));

    auto* inventory = new tool::Inventory();
    EXPECT_FALSE(inventory->hasItem(u"g4"));
    inventory->items->push(tool::InventItem::fromItem(u"g4"));
    EXPECT_TRUE(inventory->hasItem(u"g4"));
    EXPECT_FALSE(inventory->hasItem(u"g6"));
}
