#pragma once
// The reference columns of a room row, resolved to the rows they name: null when the column is
// empty, "Missing <sheet>.<id>" when no such row exists; a null record is a null reference.
#include "rt/Dyn.h"

namespace _Data {

class Room_Impl_ {
public:
    static rt::DynRecord* get_type(const rt::DynRecord* record);  // -> roomType
};

}  // namespace _Data
