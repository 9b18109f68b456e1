#include "tool/ItemPool.h"

#include "cdb/Row.h"
#include "tool/InventItem.h"

namespace tool {

ItemPool::ItemPool(rt::Array<rt::DynRecord*>* rows, libs::Rand* rseed) : rseed(rseed) {
    for (rt::DynRecord* row : *rows) all->push(InventItem::fromItem(cdb::Row::getString(row, u"id")));
    cursor = 0;
    shuffle();
}

InventItem* ItemPool::next() {
    rt::Int i = cursor;
    cursor = i + 1;
    InventItem* item = all->get(i);
    if (cursor >= all->length()) {
        cursor = 0;
        shuffle();
    }
    return item;
}

InventItem* ItemPool::draw() {
    if (all->length() == 0) return nullptr;
    return next()->clone(false);
}

InventItem* ItemPool::drawCond(const rt::Fn<bool(InventItem*)>& cond) {
    if (all->length() == 0) return nullptr;
    for (rt::Int attempt = 0; attempt < 2 * all->length(); attempt++) {
        InventItem* item = next();
        if (cond(item)) return item->clone(false);
    }
    return nullptr;
}

InventItem* ItemPool::drawGroup(rt::Int group) {
    return drawCond(rt::Fn<bool(InventItem*)>([group](InventItem* item) { return item->isGroup(group); }));
}

rt::Int ItemPool::countCond(const rt::Fn<bool(InventItem*)>& cond) {
    rt::Int n = 0;
    for (InventItem* item : *all)
        if (cond(item)) n++;
    return n;
}

void ItemPool::shuffle() {
    InventItem* last = all->last();
    for (int attempt = 0; attempt < 11; attempt++) {
        for (rt::Int i = all->length(); i >= 1; i--) {
            rt::Int j = rseed->random(i);
            InventItem* t = (*all)[i - 1];
            (*all)[i - 1] = (*all)[j];
            (*all)[j] = t;
        }
        if (all->length() == 0) continue;  // nothing to avoid: the shuffles draw nothing
        if (all->get(0) != last && all->get(1) != last) break;
    }
}

}  // namespace tool
