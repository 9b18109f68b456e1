#pragma once
// The reference columns of a lore room row, resolved to the rows they name: null when the column is
// empty, "Missing <sheet>.<id>" when no such row exists; a null record is a null reference.
#include "rt/Dyn.h"

namespace _Data {

class LoreRoom_Impl_ {
public:
    static rt::DynRecord* get_room(const rt::DynRecord* record);  // -> room
    static rt::DynRecord* get_requiredMeta(const rt::DynRecord* record);  // -> item
};

}  // namespace _Data
