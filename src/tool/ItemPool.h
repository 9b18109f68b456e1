#pragma once
// A shuffled deck of items that a level's loot generator draws from, one pool per item family.
// It draws with the generator's seeded random source, so one level seed gives the same draws;
// when the deck is used up it is shuffled again, avoiding handing out the last item of the old
// order at once. Not saved: the loot generator builds its pools again.
#include "libs/Rand.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Object.h"

namespace tool {

class InventItem;

class ItemPool : public rt::Object {
public:
    // One item per row of sheet "item", in order, then shuffled with rseed (shared with the
    // loot generator).
    ItemPool(rt::Array<rt::DynRecord*>* rows, libs::Rand* rseed);

    // The next item of the deck itself (null past the end of an empty deck); after the last
    // one the deck is shuffled again, before the item is returned.
    InventItem* next();
    // A copy of the next item, with its own permanent id; null for an empty pool.
    InventItem* draw();
    // A copy of the first of up to 2 x length next items that passes; null when none does.
    // Every attempt uses up an item of this cycle of the deck.
    InventItem* drawCond(const rt::Fn<bool(InventItem*)>& cond);
    InventItem* drawGroup(rt::Int group);
    // How many items pass; the deck does not move.
    rt::Int countCond(const rt::Fn<bool(InventItem*)>& cond);
    // Shuffles until neither of the first two items is the old last one, at most 11 times.
    void shuffle();

    rt::Int cursor = 0;  // index in `all` of the next item
    rt::Array<InventItem*>* all = new rt::Array<InventItem*>();
    libs::Rand* rseed = nullptr;
};

}  // namespace tool
