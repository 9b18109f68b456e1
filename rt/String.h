#pragma once
// Immutable text as UTF-16 code units, as the game's text always was: lengths, indexes,
// charCodeAt and substrings count code units. A null string (no text at all) is distinct from
// the empty string. Literals (u"...") are used in place; every other text lives in an atomic
// buffer of the collector, so a String is two words and is copied freely.
// Text crosses to UTF-8 only at files, JSON, logs and C APIs.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "rt/Types.h"

namespace rt {

template <class T>
class Array;

class String {
public:
    // -- making --
    String() = default;  // null
    template <std::size_t N>
    String(const char16_t (&literal)[N]) : p(literal), n(static_cast<Int>(N - 1)) {}
    static String fromUnits(const char16_t* units, Int count);  // copies
    static String fromUnits(const char16_t* nulTerminated);     // copies
    static String fromUtf8(std::string_view utf8);  // invalid sequences become U+FFFD
    static String fromCharCode(Int code);           // a code point; above 0xFFFF gives a surrogate pair
    static String empty() { return String(u""); }

    // -- numbers to text: one rule for every number shown or logged --
    static String ofInt(Int v);
    // Integral values print without a fraction ("3"), others in the shortest form that reads
    // back to the same double ("0.1", "4.871589887079045"); "NaN", "Infinity", "-Infinity";
    // exponents from 1e21 and below 1e-6 ("1e+21", "1e-7").
    static String ofFloat(Float v);
    static String ofBool(bool v) { return v ? String(u"true") : String(u"false"); }

    // -- text to numbers --
    // Leading spaces, an optional sign, decimal digits or 0x + hex digits; stops at the first
    // other character. Nothing when no digit was read.
    std::optional<Int> parseInt() const;
    // Leading spaces, then the longest prefix that reads as a decimal number; NaN when none.
    Float parseFloat() const;

    // -- reading --
    bool isNull() const { return p == nullptr; }
    Int length() const { return n; }
    const char16_t* data() const { return p; }
    // The code unit at i, or -1 outside the text.
    Int charCodeAt(Int i) const { return (i >= 0 && i < n) ? p[i] : -1; }
    char16_t unitAt(Int i) const { return p[i]; }  // unchecked
    String charAt(Int i) const;                    // "" outside the text

    // -- searching --
    Int indexOf(const String& needle, Int startIndex = 0) const;
    // Searches backwards from startIndex (default: from the end).
    Int lastIndexOf(const String& needle, Int startIndex = 0x7FFFFFFF) const;
    bool startsWith(const String& prefix) const;
    bool endsWith(const String& suffix) const;
    bool contains(const String& needle) const { return indexOf(needle) >= 0; }

    // -- slicing --
    // len characters from pos; a negative pos counts from the end; a negative len means "to
    // the end minus |len|"; len absent means to the end.
    String substr(Int pos, std::optional<Int> len = std::nullopt) const;
    // From start up to (not including) end; negatives clamp to 0; start > end are swapped.
    String substring(Int start, std::optional<Int> end = std::nullopt) const;
    Array<String>* split(const String& delimiter) const;
    String trim() const;   // removes spaces, tabs, CR, LF, FF, VT at both ends
    String ltrim() const;
    String rtrim() const;
    String toUpperCase() const;
    String toLowerCase() const;
    String replace(const String& from, const String& to) const;  // every occurrence

    // -- combining and comparing --
    friend String operator+(const String& a, const String& b);
    String& operator+=(const String& b) { return *this = *this + b; }
    friend bool operator==(const String& a, const String& b);
    // Code-unit order; null sorts before everything.
    friend std::strong_ordering operator<=>(const String& a, const String& b);
    Int compare(const String& other) const;
    UInt hash() const;

    // -- crossing to UTF-8 --
    std::string toStdString() const;
    // A NUL-terminated UTF-8 copy in collected memory ("" for null).
    const char* utf8() const;

private:
    String(const char16_t* units, Int count) : p(units), n(count) {}
    const char16_t* p = nullptr;
    Int n = 0;
};

// Joins the texts with a separator between them.
String join(Array<String>* parts, const String& separator);

}  // namespace rt
