#pragma once
// The reference columns of an entry of a level's specificSubBiome, resolved to the rows they name: null when the column is
// empty, "Missing <sheet>.<id>" when no such row exists; a null record is a null reference.
#include "rt/Dyn.h"

namespace _Data {

class Level_specificSubBiome_Impl_ {
public:
    static rt::DynRecord* get_biome(const rt::DynRecord* record);  // -> biome
};

}  // namespace _Data
