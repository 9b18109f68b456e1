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
