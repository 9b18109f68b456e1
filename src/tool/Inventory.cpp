#include "tool/Inventory.h"

#include "tool/InventItem.h"

namespace tool {

bool Inventory::hasItem(const rt::String& id) const {
    for (InventItem* item : *items)
        if (item->getItemKind() == id) return true;
    return false;
}

}  // namespace tool
