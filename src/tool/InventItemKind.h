#pragma once
// What an item is (weapon, active skill, talisman, perk...), with its item id: the row id in
// the "item" sheet. The constructor order is the saved form and never changes; every kind but
// __D_Passive carries its item id.
#include "binser/EnumDecl.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace tool {

class InventItemKind : public rt::Object {
    VV_ENUM_KINDS(u"tool.InventItemKind", Weapon, Active, Talisman, BagItem, __D_Passive, Consumable, PreciousLoot,
                  Meta, Perk, Skin, Aspect, BossRushStatueUnlock)

public:
    using Index = Kind;
    static constexpr Kind Weapon = Kind::Weapon;
    static constexpr Kind Active = Kind::Active;
    static constexpr Kind Talisman = Kind::Talisman;
    static constexpr Kind BagItem = Kind::BagItem;
    static constexpr Kind __D_Passive = Kind::__D_Passive;  // no item id, no row
    static constexpr Kind Consumable = Kind::Consumable;
    static constexpr Kind PreciousLoot = Kind::PreciousLoot;
    static constexpr Kind Meta = Kind::Meta;
    static constexpr Kind Perk = Kind::Perk;
    static constexpr Kind Skin = Kind::Skin;
    static constexpr Kind Aspect = Kind::Aspect;
    static constexpr Kind BossRushStatueUnlock = Kind::BossRushStatueUnlock;

    InventItemKind() = default;
    InventItemKind(Index index, const rt::String& itemId) : itemId(itemId) { kind = index; }

    template <class V>
    void visitArgs(V& v) {
        if (kind != Kind::__D_Passive) v(u"itemId", itemId);
    }

    rt::String itemId;  // null for __D_Passive
};

}  // namespace tool
