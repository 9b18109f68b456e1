#pragma once
// Builds packed archives: the content tools' folder becomes res.pak at build time, and tests
// make their archives in code. Files are stored in the order they were added; each carries the
// CRC-32 of its bytes as its checksum.
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gcore::fmt::pak {

class File;

class Writer : public rt::Object {
public:
    Writer();

    // Adds a file at a slash-separated path, making its directories as needed. A path added
    // twice keeps its first place and takes the new bytes.
    void addFile(const rt::String& path, const rt::Bytes* bytes);
    void addDirectory(const rt::String& path);
    // Adds every file under a folder on disk, its paths relative to the folder, in name order.
    void addFolder(const rt::String& folder);
    // The whole archive.
    rt::Bytes* build();

    rt::Int version = 1;
    // Stores every file position as a 64-bit double (flag bit 1), as archives beyond 2 GiB need.
    bool doublePositions = false;
    rt::String rootName = u"";

private:
    File* dirAt(const rt::String& path);
    void addFolderRec(const rt::String& folder, const rt::String& prefix);

    File* root = nullptr;
    rt::Array<File*>* order = nullptr;          // files in the order their bytes are stored
    rt::Array<const rt::Bytes*>* data = nullptr;  // their bytes, same order
};

}  // namespace gcore::fmt::pak
