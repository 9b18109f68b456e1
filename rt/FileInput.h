#pragma once
// A byte input stream over a file on disk, kept open until `close`: packed archives stay open
// for the whole run and are read by seeking. Positions are doubles, so files beyond 2 GiB seek
// exactly.
#include "rt/Input.h"

namespace rt {

class FileInput : public Input {
public:
    // Opens the file for reading; throws an Error naming the path and the system's reason.
    static FileInput* open(const String& path);

    Int readByte() override;
    Int readBytes(Bytes* buf, Int pos, Int len) override;
    void close() override;
    Float length() const override { return size; }
    Float tell() const override { return position; }
    bool seek(Float p) override;

    String path() const { return path_; }

private:
    int fd = -1;  // c-glue: the OS's file descriptor, no collected pointer
    Float size = 0;
    Float position = 0;
    String path_;
};

}  // namespace rt
