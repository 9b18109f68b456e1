#pragma once
// The items the hero holds during one run, in the order they were added. So far it answers what
// the tuning formulas ask of it.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace tool {

class InventItem;

class Inventory : public rt::Object {
public:
    // -- queries by id --
    bool hasItem(const rt::String& id) const;

    rt::Array<InventItem*>* items = new rt::Array<InventItem*>();  // never null
    rt::Int nbWeapons = 99999;  // set by the hero's weapon manager
    rt::Int nbActives = 99999;  // set by the hero's active-skill manager
};

}  // namespace tool
