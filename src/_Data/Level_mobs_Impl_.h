#pragma once
// The reference columns of an entry of a level's mobs, resolved to the rows they name: null when the column is
// empty, "Missing <sheet>.<id>" when no such row exists; a null record is a null reference.
#include "rt/Dyn.h"

namespace _Data {

class Level_mobs_Impl_ {
public:
    static rt::DynRecord* get_mob(const rt::DynRecord* record);  // -> mob
    static rt::DynRecord* get_requiredLevel(const rt::DynRecord* record);  // -> level
};

}  // namespace _Data
