#pragma once
// The reference columns of an entry of an affix's forbiddenTags, resolved to the rows they name: null when the column is
// empty, "Missing <sheet>.<id>" when no such row exists; a null record is a null reference.
#include "rt/Dyn.h"

namespace _Data {

class Affix_forbiddenTags_Impl_ {
public:
    static rt::DynRecord* get_tag(const rt::DynRecord* record);  // -> itemTag
};

}  // namespace _Data
