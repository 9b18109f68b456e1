#pragma once
// A fixed-length byte buffer in unscanned collected memory: file contents, compressed data,
// digests, pixels. A reference type, shared by pointer. Multi-byte reads and writes are
// little-endian.
#include <cstdint>
#include <string_view>

#include "rt/Object.h"
#include "rt/String.h"

namespace rt {

class Bytes : public Object {
public:
    // -- making --
    static Bytes* alloc(Int length);  // zero-filled
    static Bytes* ofData(const void* data, std::size_t length);
    static Bytes* ofText(const String& text);  // UTF-8

    // -- reading --
    Int length() const { return len; }
    std::uint8_t* data() { return bytes; }
    const std::uint8_t* data() const { return bytes; }
    std::uint8_t get(Int pos) const;
    Int getInt32(Int pos) const;
    std::string_view view() const { return {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(len)}; }
    // The bytes read as UTF-8.
    String toText() const;
    // A copy of len bytes from pos.
    Bytes* sub(Int pos, Int count) const;
    bool equals(const Bytes* other) const;

    // -- writing --
    void set(Int pos, std::uint8_t v);
    void setInt32(Int pos, Int v);
    // Copies count bytes of src from srcPos to pos.
    void blit(Int pos, const Bytes* src, Int srcPos, Int count);
    void fill(Int pos, Int count, std::uint8_t v);

private:
    void check(Int pos, Int count) const;
    std::uint8_t* bytes = nullptr;
    Int len = 0;
};

}  // namespace rt
