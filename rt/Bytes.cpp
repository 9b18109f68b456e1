#include "rt/Bytes.h"

#include <cstring>

#include "rt/Error.h"
#include "rt/Gc.h"

namespace rt {

Bytes* Bytes::alloc(Int length) {
    if (length < 0) throw Error(u"Negative length");
    auto* b = new Bytes();
    b->bytes = static_cast<std::uint8_t*>(gcAllocAtomic(static_cast<std::size_t>(length) + 1));
    b->len = length;
    return b;
}

Bytes* Bytes::ofData(const void* data, std::size_t length) {
    if (length > 0x7FFFFFFF) throw Error(u"Buffer too large");
    Bytes* b = alloc(static_cast<Int>(length));
    if (length) std::memcpy(b->bytes, data, length);
    return b;
}

Bytes* Bytes::ofText(const String& text) {
    std::string s = text.toStdString();
    return ofData(s.data(), s.size());
}

std::uint8_t Bytes::get(Int pos) const {
    check(pos, 1);
    return bytes[pos];
}

Int Bytes::getInt32(Int pos) const {
    check(pos, 4);
    return static_cast<Int>(static_cast<UInt>(bytes[pos]) | static_cast<UInt>(bytes[pos + 1]) << 8 |
                            static_cast<UInt>(bytes[pos + 2]) << 16 | static_cast<UInt>(bytes[pos + 3]) << 24);
}

String Bytes::toText() const { return String::fromUtf8(view()); }

Bytes* Bytes::sub(Int pos, Int count) const {
    check(pos, count);
    return ofData(bytes + pos, static_cast<std::size_t>(count));
}

bool Bytes::equals(const Bytes* other) const {
    return other && other->len == len && std::memcmp(bytes, other->bytes, static_cast<std::size_t>(len)) == 0;
}

void Bytes::set(Int pos, std::uint8_t v) {
    check(pos, 1);
    bytes[pos] = v;
}

void Bytes::setInt32(Int pos, Int v) {
    check(pos, 4);
    UInt u = static_cast<UInt>(v);
    for (int i = 0; i < 4; i++) bytes[pos + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

void Bytes::blit(Int pos, const Bytes* src, Int srcPos, Int count) {
    check(pos, count);
    src->check(srcPos, count);
    std::memmove(bytes + pos, src->bytes + srcPos, static_cast<std::size_t>(count));
}

void Bytes::fill(Int pos, Int count, std::uint8_t v) {
    check(pos, count);
    std::memset(bytes + pos, v, static_cast<std::size_t>(count));
}

void Bytes::check(Int pos, Int count) const {
    if (pos < 0 || count < 0 || pos > len - count) throw Error(ErrorKind::OutOfRange, u"Outside bounds");
}

}  // namespace rt
