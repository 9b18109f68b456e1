#pragma once
// Resource file systems: every resource of the game is a file addressed by a slash-separated,
// case-sensitive path without a leading "/" ("atlas/hero.atlas"). The packed archives
// (gcore::fmt::pak::FileSystem) are the one the game installs; gcore::fs::MultiFileSystem stacks
// several; gcore::fs::BytesFileEntry wraps bytes already in memory (downloaded pictures).
// Entries are read whole (getBytes) or sequentially (open, read, skip, close), see FileEntry.
#include "rt/Object.h"
#include "rt/String.h"

namespace gcore::fs {

class FileEntry;

// The interface every resource file system implements.
class FileSystem : public rt::Object {
public:
    virtual FileEntry* getRoot() = 0;
    // The entry at path; throws the NotFound error when there is none.
    virtual FileEntry* get(const rt::String& path) = 0;
    virtual bool exists(const rt::String& path) = 0;
};

}  // namespace gcore::fs
