#pragma once
// The names of the room groups of the "room" sheet, by stored enum index.
#include "rt/Array.h"
#include "rt/String.h"

namespace _Data {

class Room_group_Impl_ {
public:
    // The names by stored index, made on first use.
    static rt::Array<rt::String>* get_NAMES();

private:
    static rt::Array<rt::String>* NAMES;
};

}  // namespace _Data
