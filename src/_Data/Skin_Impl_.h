#pragma once
// The reference columns of a skin row, resolved to the rows they name: null when the column is
// empty, "Missing <sheet>.<id>" when no such row exists; a null record is a null reference.
#include "rt/Dyn.h"

namespace _Data {

class Skin_Impl_ {
public:
    static rt::DynRecord* get_item(const rt::DynRecord* record);  // -> item
    static rt::DynRecord* get_customHead(const rt::DynRecord* record);  // -> customHead
};

}  // namespace _Data
