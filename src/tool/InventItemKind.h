#pragma once
// What an item is (weapon, active skill, talisman, perk...), with its item id: the row id in
// the "item" sheet. The constructor order is the saved form and never changes.
#include "binser/EnumDecl.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace tool {

class InventItemKind : public rt::Object {
    VV_ENUM_KINDS(u"tool.InventItemKind", Weapon, Active, Talisman, BagItem,
                  __D_Passive,  // no item id, no row
                  Consumable, PreciousLoot, Meta, Perk, Skin, Aspect, BossRushStatueUnlock)

    InventItemKind() = default;  // blank, as loading makes it
    InventItemKind(Kind kind, const rt::String& itemId) : itemId(kind == Kind::__D_Passive ? rt::String() : itemId) {
        this->kind = kind;
    }

    // The constructor's name, with the item id in parentheses when it has one: "Weapon(Sword)".
    rt::String toString() const;

    template <class V>
    void visitArgs(V& v) {
        if (kind != Kind::__D_Passive) v(u"itemId", itemId);
    }

    rt::String itemId;  // null for __D_Passive
};

}  // namespace tool
