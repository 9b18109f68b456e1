#include "rt/String.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "rt/Array.h"
#include "rt/Gc.h"

namespace rt {

namespace {

char16_t* allocUnits(Int count) {
    return static_cast<char16_t*>(gcAllocAtomic(sizeof(char16_t) * (static_cast<std::size_t>(count) + 1)));
}

bool isSpace(char16_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool matchesAt(const char16_t* hay, const String& needle, Int at) {
    return std::memcmp(hay + at, needle.data(), sizeof(char16_t) * static_cast<std::size_t>(needle.length())) == 0;
}

// Case mapping for the scripts the game's languages use: ASCII, Latin-1, Latin Extended-A
// (paired code points), Greek and Cyrillic.
char16_t upper(char16_t c) {
    if (c >= u'a' && c <= u'z') return c - 32;
    if (c < 0x80) return c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower) return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

char16_t lower(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c + 32;
    if (c < 0x80) return c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddLower) return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

String mapUnits(const String& s, char16_t (*f)(char16_t)) {
    if (s.isNull()) return s;
    char16_t* out = allocUnits(s.length());
    for (Int i = 0; i < s.length(); i++) out[i] = f(s.unitAt(i));
    return String::fromUnits(out, s.length());
}

String fromAscii(const char* s, std::size_t len) {
    char16_t* out = allocUnits(static_cast<Int>(len));
    for (std::size_t i = 0; i < len; i++) out[i] = static_cast<char16_t>(static_cast<unsigned char>(s[i]));
    return String::fromUnits(out, static_cast<Int>(len));
}

}  // namespace

String String::fromUnits(const char16_t* units, Int count) {
    if (!units) return String();
    if (count <= 0) return empty();
    char16_t* out = allocUnits(count);
    std::memcpy(out, units, sizeof(char16_t) * static_cast<std::size_t>(count));
    return String(out, count);
}

String String::fromUnits(const char16_t* nulTerminated) {
    if (!nulTerminated) return String();
    Int n = 0;
    while (nulTerminated[n]) n++;
    return fromUnits(nulTerminated, n);
}

String String::fromUtf8(std::string_view s) {
    // At most one code unit per byte.
    char16_t* out = allocUnits(static_cast<Int>(s.size()));
    Int n = 0;
    std::size_t i = 0;
    auto cont = [&](std::size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t used = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0 && cont(i + 1)) {
            cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            used = 2;
            if (cp < 0x80) cp = 0xFFFD;
        } else if ((b & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            cp = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            used = 3;
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if ((b & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = ((b & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            used = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out[n++] = static_cast<char16_t>(0xD800 + (cp >> 10));
            out[n++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out[n++] = static_cast<char16_t>(cp);
        }
        i += used;
    }
    if (n == 0) return empty();
    return String(out, n);
}

String String::fromCharCode(Int code) {
    char16_t units[2];
    if (code >= 0x10000 && code <= 0x10FFFF) {
        Int c = code - 0x10000;
        units[0] = static_cast<char16_t>(0xD800 + (c >> 10));
        units[1] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        return fromUnits(units, 2);
    }
    units[0] = static_cast<char16_t>(code);
    return fromUnits(units, 1);
}

String String::ofInt(Int v) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return fromAscii(buf, static_cast<std::size_t>(r.ptr - buf));
}

String String::ofFloat(Float v) {
    if (std::isnan(v)) return String(u"NaN");
    if (std::isinf(v)) return v > 0 ? String(u"Infinity") : String(u"-Infinity");
    if (v == 0) return String(u"0");
    char digits[32];
    // Shortest round-trip digits in scientific form: d[.ddd]e±x.
    auto r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::scientific);
    std::string sci(digits, r.ptr);
    bool neg = sci[0] == '-';
    if (neg) sci.erase(0, 1);
    std::size_t e = sci.find('e');
    int exp = std::atoi(sci.c_str() + e + 1);
    std::string mant;
    for (std::size_t i = 0; i < e; i++)
        if (sci[i] != '.') mant.push_back(sci[i]);
    int k = static_cast<int>(mant.size());
    int point = exp + 1;  // position of the decimal point after the first `point` digits
    std::string out;
    if (point > 21 || point < -5) {
        out = mant.substr(0, 1);
        if (k > 1) out += "." + mant.substr(1);
        out += exp > 0 ? "e+" : "e-";
        out += std::to_string(exp > 0 ? exp : -exp);
    } else if (point <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-point), '0') + mant;
    } else if (point >= k) {
        out = mant + std::string(static_cast<std::size_t>(point - k), '0');
    } else {
        out = mant.substr(0, static_cast<std::size_t>(point)) + "." + mant.substr(static_cast<std::size_t>(point));
    }
    if (neg) out.insert(out.begin(), '-');
    return fromAscii(out.data(), out.size());
}

std::optional<Int> String::parseInt() const {
    Int i = 0;
    while (i < n && isSpace(p[i])) i++;
    bool neg = false;
    if (i < n && (p[i] == '-' || p[i] == '+')) neg = p[i++] == '-';
    UInt v = 0;
    bool any = false;
    if (i + 1 < n && p[i] == '0' && (p[i + 1] == 'x' || p[i + 1] == 'X')) {
        i += 2;
        for (; i < n; i++) {
            char16_t c = p[i];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) break;
            v = v * 16 + static_cast<UInt>(d);
            any = true;
        }
    } else {
        for (; i < n && p[i] >= '0' && p[i] <= '9'; i++) {
            v = v * 10 + static_cast<UInt>(p[i] - '0');
            any = true;
        }
    }
    if (!any) return std::nullopt;
    Int r = static_cast<Int>(v);
    return neg ? -r : r;
}

Float String::parseFloat() const {
    Int i = 0;
    while (i < n && isSpace(p[i])) i++;
    std::string buf;
    for (Int k = i; k < n && p[k] < 0x80; k++) buf.push_back(static_cast<char>(p[k]));
    const char* b = buf.c_str();
    const char* start = b;
    if (*start == '+') start++;  // from_chars does not take a plus sign
    if (start != b && *start == '-') return std::nan("");
    double v = 0;
    auto r = std::from_chars(start, b + buf.size(), v);
    if (r.ec == std::errc::invalid_argument) return std::nan("");
    if (r.ec == std::errc::result_out_of_range) return std::strtod(start, nullptr);
    return v;
}

String String::charAt(Int i) const {
    if (i < 0 || i >= n) return empty();
    return String(p + i, 1);
}

Int String::indexOf(const String& needle, Int startIndex) const {
    if (isNull() || needle.isNull()) return -1;
    if (startIndex < 0) startIndex = 0;
    for (Int i = startIndex; i + needle.n <= n; i++)
        if (matchesAt(p, needle, i)) return i;
    return -1;
}

Int String::lastIndexOf(const String& needle, Int startIndex) const {
    if (isNull() || needle.isNull()) return -1;
    Int i = n - needle.n;
    if (startIndex < i) i = startIndex;
    for (; i >= 0; i--)
        if (matchesAt(p, needle, i)) return i;
    return -1;
}

bool String::startsWith(const String& prefix) const {
    return !isNull() && !prefix.isNull() && prefix.n <= n && matchesAt(p, prefix, 0);
}

bool String::endsWith(const String& suffix) const {
    return !isNull() && !suffix.isNull() && suffix.n <= n && matchesAt(p, suffix, n - suffix.n);
}

String String::substr(Int pos, std::optional<Int> lenOpt) const {
    if (isNull()) return *this;
    Int len = lenOpt ? *lenOpt : n;
    if (pos < 0) {
        pos = n + pos;
        if (pos < 0) pos = 0;
    } else if (len < 0) {
        len = n + len - pos;
    }
    if (pos > n) pos = n;
    if (len < 0) len = 0;
    if (pos + len > n) len = n - pos;
    if (len == 0) return empty();
    return String(p + pos, len);  // shares the buffer: text is immutable
}

String String::substring(Int start, std::optional<Int> endOpt) const {
    if (isNull()) return *this;
    Int end = endOpt ? *endOpt : n;
    if (start < 0) start = 0;
    if (end < 0) end = 0;
    if (start > n) start = n;
    if (end > n) end = n;
    if (start > end) std::swap(start, end);
    if (start == end) return empty();
    return String(p + start, end - start);
}

Array<String>* String::split(const String& delimiter) const {
    auto* out = new Array<String>();
    if (isNull()) return out;
    if (delimiter.n == 0) {
        for (Int i = 0; i < n; i++) out->push(String(p + i, 1));
        return out;
    }
    Int from = 0;
    for (;;) {
        Int at = indexOf(delimiter, from);
        if (at < 0) break;
        out->push(at == from ? empty() : String(p + from, at - from));
        from = at + delimiter.n;
    }
    out->push(from == n ? empty() : String(p + from, n - from));
    return out;
}

String String::trim() const { return ltrim().rtrim(); }

String String::ltrim() const {
    if (isNull()) return *this;
    Int i = 0;
    while (i < n && isSpace(p[i])) i++;
    return substring(i);
}

String String::rtrim() const {
    if (isNull()) return *this;
    Int e = n;
    while (e > 0 && isSpace(p[e - 1])) e--;
    return substring(0, e);
}

String String::toUpperCase() const { return mapUnits(*this, upper); }

String String::toLowerCase() const { return mapUnits(*this, lower); }

String String::replace(const String& from, const String& to) const {
    if (isNull() || from.isNull() || from.n == 0) return *this;
    return join(split(from), to);
}

String operator+(const String& a, const String& b) {
    // Concatenating null reads as the text "null", as everywhere text is built from values.
    String x = a.isNull() ? String(u"null") : a;
    String y = b.isNull() ? String(u"null") : b;
    if (x.n == 0) return y;
    if (y.n == 0) return x;
    Int total = x.n + y.n;
    char16_t* out = allocUnits(total);
    std::memcpy(out, x.p, sizeof(char16_t) * static_cast<std::size_t>(x.n));
    std::memcpy(out + x.n, y.p, sizeof(char16_t) * static_cast<std::size_t>(y.n));
    return String(out, total);
}

bool operator==(const String& a, const String& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a.n == b.n && (a.p == b.p || std::memcmp(a.p, b.p, sizeof(char16_t) * static_cast<std::size_t>(a.n)) == 0);
}

std::strong_ordering operator<=>(const String& a, const String& b) {
    Int c = a.compare(b);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

Int String::compare(const String& o) const {
    if (isNull() || o.isNull()) return (isNull() ? 0 : 1) - (o.isNull() ? 0 : 1);
    Int m = n < o.n ? n : o.n;
    for (Int i = 0; i < m; i++)
        if (p[i] != o.p[i]) return p[i] < o.p[i] ? -1 : 1;
    return n < o.n ? -1 : n > o.n ? 1 : 0;
}

UInt String::hash() const {
    UInt h = 2166136261u;  // FNV-1a over code units
    for (Int i = 0; i < n; i++) {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}

std::string String::toStdString() const {
    std::string out;
    out.reserve(static_cast<std::size_t>(n));
    for (Int i = 0; i < n; i++) {
        std::uint32_t cp = p[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (p[i + 1] - 0xDC00u);
            i++;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

const char* String::utf8() const {
    std::string s = toStdString();
    char* out = static_cast<char*>(gcAllocAtomic(s.size() + 1));
    std::memcpy(out, s.data(), s.size());
    return out;
}

String join(Array<String>* parts, const String& separator) {
    if (parts->length() == 0) return String::empty();
    Int total = 0;
    for (const String& s : *parts) total += s.isNull() ? 4 : s.length();
    total += separator.length() * (parts->length() - 1);
    char16_t* out = allocUnits(total);
    Int at = 0;
    auto put = [&](const String& s) {
        String t = s.isNull() ? String(u"null") : s;
        std::memcpy(out + at, t.data(), sizeof(char16_t) * static_cast<std::size_t>(t.length()));
        at += t.length();
    };
    for (Int i = 0; i < parts->length(); i++) {
        if (i > 0) put(separator);
        put((*parts)[i]);
    }
    return String::fromUnits(out, total);
}

}  // namespace rt
