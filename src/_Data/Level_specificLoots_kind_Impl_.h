#pragma once
// The names of the kinds of a level's specific loots, by stored enum index.
#include "rt/Array.h"
#include "rt/String.h"

namespace _Data {

class Level_specificLoots_kind_Impl_ {
public:
    // The names by stored index, made on first use.
    static rt::Array<rt::String>* get_NAMES();

private:
    static rt::Array<rt::String>* NAMES;
};

}  // namespace _Data
