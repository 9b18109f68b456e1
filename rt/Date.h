#pragma once
// A moment in time, held as milliseconds since 1970-01-01 UTC: a small value type, copied
// freely. Local fields follow the process's time zone (the C library's TZ), UTC fields do not.
// Months count from 0 (January), days of the week from 0 (Sunday).
#include <compare>

#include "rt/String.h"
#include "rt/Types.h"

namespace rt {

class Date {
public:
    // -- making --
    Date() = default;  // the epoch
    // A local date and time; out-of-range fields carry over (month 12 is January of the next
    // year, day 0 the last day of the previous month).
    Date(Int year, Int month, Int day, Int hours, Int minutes, Int seconds);
    // The wall clock's time, through rt::Clock so tests and scripted runs can pin it.
    static Date now();
    static Date fromTime(Float ms);
    // "YYYY-MM-DD hh:mm:ss", "YYYY-MM-DD" (midnight) or "hh:mm:ss" (that time of day on
    // 1970-01-01), all in local time. Fields outside their range carry over as in the
    // constructor; any other shape throws "Invalid date format : " + s.
    static Date fromString(const String& s);

    // -- reading --
    Float getTime() const { return ms; }
    Int getFullYear() const;
    Int getMonth() const;
    Int getDate() const;  // day of the month, 1-31
    Int getHours() const;
    Int getMinutes() const;
    Int getSeconds() const;
    Int getDay() const;  // day of the week
    Int getUTCFullYear() const;
    Int getUTCMonth() const;
    Int getUTCDate() const;
    Int getUTCHours() const;
    Int getUTCMinutes() const;
    Int getUTCSeconds() const;
    Int getUTCDay() const;
    // Minutes to add to local time to get UTC at this moment (negative east of Greenwich).
    Int getTimezoneOffset() const;

    // -- text --
    // "YYYY-MM-DD hh:mm:ss" in local time.
    String toString() const;
    // strftime-style text in local time, the same on every machine (English names, no
    // locale): %Y %y %m %d %e %j %H %I %M %S %p %a %A %b %B %T (%H:%M:%S) %D (%m/%d/%y)
    // %F (%Y-%m-%d) %%. Any other specifier is a bug in the caller and throws.
    static String format(Date d, const String& fmt);

    friend bool operator==(const Date& a, const Date& b) { return a.ms == b.ms; }
    friend std::partial_ordering operator<=>(const Date& a, const Date& b) { return a.ms <=> b.ms; }

private:
    Float ms = 0;  // since 1970-01-01 00:00:00 UTC
};

}  // namespace rt
