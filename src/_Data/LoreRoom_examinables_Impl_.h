#pragma once
// The reference columns of an entry of a lore room's examinables, resolved to the rows they name: null when the column is
// empty, "Missing <sheet>.<id>" when no such row exists; a null record is a null reference.
#include "rt/Dyn.h"

namespace _Data {

class LoreRoom_examinables_Impl_ {
public:
    static rt::DynRecord* get_customItemDrop(const rt::DynRecord* record);  // -> item
};

}  // namespace _Data
