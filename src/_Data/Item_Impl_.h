#pragma once
// The reference columns of an item row, resolved to the rows they name: null when the column is
// empty, "Missing <sheet>.<id>" when no such row exists; a null record is a null reference.
#include "rt/Dyn.h"

namespace _Data {

class Item_Impl_ {
public:
    static rt::DynRecord* get_tier1(const rt::DynRecord* record);  // -> tier
    static rt::DynRecord* get_tier2(const rt::DynRecord* record);  // -> tier
    static rt::DynRecord* get_dlc(const rt::DynRecord* record);  // -> dlc
};

}  // namespace _Data
