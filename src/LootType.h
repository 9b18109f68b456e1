#pragma once
// What a monster or a room drops: money, cells, blueprints, items, ammunition and the small
// pick-ups. The constructor order and the arguments of each are the saved form and never change.
#include "binser/EnumDecl.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"
#include "tool/InventItem.h"

class LootType : public rt::Object {
    VV_ENUM_KINDS(u"LootType", MoneyGold, MoneyGem, GenericCell, GenericCellBonus, Blueprint, InvItem, Ammo, LeechDrop,
                  HealDrop, MoneyGoldCombo, MoneyGemCombo, Heart)

public:
    // Which kinds a level drops first when it sorts loot: the higher, the earlier.
    static rt::Int dropPrio(Kind k) {
        static constexpr rt::Int PRIO[] = {6, 6, 4, 5, 1, 0, 7, 7, 7, 0, 0, 3};
        return PRIO[static_cast<int>(k)];
    }
    rt::Int dropPrio() const { return dropPrio(kind); }
    // Sorting order by drop priority: negative when `a` drops before `b`.
    static rt::Int compareDropPrio(const LootType* a, const LootType* b) { return b->dropPrio() - a->dropPrio(); }

    template <class V>
    void visitArgs(V& v) {
        switch (kind) {
            case Kind::MoneyGold:
            case Kind::MoneyGem:
            case Kind::MoneyGoldCombo:
            case Kind::MoneyGemCombo: v(u"v", amount); break;
            case Kind::Blueprint: v(u"id", id); break;
            case Kind::InvItem: v(u"item", item); break;
            case Kind::Ammo:
                v(u"item", item);
                v(u"id", id);
                break;
            case Kind::HealDrop: v(u"ratio", ratio); break;
            case Kind::Heart: v(u"flag", flag); break;
            default: break;
        }
    }

    rt::Int amount = 0;  // money and combo drops
    rt::String id;       // Blueprint: item id; Ammo: its text
    tool::InventItem* item = nullptr;
    double ratio = 0;  // HealDrop
    bool flag = false;  // Heart
};
