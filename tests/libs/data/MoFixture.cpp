#include "libs/data/MoFixture.h"

#include <cstring>

#include "libs/data/MoReader.h"

namespace fixture {

void putWord(rt::Bytes* b, rt::Int pos, rt::UInt v, bool bigEndian) {
    for (int k = 0; k < 4; k++) {
        int shift = bigEndian ? 24 - 8 * k : 8 * k;
        b->set(pos + k, static_cast<std::uint8_t>(v >> shift));
    }
}

rt::Bytes* moBytes(std::initializer_list<MoEntry> entries, bool bigEndian) {
    rt::Int n = static_cast<rt::Int>(entries.size());
    rt::Int stringsAt = 28 + 16 * n;
    rt::Int total = stringsAt;
    for (const MoEntry& e : entries) total += static_cast<rt::Int>(std::strlen(e.original) + std::strlen(e.translated));
    rt::Bytes* b = rt::Bytes::alloc(total);
    putWord(b, 0, 0x950412deu, bigEndian);
    putWord(b, 4, 0, bigEndian);
    putWord(b, 8, static_cast<rt::UInt>(n), bigEndian);
    putWord(b, 12, 28, bigEndian);
    putWord(b, 16, static_cast<rt::UInt>(28 + 8 * n), bigEndian);
    putWord(b, 20, 0, bigEndian);
    putWord(b, 24, static_cast<rt::UInt>(stringsAt), bigEndian);
    rt::Int at = stringsAt;
    rt::Int i = 0;
    for (const MoEntry& e : entries) {
        const char* both[2] = {e.original, e.translated};
        for (int side = 0; side < 2; side++) {
            rt::Int len = static_cast<rt::Int>(std::strlen(both[side]));
            rt::Bytes* s = rt::Bytes::ofData(both[side], static_cast<std::size_t>(len));
            libs::data::MoReader::decrypt(s);  // masking and unmasking are the same operation
            b->blit(at, s, 0, len);
            rt::Int descriptor = 28 + 8 * n * side + 8 * i;
            putWord(b, descriptor, static_cast<rt::UInt>(len), bigEndian);
            putWord(b, descriptor + 4, static_cast<rt::UInt>(at), bigEndian);
            at += len;
        }
        i++;
    }
    return b;
}

}  // namespace fixture
