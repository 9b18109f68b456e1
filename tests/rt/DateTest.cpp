#include "rt/Date.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "rt/Error.h"

namespace {

// Local time comes from TZ: each test picks its zone and the fixture puts the original back.
class rt_Date : public testing::Test {
protected:
    void SetUp() override {
        const char* tz = getenv("TZ");
        hadTz = tz != nullptr;
        if (tz) savedTz = rt::String::fromUtf8(tz);
        useZone("UTC");
    }
    void TearDown() override {
        if (hadTz)
            setenv("TZ", savedTz.utf8(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void useZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    bool hadTz = false;
    rt::String savedTz;
};

struct Zone {
    const char* tz;
    const char* label;
};

// Central European time, once from the zone database when it is installed and always from the
// rule string, which needs no database.
int parisZones(Zone* out) {
    int n = 0;
    out[n++] = Zone{"CET-1CEST,M3.5.0,M10.5.0/3", "CET rule"};
    if (access("/usr/share/zoneinfo/Europe/Paris", R_OK) == 0) out[n++] = Zone{"Europe/Paris", "Europe/Paris"};
    return n;
}

struct Fields {
    int year, month, day, hours, minutes, seconds, weekDay;
};

Fields localFields(rt::Date d) {
    return {d.getFullYear(), d.getMonth(), d.getDate(), d.getHours(), d.getMinutes(), d.getSeconds(), d.getDay()};
}
Fields utcFields(rt::Date d) {
    return {d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate(), d.getUTCHours(), d.getUTCMinutes(), d.getUTCSeconds(),
            d.getUTCDay()};
}
bool operator==(const Fields& a, const Fields& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hours == b.hours && a.minutes == b.minutes &&
           a.seconds == b.seconds && a.weekDay == b.weekDay;
}
std::ostream& operator<<(std::ostream& os, const Fields& f) {
    return os << f.year << "-" << f.month << "-" << f.day << " " << f.hours << ":" << f.minutes << ":" << f.seconds
              << " wd" << f.weekDay;
}

}  // namespace

TEST_F(rt_Date, UtcFieldsOfTimes) {
    struct Case {
        rt::Float ms;
        Fields utc;
    };
    const Case cases[] = {
        {0, {1970, 0, 1, 0, 0, 0, 4}},
        {-1, {1969, 11, 31, 23, 59, 59, 3}},  // a millisecond before the epoch is still in 1969
        {951782400000.0, {2000, 1, 29, 0, 0, 0, 2}},
        {1700000000123.0, {2023, 10, 14, 22, 13, 20, 2}},
        {4102444799000.0, {2099, 11, 31, 23, 59, 59, 4}},
        // Not a date: read as the epoch rather than handed to the C library.
        {std::numeric_limits<double>::quiet_NaN(), {1970, 0, 1, 0, 0, 0, 4}},
        {1e300, {1970, 0, 1, 0, 0, 0, 4}},
    };
    for (const Case& c : cases) {
        rt::Date d = rt::Date::fromTime(c.ms);
        EXPECT_EQ(utcFields(d), c.utc) << c.ms;
        EXPECT_EQ(localFields(d), c.utc) << "TZ=UTC: local is UTC, " << c.ms;
    }
    EXPECT_EQ(rt::Date::fromTime(1700000000123.0).getTime(), 1700000000123.0);
    EXPECT_EQ(rt::Date::fromTime(0).getTimezoneOffset(), 0);
}

TEST_F(rt_Date, LocalFieldsFollowTheZone) {
    struct Case {
        rt::Float ms;
        Fields local;
        int offset;  // minutes, UTC minus local
    };
    const Case paris[] = {
        {1719835200000.0, {2024, 6, 1, 14, 0, 0, 1}, -120},    // summer
        {1705320000000.0, {2024, 0, 15, 13, 0, 0, 1}, -60},    // winter
        {1711846799000.0, {2024, 2, 31, 1, 59, 59, 0}, -60},   // last second before the spring change
        {1711846800000.0, {2024, 2, 31, 3, 0, 0, 0}, -120},    // 02:00 is skipped
        {1729990799000.0, {2024, 9, 27, 2, 59, 59, 0}, -120},  // autumn: 02:00-03:00 happens twice
        {1729990800000.0, {2024, 9, 27, 2, 0, 0, 0}, -60},
        {1704065400000.0, {2024, 0, 1, 0, 30, 0, 1}, -60},     // already next year locally
    };
    Zone zones[2];
    int n = parisZones(zones);
    for (int z = 0; z < n; z++) {
        useZone(zones[z].tz);
        for (const Case& c : paris) {
            rt::Date d = rt::Date::fromTime(c.ms);
            EXPECT_EQ(localFields(d), c.local) << zones[z].label << " " << c.ms;
            EXPECT_EQ(d.getTimezoneOffset(), c.offset) << zones[z].label << " " << c.ms;
        }
        EXPECT_EQ(rt::Date::fromTime(1704065400000.0).getUTCFullYear(), 2023) << "UTC fields ignore the zone";
    }

    // West of Greenwich the local day can be the previous one.
    useZone("EST5EDT,M3.2.0,M11.1.0");
    rt::Date d = rt::Date::fromTime(1711846800000.0);
    EXPECT_EQ(localFields(d), (Fields{2024, 2, 30, 21, 0, 0, 6}));
    EXPECT_EQ(d.getTimezoneOffset(), 240);
}

TEST_F(rt_Date, MakingFromLocalFields) {
    Zone zones[2];
    int n = parisZones(zones);
    for (int z = 0; z < n; z++) {
        useZone(zones[z].tz);
        SCOPED_TRACE(zones[z].label);
        struct Case {
            rt::Date made;
            rt::Float ms;
        };
        const Case cases[] = {
            {rt::Date(2024, 6, 1, 14, 0, 0), 1719835200000.0},
            {rt::Date::fromString(u"2024-07-01 14:00:00"), 1719835200000.0},
            {rt::Date::fromString(u"2024-07-01"), 1719784800000.0},  // local midnight = 22:00 UTC the day before
            {rt::Date::fromString(u"2024-01-15 13:00:00"), 1705320000000.0},
            // A time alone is that time on 1970-01-01, local: 14:00 in Paris is 13:00 UTC.
            {rt::Date::fromString(u"14:00:00"), 13 * 3600000.0},
            // Fields out of range carry over instead of failing.
            {rt::Date(2023, 12, 1, 1, 0, 0), 1704067200000.0},       // month 12 = January of 2024
            {rt::Date::fromString(u"2024-02-30"), 1709247600000.0},  // 1 March 2024 00:00 local
            {rt::Date(2024, 0, 0, 1, 0, 0), 1704067200000.0 - 86400000.0},  // day 0 = 31 December
        };
        for (int i = 0; i < static_cast<int>(sizeof cases / sizeof cases[0]); i++)
            EXPECT_EQ(cases[i].made.getTime(), cases[i].ms) << "case " << i;
    }
    useZone("UTC");
    EXPECT_EQ(rt::Date::fromString(u"12:34:56").getTime(), 45296000.0);
    EXPECT_EQ(rt::Date::fromString(u"2000-02-29 00:00:00").getTime(), 951782400000.0);
}

TEST_F(rt_Date, ToStringRoundTripsThroughFromString) {
    // No time inside an autumn repeated hour: its local text has two readings.
    const rt::Float times[] = {0, 951782400000.0, 1700000000123.0, 1711846800000.0, 4102444799000.0,
                               -86400000.0 * 365 * 50};
    const char* tzs[] = {"UTC", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT,M3.2.0,M11.1.0", "IST-5:30"};
    for (const char* tz : tzs) {
        useZone(tz);
        for (rt::Float ms : times) {
            rt::Date d = rt::Date::fromTime(ms);
            rt::String s = d.toString();
            EXPECT_EQ(s.length(), 19) << s.utf8();
            // toString drops the milliseconds and nothing else.
            EXPECT_EQ(rt::Date::fromString(s).getTime(), std::floor(ms / 1000.0) * 1000.0) << tz << " " << s.utf8();
        }
    }
    useZone("UTC");
    EXPECT_EQ(rt::Date::fromTime(1700000000123.0).toString(), rt::String(u"2023-11-14 22:13:20"));
    EXPECT_EQ(rt::Date::fromTime(-1).toString(), rt::String(u"1969-12-31 23:59:59"));
    EXPECT_EQ(rt::Date(7, 0, 2, 3, 4, 5).toString(), rt::String(u"0007-01-02 03:04:05")) << "four-digit year";
    useZone("IST-5:30");
    EXPECT_EQ(rt::Date::fromTime(0).toString(), rt::String(u"1970-01-01 05:30:00"));
}

TEST_F(rt_Date, InvalidStringsAreRefused) {
    const rt::String bad[] = {u"",
                              u"2024-1-01",
                              u"2024/01/01",
                              u"24-01-01",
                              u"2024-01-01T10:00:00",
                              u"2024-01-01 10:00",
                              u"10:00",
                              u" 2024-01-01",
                              u"2024-01-01 ",
                              u"2024-01-01 10:00:00.5",
                              u"abcd-ef-gh",
                              u"-024-01-01",
                              u"１２:００:００"};  // full-width digits are not digits here
    for (const rt::String& s : bad) {
        try {
            rt::Date::fromString(s);
            ADD_FAILURE() << "accepted \"" << s.utf8() << "\"";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), rt::String(u"Invalid date format : ") + s);
        }
    }
}

TEST_F(rt_Date, FormatSpecifiers) {
    struct Case {
        rt::Date date;
        rt::String fmt;
        rt::String expected;
    };
    rt::Date tue = rt::Date(2024, 2, 5, 7, 8, 9);  // a Tuesday, the 65th day of a leap year
    const Case cases[] = {
        {tue, u"%Y|%y|%m|%d|%e|%j", u"2024|24|03|05| 5|065"},
        {tue, u"%H|%I|%M|%S|%p", u"07|07|08|09|AM"},
        {tue, u"%a|%A|%b|%B", u"Tue|Tuesday|Mar|March"},
        {tue, u"%T|%D|%F", u"07:08:09|03/05/24|2024-03-05"},
        {tue, u"100%% at %H:%M on %d/%m/%y", u"100% at 07:08 on 05/03/24"},
        {tue, u"été %Y 😀", u"été 2024 😀"},
        {tue, u"", u""},
        {rt::Date(2023, 11, 31, 0, 15, 0), u"%I %p %j %a %b %e", u"12 AM 365 Sun Dec 31"},
        {rt::Date(2024, 11, 31, 12, 0, 0), u"%I %p %j", u"12 PM 366"},
        {rt::Date(2024, 8, 1, 23, 59, 59), u"%I:%M:%S %p %A %B", u"11:59:59 PM Sunday September"},
        {rt::Date(2005, 4, 6, 13, 0, 0), u"%y %D %a", u"05 05/06/05 Fri"},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::Date::format(c.date, c.fmt), c.expected) << c.fmt.utf8();

    // Formatting uses local time.
    useZone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(rt::Date::format(rt::Date::fromTime(1719835200000.0), u"%F %T"), rt::String(u"2024-07-01 14:00:00"));

    for (rt::String fmt : {rt::String(u"%Q"), rt::String(u"ok %"), rt::String(u"%é")})
        EXPECT_THROW(rt::Date::format(tue, fmt), rt::Error) << fmt.utf8();
}

TEST_F(rt_Date, ComparesByTime) {
    rt::Date a = rt::Date::fromTime(1000);
    rt::Date b = rt::Date::fromTime(2000);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a == rt::Date::fromTime(1000));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(rt::Date() == rt::Date::fromTime(0));
}
