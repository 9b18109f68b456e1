#pragma once
// The reference columns of an entry of a hero's skills, resolved to the rows they name: null when the column is
// empty, "Missing <sheet>.<id>" when no such row exists; a null record is a null reference.
#include "rt/Dyn.h"

namespace _Data {

class Hero_skills_Impl_ {
public:
    static rt::DynRecord* get_requiredItem(const rt::DynRecord* record);  // -> item
    static rt::DynRecord* get_forbiddenItem(const rt::DynRecord* record);  // -> item
};

}  // namespace _Data
