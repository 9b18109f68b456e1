#include "pl/Rating.h"

#include <algorithm>
#include <cmath>

#include "mobile/Utils.h"
#include "pl/UserPrefs.h"
#include "rt/Clock.h"

namespace pl {

void Rating::notifyGameEnd(rt::Int runs, rt::Float runTimeS) {
    // The stored count never goes down, whatever a caller reports.
    UserPrefs::saveInt(COMPLETED_RUN, std::max(UserPrefs::getInt(COMPLETED_RUN, 0), runs));
    auto minutes = static_cast<rt::Int>(std::trunc(runTimeS / 60));
    UserPrefs::saveInt(TOTAL_PLAYTIME_MINUTES, UserPrefs::getInt(TOTAL_PLAYTIME_MINUTES, 0) + minutes);
}

bool Rating::checkForRating() {
    if (!(isNetworkAvailable ? isNetworkAvailable() : mobile::Utils::isNetworkAvailable())) return false;
    if (UserPrefs::getBool(APP_RATED, false)) return false;
    if (UserPrefs::getInt(RATE_QUERIES_COUNT, 0) > MAX_QUERIES_BEFORE) return false;
    if (UserPrefs::getInt(TOTAL_PLAYTIME_MINUTES, 0) < MIN_PLAYTIME_MINUTES) return false;
    if (UserPrefs::getInt(COMPLETED_RUN, 0) < MIN_COMPLETED_RUNS) return false;
    return nowS() - UserPrefs::getFloat(LAST_QUERIED, 0) > LATER_DELAY_S;
}

rt::Float Rating::nowS() { return rt::Clock::nowMs() / 1000; }

}  // namespace pl
