#pragma once
// The reference columns of the props record of an item row, resolved to the rows they name: null when the column is
// empty, "Missing <sheet>.<id>" when no such row exists; a null record is a null reference.
#include "rt/Dyn.h"

namespace _Data {

class Item_props_Impl_ {
public:
    static rt::DynRecord* get_sideKickMob(const rt::DynRecord* record);  // -> mob
    static rt::DynRecord* get_reqItem(const rt::DynRecord* record);  // -> item
    static rt::DynRecord* get_item(const rt::DynRecord* record);  // -> item
    static rt::DynRecord* get_linkedItem(const rt::DynRecord* record);  // -> item
};

}  // namespace _Data
