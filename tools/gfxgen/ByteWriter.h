#pragma once
// Little-endian bytes for the binary sample files (atlases, fonts).
#include <cstdint>

#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/String.h"

namespace gfxgen {

class ByteWriter : public rt::Object {
public:
    void u8(rt::Int v) { out->push(static_cast<std::uint8_t>(v & 0xFF)); }
    void u16(rt::Int v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(rt::Int v) {
        u16(v & 0xFFFF);
        u16((v >> 16) & 0xFFFF);
    }
    void raw(const rt::Bytes* b) {
        for (rt::Int i = 0; i < b->length(); i++) u8(b->get(i));
    }
    // A UTF-8 text with no length in front.
    void text(const rt::String& s) { raw(rt::Bytes::ofText(s)); }
    rt::Bytes* bytes() const { return rt::Bytes::ofData(out->begin(), static_cast<std::size_t>(out->length())); }

    rt::Array<std::uint8_t>* out = new rt::Array<std::uint8_t>();
};

}  // namespace gfxgen
