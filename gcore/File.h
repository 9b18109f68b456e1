#pragma once
// Whole-file operations of the engine, used by the game's save-file code.
#include "rt/Bytes.h"
#include "rt/String.h"

namespace gcore {

class File {
public:
    static bool exists(const rt::String& path);
    // Deletes the file, ignoring every error: a missing file is no error. ("delete" is a C++
    // keyword.)
    static void delete_(const rt::String& path);
    static rt::Bytes* getBytes(const rt::String& path);
    static void saveBytes(const rt::String& path, const rt::Bytes* bytes);
};

}  // namespace gcore
