#pragma once
// A byte input stream over a resource entry: readers that need only a header (image size
// detection) open the entry through one, read what they need and close it.
#include "rt/Input.h"

namespace gcore::fs {

class FileEntry;

class FileInput : public rt::Input {
public:
    // Stores the entry and opens it.
    explicit FileInput(FileEntry* entry);

    // Entries answer 0 past their end instead of failing: header walks must bound themselves.
    rt::Int readByte() override;
    rt::Int readBytes(rt::Bytes* buffer, rt::Int position, rt::Int length) override;
    void skip(rt::Int n) override;
    void close() override;

    FileEntry* f = nullptr;
};

}  // namespace gcore::fs
