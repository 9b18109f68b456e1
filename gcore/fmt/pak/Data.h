#pragma once
// The parsed header of a packed archive.
#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore::fmt::pak {

class File;

class Data : public rt::Object {
public:
    rt::Int version = 0;
    File* root = nullptr;
    rt::Int headerSize = 0;  // everything before the data section: also where the data starts
    rt::Int dataSize = 0;
};

}  // namespace gcore::fmt::pak
