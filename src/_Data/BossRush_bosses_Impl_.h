#pragma once
// The reference columns of an entry of a boss-rush row's bosses, resolved to the rows they name: null when the column is
// empty, "Missing <sheet>.<id>" when no such row exists; a null record is a null reference.
#include "rt/Dyn.h"

namespace _Data {

class BossRush_bosses_Impl_ {
public:
    static rt::DynRecord* get_boss(const rt::DynRecord* record);  // -> mob
    static rt::DynRecord* get_level(const rt::DynRecord* record);  // -> level
};

}  // namespace _Data
