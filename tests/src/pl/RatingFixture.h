#pragma once
// The rating prompt's state in a preference file of the test's own, a network answer the test
// sets, and a wall clock pinned at NOW (seconds since 1970).
#include <stdlib.h>
#include <unistd.h>

#include "pl/Rating.h"
#include "pl/UserPrefs.h"
#include "platform/UserDefaults.h"
#include "rt/Clock.h"
#include "rt/String.h"

namespace ratingtest {

constexpr rt::Float NOW = 1.7e9;

struct Prefs {
    void open() {
        char tmpl[] = "/tmp/vv-rating-XXXXXX";
        if (!mkdtemp(tmpl)) return;
        dir = rt::String::fromUtf8(tmpl);
        file = dir + u"/preferences.json";
        platform::UserDefaults::useFile(file);
        online = true;
        bool* flag = &online;
        pl::Rating::isNetworkAvailable = [flag] { return *flag; };
        rt::Clock::setWallOverride(NOW * 1000);
    }
    void close() {
        pl::Rating::isNetworkAvailable = nullptr;
        rt::Clock::clearWallOverride();
        platform::UserDefaults::useFile(rt::String());
        unlink(file.utf8());
        rmdir(dir.utf8());
    }
    // A player who qualifies: online, 4 runs, 61 minutes, never asked.
    static void qualifying() {
        pl::UserPrefs::saveInt(pl::Rating::COMPLETED_RUN, 4);
        pl::UserPrefs::saveInt(pl::Rating::TOTAL_PLAYTIME_MINUTES, 61);
    }
    static rt::Int queries() { return pl::UserPrefs::getInt(pl::Rating::RATE_QUERIES_COUNT, 0); }
    static bool rated() { return pl::UserPrefs::getBool(pl::Rating::APP_RATED, false); }

    rt::String dir;
    rt::String file;
    bool online = true;
};

}  // namespace ratingtest
