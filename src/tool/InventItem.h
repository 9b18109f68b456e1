#pragma once
// One item instance: a row of the "item" sheet (its item id) plus the state of this one copy.
// So far it holds what the database lookups need: the kind, the level and the cached row; it is
// saved by reference with its kind and level (rooms keep the items of their loot, shops and
// secret exits).
#include <optional>

#include "binser/Serializable.h"
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "tool/InventItemKind.h"

namespace tool {

class InventItem : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    // -- construction --
    InventItem() = default;
    explicit InventItem(InventItemKind* kind) : kind(kind) {}
    // The item for an item id, its kind taken from the row's group (0-3 active, 4-6 weapon,
    // 7 talisman, 8 bag item, 9 meta, 10 consumable, 11 precious loot, 12 perk, 13 skin,
    // 14 aspect, 15 boss-rush statue unlock). Fails for an unknown id or another group.
    static InventItem* fromItem(const rt::String& id, std::optional<rt::Int> level = std::nullopt);

    // -- the row --
    // The item's "item" row, looked up on first use and kept; null for an item without id.
    rt::DynRecord* get_itemData();
    rt::String getItemKind() const { return kind ? kind->itemId : rt::String(); }

    InventItemKind* kind = nullptr;
    rt::Int posID = -1;
    rt::Int _itemLevel = 1;
    rt::DynRecord* _itemData = nullptr;  // never saved
};

}  // namespace tool
