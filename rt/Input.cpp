#include "rt/Input.h"

#include <cstring>

#include "rt/Error.h"

namespace rt {

Int Input::readBytes(Bytes* buf, Int pos, Int len) {
    if (pos < 0 || len < 0 || pos > buf->length() - len) throwOutOfRange(pos, buf->length());
    Int k = 0;
    try {
        while (k < len) {
            buf->data()[pos + k] = static_cast<std::uint8_t>(readByte());
            k++;
        }
    } catch (const Error&) {
        if (k == 0 && len > 0) throw;
    }
    return k;
}

void Input::readFullBytes(Bytes* buf, Int pos, Int len) {
    while (len > 0) {
        Int k = readBytes(buf, pos, len);
        if (k <= 0) eof();
        pos += k;
        len -= k;
    }
}

Bytes* Input::read(Int len) {
    if (len < 0) throw Error(u"Negative length");
    Bytes* b = Bytes::alloc(len);
    readFullBytes(b, 0, len);
    return b;
}

void Input::skip(Int n) {
    if (n < 0) throw Error(u"Negative skip");
    Float here = tell(), size = length();
    if (here >= 0 && size >= 0) {
        if (here + n > size || !seek(here + n)) eof();
        return;
    }
    for (Int i = 0; i < n; i++) readByte();
}

Int Input::readInt8() {
    Int v = readByte();
    return v >= 128 ? v - 256 : v;
}

Int Input::readUInt16() {
    Int a = readByte(), b = readByte();
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
}

Int Input::readInt16() {
    Int v = readUInt16();
    return v >= 0x8000 ? v - 0x10000 : v;
}

Int Input::readInt24() {
    Int a = readByte(), b = readByte(), c = readByte();
    Int v = bigEndian ? (a << 16 | b << 8 | c) : (c << 16 | b << 8 | a);
    return (v & 0x800000) ? v - 0x1000000 : v;
}

Int Input::readInt32() {
    UInt a = static_cast<UInt>(readByte()), b = static_cast<UInt>(readByte());
    UInt c = static_cast<UInt>(readByte()), d = static_cast<UInt>(readByte());
    return static_cast<Int>(bigEndian ? (a << 24 | b << 16 | c << 8 | d) : (d << 24 | c << 16 | b << 8 | a));
}

Float Input::readFloat() {
    UInt bits = static_cast<UInt>(readInt32());
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

Float Input::readDouble() {
    UInt first = static_cast<UInt>(readInt32()), second = static_cast<UInt>(readInt32());
    std::uint64_t bits = bigEndian ? (std::uint64_t(first) << 32 | second) : (std::uint64_t(second) << 32 | first);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

String Input::readString(Int len) { return read(len)->toText(); }

void Input::eof() { throw Error(u"Eof"); }

}  // namespace rt
