#pragma once
// The reference columns of an entry of a mob's blueprints, resolved to the rows they name: null when the column is
// empty, "Missing <sheet>.<id>" when no such row exists; a null record is a null reference.
#include "rt/Dyn.h"

namespace _Data {

class Mob_blueprints_Impl_ {
public:
    static rt::DynRecord* get_item(const rt::DynRecord* record);  // -> item
    static rt::DynRecord* get_rarity(const rt::DynRecord* record);  // -> blueprintDrop
};

}  // namespace _Data
