#include "rt/Date.h"

#include <cerrno>
#include <cmath>
#include <ctime>
#include <string>

#include "rt/Clock.h"
#include "rt/Error.h"

namespace rt {

namespace {

// Beyond this many milliseconds from the epoch (about 275,000 years) a time is no date at all;
// such times, and NaN, read as the epoch rather than feeding the C library undefined values.
constexpr Float LIMIT_MS = 8.64e15;

struct Fields {
    Int year = 1970;
    Int month = 0;
    Int day = 1;
    Int hours = 0;
    Int minutes = 0;
    Int seconds = 0;
    Int weekDay = 4;  // 1970-01-01 was a Thursday
    Int yearDay = 0;
    long gmtOffset = 0;  // seconds east of UTC
};

Fields breakDown(Float ms, bool local) {
    Fields f;
    if (!std::isfinite(ms) || std::fabs(ms) > LIMIT_MS) ms = 0;
    std::time_t t = static_cast<std::time_t>(std::floor(ms / 1000.0));
    std::tm tm{};
    if (!(local ? localtime_r(&t, &tm) : gmtime_r(&t, &tm))) return f;
    f.year = tm.tm_year + 1900;
    f.month = tm.tm_mon;
    f.day = tm.tm_mday;
    f.hours = tm.tm_hour;
    f.minutes = tm.tm_min;
    f.seconds = tm.tm_sec;
    f.weekDay = tm.tm_wday;
    f.yearDay = tm.tm_yday;
    f.gmtOffset = tm.tm_gmtoff;
    return f;
}

Int clampField(Int v, Int limit) { return v < -limit ? -limit : (v > limit ? limit : v); }

Float localToMs(Int year, Int month, Int day, Int hours, Int minutes, Int seconds) {
    std::tm tm{};
    // Clamped so that year - 1900 and the C library's carry arithmetic cannot overflow.
    tm.tm_year = clampField(year, 300000) - 1900;
    tm.tm_mon = clampField(month, 1000000);
    tm.tm_mday = clampField(day, 100000000);
    tm.tm_hour = clampField(hours, 100000000);
    tm.tm_min = clampField(minutes, 100000000);
    tm.tm_sec = clampField(seconds, 100000000);
    tm.tm_isdst = -1;  // let the zone's rules say whether summer time applies
    errno = 0;
    std::time_t t = mktime(&tm);
    // -1 is also the valid second before the epoch: only errno tells a failure.
    if (t == static_cast<std::time_t>(-1) && errno != 0) throw Error(u"Invalid date");
    return static_cast<Float>(t) * 1000.0;
}

// Reads the digits of s at the positions where pattern has 'd'; the other characters must match.
bool matches(const String& s, const char* pattern) {
    Int i = 0;
    for (; pattern[i]; i++) {
        if (i >= s.length()) return false;
        char16_t c = s.unitAt(i);
        if (pattern[i] == 'd' ? (c < u'0' || c > u'9') : c != static_cast<char16_t>(pattern[i])) return false;
    }
    return i == s.length();
}

Int number(const String& s, Int pos, Int count) {
    Int v = 0;
    for (Int i = 0; i < count; i++) v = v * 10 + (s.unitAt(pos + i) - u'0');
    return v;
}

const char* const DAY_NAMES[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const MONTH_NAMES[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

void appendAscii(std::u16string& out, const char* s, std::size_t count = std::string::npos) {
    for (std::size_t i = 0; s[i] && i < count; i++) out.push_back(static_cast<char16_t>(s[i]));
}

// v in decimal, padded on the left with `pad` to at least `width` characters.
void appendNumber(std::u16string& out, long v, int width, char pad = '0') {
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (v < 0) out.push_back(u'-');
    for (int i = static_cast<int>(digits.size()) + (v < 0 ? 1 : 0); i < width; i++) out.push_back(static_cast<char16_t>(pad));
    appendAscii(out, digits.c_str());
}

void appendField(std::u16string& out, const Fields& f, char16_t spec);

// The fields of specs joined by sep: "%T" is "HMS" joined by ':'.
void appendFields(std::u16string& out, const Fields& f, const char16_t* specs, char16_t sep) {
    for (const char16_t* p = specs; *p; p++) {
        if (p != specs) out.push_back(sep);
        appendField(out, f, *p);
    }
}

void appendField(std::u16string& out, const Fields& f, char16_t spec) {
    switch (spec) {
        case u'Y': appendNumber(out, f.year, 4); break;
        case u'y': appendNumber(out, ((f.year % 100) + 100) % 100, 2); break;
        case u'm': appendNumber(out, f.month + 1, 2); break;
        case u'd': appendNumber(out, f.day, 2); break;
        case u'e': appendNumber(out, f.day, 2, ' '); break;
        case u'j': appendNumber(out, f.yearDay + 1, 3); break;
        case u'H': appendNumber(out, f.hours, 2); break;
        case u'I': appendNumber(out, f.hours % 12 == 0 ? 12 : f.hours % 12, 2); break;
        case u'M': appendNumber(out, f.minutes, 2); break;
        case u'S': appendNumber(out, f.seconds, 2); break;
        case u'p': appendAscii(out, f.hours < 12 ? "AM" : "PM"); break;
        case u'a': appendAscii(out, DAY_NAMES[f.weekDay], 3); break;
        case u'A': appendAscii(out, DAY_NAMES[f.weekDay]); break;
        case u'b': appendAscii(out, MONTH_NAMES[f.month], 3); break;
        case u'B': appendAscii(out, MONTH_NAMES[f.month]); break;
        case u'T': appendFields(out, f, u"HMS", u':'); break;
        case u'D': appendFields(out, f, u"mdy", u'/'); break;
        case u'F': appendFields(out, f, u"Ymd", u'-'); break;
        case u'%': out.push_back(u'%'); break;
        default: throw Error(String(u"Unsupported date format : %") + String::fromUnits(&spec, 1));
    }
}

}  // namespace

Date::Date(Int year, Int month, Int day, Int hours, Int minutes, Int seconds)
    : ms(localToMs(year, month, day, hours, minutes, seconds)) {}

Date Date::now() { return fromTime(Clock::nowMs()); }

Date Date::fromTime(Float ms) {
    Date d;
    d.ms = ms;
    return d;
}

Date Date::fromString(const String& s) {
    if (matches(s, "dddd-dd-dd dd:dd:dd"))
        return Date(number(s, 0, 4), number(s, 5, 2) - 1, number(s, 8, 2), number(s, 11, 2), number(s, 14, 2),
                    number(s, 17, 2));
    if (matches(s, "dddd-dd-dd")) return Date(number(s, 0, 4), number(s, 5, 2) - 1, number(s, 8, 2), 0, 0, 0);
    if (matches(s, "dd:dd:dd")) return Date(1970, 0, 1, number(s, 0, 2), number(s, 3, 2), number(s, 6, 2));
    throw Error(String(u"Invalid date format : ") + (s.isNull() ? String(u"null") : s));
}

Int Date::getFullYear() const { return breakDown(ms, true).year; }
Int Date::getMonth() const { return breakDown(ms, true).month; }
Int Date::getDate() const { return breakDown(ms, true).day; }
Int Date::getHours() const { return breakDown(ms, true).hours; }
Int Date::getMinutes() const { return breakDown(ms, true).minutes; }
Int Date::getSeconds() const { return breakDown(ms, true).seconds; }
Int Date::getDay() const { return breakDown(ms, true).weekDay; }
Int Date::getUTCFullYear() const { return breakDown(ms, false).year; }
Int Date::getUTCMonth() const { return breakDown(ms, false).month; }
Int Date::getUTCDate() const { return breakDown(ms, false).day; }
Int Date::getUTCHours() const { return breakDown(ms, false).hours; }
Int Date::getUTCMinutes() const { return breakDown(ms, false).minutes; }
Int Date::getUTCSeconds() const { return breakDown(ms, false).seconds; }
Int Date::getUTCDay() const { return breakDown(ms, false).weekDay; }

Int Date::getTimezoneOffset() const { return static_cast<Int>(-breakDown(ms, true).gmtOffset / 60); }

String Date::toString() const { return format(*this, u"%Y-%m-%d %H:%M:%S"); }

String Date::format(Date d, const String& fmt) {
    Fields f = breakDown(d.ms, true);
    std::u16string out;
    for (Int i = 0; i < fmt.length(); i++) {
        char16_t c = fmt.unitAt(i);
        if (c != u'%') {
            out.push_back(c);
            continue;
        }
        if (++i >= fmt.length()) throw Error(u"Unsupported date format : %");
        appendField(out, f, fmt.unitAt(i));
    }
    return String::fromUnits(out.data(), static_cast<Int>(out.size()));
}

}  // namespace rt
