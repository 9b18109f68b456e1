#pragma once
// What an item is (weapon, active skill, talisman, perk...), with its item id: the row id in
// the "item" sheet. The case order is the saved form and never changes.
#include "rt/Object.h"
#include "rt/String.h"

namespace tool {

class InventItemKind : public rt::Object {
public:
    enum Index : rt::Int {
        Weapon,
        Active,
        Talisman,
        BagItem,
        __D_Passive,  // no item id, no row
        Consumable,
        PreciousLoot,
        Meta,
        Perk,
        Skin,
        Aspect,
        BossRushStatueUnlock,
    };

    InventItemKind(Index index, const rt::String& itemId) : index(index), itemId(itemId) {}

    Index index = Weapon;
    rt::String itemId;  // null for __D_Passive
};

}  // namespace tool
