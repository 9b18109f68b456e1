#pragma once
// Reads one message catalogue: the gettext MO layout (32-bit words, little- or big-endian as the
// magic word says), with every string stored XOR-masked by a byte table built once per run. The
// catalogue packer masks with the same table (decrypt is its own inverse), so the two cannot
// drift apart.
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace libs::data {

class MoReader : public rt::Object {
public:
    static const rt::Int MAGIC;   // 0x950412de: words little-endian
    static const rt::Int MAGIC2;  // 0xde120495: the same number in the other byte order, words big-endian

    // -- life cycle --
    explicit MoReader(const rt::Bytes* bytes);
    // Builds the shared mask table the first time; later calls do nothing.
    void init();

    // -- reading --
    // The whole catalogue: source text -> translation. The header entry (empty source) and
    // untranslated entries (empty translation) are left out. Fails with "Bad MO file header : "
    // or "Bad MO file format revision : " and the word read, or "Eof" when a string runs past
    // the end of the data.
    rt::Map<rt::String, rt::String>* parse();
    // One string through the 8-byte descriptor (length, then file offset) at `offset`.
    rt::String getString(rt::Int offset);
    rt::String getOriginalString(rt::Int i);
    rt::String getTranslatedString(rt::Int i);

    // -- the mask --
    // Masks or unmasks, in place, the bytes of one whole string: byte i is XORed with the low
    // byte of maskTable[(length XOR i) mod MASK_TABLE_SIZE].
    static void decrypt(rt::Bytes* bytes);

    static bool inited;
    static const rt::Int MASK_TABLE_SIZE;
    static rt::Array<rt::Int>* maskTable;  // one byte value per entry; null until built

    rt::Int original_table_offset = 0;
    rt::Int translated_table_offset = 0;
    rt::Int hash_num_entries = 0;  // read and kept, not used
    rt::Int hash_offset = 0;       // read and kept, not used
    const rt::Bytes* data = nullptr;

private:
    static void buildMaskTable();
    rt::Int readInt32();
    void seek(rt::Int position);  // clamped to the data

    rt::Int pos = 0;
    bool bigEndian = false;
};

}  // namespace libs::data
