#pragma once
// The reference columns of a level row, resolved to the rows they name: null when the column is
// empty, "Missing <sheet>.<id>" when no such row exists; a null record is a null reference.
#include "rt/Dyn.h"

namespace _Data {

class Level_Impl_ {
public:
    static rt::DynRecord* get_biome(const rt::DynRecord* record);  // -> biome
    static rt::DynRecord* get_transitionTo(const rt::DynRecord* record);  // -> level
    static rt::DynRecord* get_bonusTripleScrollAfterBC(const rt::DynRecord* record);  // -> difficulty
    static rt::DynRecord* get_dlc(const rt::DynRecord* record);  // -> dlc
};

}  // namespace _Data
