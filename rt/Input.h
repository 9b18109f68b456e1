#pragma once
// A byte input stream: archives, image headers, texture containers, sound files. Reads are
// little-endian unless `bigEndian` is set; a read past the end throws the "Eof" error, so a
// cut-off file never yields made-up values. Streams that can seek (bytes in memory, files on
// disk) say so through `length`, `tell` and `seek`.
#include "rt/Bytes.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace rt {

class Input : public Object {
public:
    // -- bytes --
    // One byte, 0..255; throws Eof at the end.
    virtual Int readByte() = 0;
    // Up to len bytes into buf at pos; how many were read (0 only at the end when len > 0).
    virtual Int readBytes(Bytes* buf, Int pos, Int len);
    // Exactly len bytes, or Eof.
    void readFullBytes(Bytes* buf, Int pos, Int len);
    // A new buffer of exactly len bytes, or Eof.
    Bytes* read(Int len);
    // Skips n bytes (reading them when the stream cannot seek); Eof when fewer are left.
    virtual void skip(Int n);
    virtual void close() {}

    // -- numbers, in the stream's byte order --
    Int readInt8();
    Int readInt16();
    Int readUInt16();
    Int readInt24();
    Int readInt32();
    Float readFloat();   // 32-bit IEEE
    Float readDouble();  // 64-bit IEEE
    // len bytes read as UTF-8.
    String readString(Int len);

    // -- seeking: streams that cannot seek answer -1 / false --
    virtual Float length() const { return -1; }
    virtual Float tell() const { return -1; }
    // Moves to an absolute byte position; false when the stream cannot go there.
    virtual bool seek(Float position) { return false; }

    bool bigEndian = false;

protected:
    [[noreturn]] static void eof();
};

}  // namespace rt
