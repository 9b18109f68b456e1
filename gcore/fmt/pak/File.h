#pragma once
// One entry record of a packed archive's directory: a directory with its children, or a file
// with the place and size of its bytes.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gcore::fmt::pak {

class File : public rt::Object {
public:
    rt::String name;
    bool isDirectory = false;
    rt::Array<File*>* content = nullptr;  // directories only, in file order
    // From the start of the data section as read; the absolute offset in the archive once the
    // file system has registered the record. A double, so archives beyond 2 GiB stay exact.
    rt::Float dataPosition = 0;
    rt::Int dataSize = 0;
    rt::Int checksum = 0;  // written by the archive builder, never verified
};

}  // namespace gcore::fmt::pak
