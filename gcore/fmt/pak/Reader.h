#pragma once
// Reads the header and directory of a packed archive ("PAK", version, header size, data size,
// the root entry record, "DATA"). Archives are outside input: the header size, every record
// and every file's place are checked against the archive before anything trusts them.
#include "rt/Input.h"

namespace gcore::fmt::pak {

class Data;
class File;

class Reader : public rt::Object {
public:
    explicit Reader(rt::Input* i) : i(i) {}

    // Fails with "Invalid PAK file" (no magic) or "Corrupted PAK header" (sizes, records or
    // places that do not fit the archive, or no "DATA" marker).
    Data* readHeader();
    // One entry record, its children read recursively.
    File* readFile();

    // Directories nest at most this deep; deeper is a damaged archive, not a real tree.
    static constexpr rt::Int MAX_DEPTH = 64;

    rt::Input* i = nullptr;

private:
    File* readFileAt(rt::Int depth);
    [[noreturn]] static void corrupted();
    void checkPlaces(File* f, rt::Int headerSize, rt::Float archiveLength);
};

}  // namespace gcore::fmt::pak
