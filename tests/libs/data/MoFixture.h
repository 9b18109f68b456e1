#pragma once
// Message catalogues made in a test, in the MO layout the game reads: masked strings, words in
// the byte order asked for, no hash table. Written independently of the packer tool, so the
// reader is checked against the layout rather than against its twin.
#include <initializer_list>

#include "rt/Bytes.h"

namespace fixture {

struct MoEntry {
    const char* original;    // UTF-8
    const char* translated;  // UTF-8
};

rt::Bytes* moBytes(std::initializer_list<MoEntry> entries, bool bigEndian = false);
// Writes a 32-bit word at pos in the byte order asked for.
void putWord(rt::Bytes* b, rt::Int pos, rt::UInt v, bool bigEndian = false);

}  // namespace fixture
