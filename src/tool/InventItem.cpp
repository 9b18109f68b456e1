#include "tool/InventItem.h"

#include "Data.h"
#include "binser/SavedClass.h"
#include "cdb/Row.h"
#include "rt/Error.h"

namespace tool {

namespace {

// The kind of each item group, by group.
const InventItemKind::Index KIND_OF_GROUP[16] = {
    InventItemKind::Active,    InventItemKind::Active,       InventItemKind::Active,     InventItemKind::Active,
    InventItemKind::Weapon,    InventItemKind::Weapon,       InventItemKind::Weapon,     InventItemKind::Talisman,
    InventItemKind::BagItem,   InventItemKind::Meta,         InventItemKind::Consumable, InventItemKind::PreciousLoot,
    InventItemKind::Perk,      InventItemKind::Skin,         InventItemKind::Aspect,     InventItemKind::BossRushStatueUnlock,
};

}  // namespace

InventItem* InventItem::fromItem(const rt::String& id, std::optional<rt::Int> level) {
    if (!Data::item) rt::throwNull(u"The game database is not loaded");
    rt::DynRecord* row = id.isNull() ? nullptr : Data::item->byId->get(id);
    if (!row) throw rt::Error(u"Invalid ItemKind: " + id);
    rt::Int group = cdb::Row::getInt(row, u"group");
    if (group < 0 || group > 15)
        throw rt::Error(u"Cannot convert " + id + u"(" + rt::String::ofInt(group) + u") into InventItem");
    auto* item = new InventItem(new InventItemKind(KIND_OF_GROUP[group], id));
    item->_itemData = row;
    if (level) item->_itemLevel = *level;
    return item;
}

rt::DynRecord* InventItem::get_itemData() {
    if (!_itemData && kind && !kind->itemId.isNull() && Data::item) _itemData = Data::item->byId->get(kind->itemId);
    return _itemData;
}

}  // namespace tool

template <class V>
void tool::InventItem::visitFields(V& v) {
    v(u"kind", kind);
    v(u"_itemLevel", _itemLevel);
}
VV_CLASS(tool::InventItem);
