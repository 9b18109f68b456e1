#include "rt/Base64.h"

#include <array>
#include <string>

#include "rt/Error.h"

namespace rt {

namespace {

constexpr char16_t standardAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char16_t urlAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Character -> 6-bit value, -1 outside the alphabet (the other alphabet's two characters included).
constexpr std::array<signed char, 128> decodeTable(const char16_t* alphabet) {
    std::array<signed char, 128> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; i++) t[alphabet[i]] = static_cast<signed char>(i);
    return t;
}

constexpr auto standardTable = decodeTable(standardAlphabet);
constexpr auto urlTable = decodeTable(urlAlphabet);

}  // namespace

String Base64::encode(const Bytes* data, bool urlSafe) {
    if (!data) throwNull(u"Null bytes");
    const char16_t* alphabet = urlSafe ? urlAlphabet : standardAlphabet;
    const std::uint8_t* p = data->data();
    const std::size_t n = static_cast<std::size_t>(data->length());
    std::u16string out;
    out.reserve((n + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        std::uint32_t v = static_cast<std::uint32_t>(p[i]) << 16 | static_cast<std::uint32_t>(p[i + 1]) << 8 | p[i + 2];
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    if (n - i == 1) {
        std::uint32_t v = static_cast<std::uint32_t>(p[i]) << 16;
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        if (!urlSafe) out += u"==";
    } else if (n - i == 2) {
        std::uint32_t v = static_cast<std::uint32_t>(p[i]) << 16 | static_cast<std::uint32_t>(p[i + 1]) << 8;
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        if (!urlSafe) out += u'=';
    }
    return String::fromUnits(out.data(), static_cast<Int>(out.size()));
}

Bytes* Base64::decode(const String& text, bool urlSafe) {
    if (text.isNull()) throwNull(u"Null string");
    const auto& table = urlSafe ? urlTable : standardTable;
    const Int n = text.length();
    Int end = n;
    while (end > 0 && text.unitAt(end - 1) == u'=') end--;
    // A lone character in the last group adds no byte; it is refused after the scan below,
    // which names a stray character first, the more telling fault.
    Bytes* out = Bytes::alloc(end / 4 * 3 + (end % 4 == 0 ? 0 : end % 4 - 1));
    std::uint8_t* o = out->data();
    std::uint32_t acc = 0;  // bits not yet written, most significant first
    int bits = 0;
    for (Int i = 0; i < end; i++) {
        char16_t c = text.unitAt(i);
        int v = c < 128 ? table[c] : -1;
        if (v < 0) {
            throw Error(u"Invalid base64 character '" + String::fromCharCode(c) + u"' at position " +
                        String::ofInt(i));
        }
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *o++ = static_cast<std::uint8_t>(acc >> bits);
            acc &= (1u << bits) - 1;
        }
    }
    // Padding only ever completes the last group of four; more than two "=" never does.
    if (end < n && (n % 4 != 0 || n - end > 2)) throw Error(u"Invalid base64 padding");
    if (end % 4 == 1) throw Error(u"Invalid base64 length " + String::ofInt(end));
    // Bits left over in a short last group are dropped, as every common encoder leaves them zero.
    return out;
}

}  // namespace rt
