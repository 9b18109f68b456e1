#include "libs/data/MoWriter.h"

#include <cstring>

#include "libs/data/MoReader.h"
#include "rt/Sort.h"

namespace libs::data {

namespace {

struct Pair {
    rt::Bytes* original = nullptr;
    rt::Bytes* translated = nullptr;
};

bool bytesBefore(const rt::Bytes* a, const rt::Bytes* b) {
    rt::Int n = a->length() < b->length() ? a->length() : b->length();
    int c = n == 0 ? 0 : std::memcmp(a->data(), b->data(), static_cast<std::size_t>(n));
    return c != 0 ? c < 0 : a->length() < b->length();
}

void putWord(rt::Bytes* out, rt::Int pos, rt::Int value, bool bigEndian) {
    rt::UInt v = static_cast<rt::UInt>(value);
    for (rt::Int k = 0; k < 4; k++) out->set(pos + k, static_cast<std::uint8_t>(v >> (bigEndian ? 24 - 8 * k : 8 * k)));
}

}  // namespace

rt::Bytes* MoWriter::write(rt::Map<rt::String, rt::String>* entries, bool bigEndian) {
    auto* pairs = new rt::Array<Pair>();
    for (const auto& e : *entries) pairs->push(Pair{rt::Bytes::ofText(e.key), rt::Bytes::ofText(e.value)});
    rt::stableSort(pairs->begin(), pairs->length(), [](const Pair& a, const Pair& b) { return bytesBefore(a.original, b.original); });

    rt::Int n = pairs->length();
    rt::Int originals = 28, translations = 28 + 8 * n, strings = 28 + 16 * n;
    rt::Int total = strings;
    for (const Pair& p : *pairs) total += p.original->length() + p.translated->length();
    rt::Bytes* out = rt::Bytes::alloc(total);
    putWord(out, 0, MoReader::MAGIC, bigEndian);
    putWord(out, 4, 0, bigEndian);
    putWord(out, 8, n, bigEndian);
    putWord(out, 12, originals, bigEndian);
    putWord(out, 16, translations, bigEndian);
    putWord(out, 20, 0, bigEndian);
    putWord(out, 24, strings, bigEndian);

    rt::Int at = strings;
    auto place = [&](rt::Bytes* text, rt::Int descriptor) {
        rt::Bytes* masked = text->sub(0, text->length());
        MoReader::decrypt(masked);  // masking and unmasking are the same operation
        out->blit(at, masked, 0, masked->length());
        putWord(out, descriptor, masked->length(), bigEndian);
        putWord(out, descriptor + 4, at, bigEndian);
        at += masked->length();
    };
    for (rt::Int i = 0; i < n; i++) {
        place((*pairs)[i].original, originals + 8 * i);
        place((*pairs)[i].translated, translations + 8 * i);
    }
    return out;
}

}  // namespace libs::data
