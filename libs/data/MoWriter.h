#pragma once
// Writes a message catalogue in the layout MoReader reads: the gettext MO layout with every
// string masked by the reader's own table. Used by the catalogue packer and by tests.
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace libs::data {

class MoWriter {
public:
    // The entries (source text -> translation) sorted by the UTF-8 bytes of their source, as
    // gettext orders them, so the same entries always give the same file. An entry with an empty
    // source is the catalogue's header. No hash table is written.
    static rt::Bytes* write(rt::Map<rt::String, rt::String>* entries, bool bigEndian = false);
};

}  // namespace libs::data
