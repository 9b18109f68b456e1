#include "pl/Rating.h"

#include <gtest/gtest.h>

#include "src/pl/RatingFixture.h"

namespace {

class pl_Rating : public testing::Test {
protected:
    void SetUp() override { prefs.open(); }
    void TearDown() override { prefs.close(); }
    ratingtest::Prefs prefs;
};

}  // namespace

TEST_F(pl_Rating, OfferedOnlyOnlineUnratedAfterFourRunsAndAnHourAndThreeHoursAfterLater) {
    using pl::Rating;
    using pl::UserPrefs;
    struct Case {
        const char* what;
        bool online;
        bool rated;
        rt::Int queries, minutes, runs;
        rt::Float lastQueried;
        bool want;
    } cases[] = {
        {"qualifying", true, false, 0, 61, 4, 0, true},
        {"offline", false, false, 0, 600, 40, 0, false},
        {"rated", true, true, 0, 61, 4, 0, false},
        {"closed twice", true, false, 2, 61, 4, 0, true},
        {"closed three times", true, false, 3, 61, 4, 0, false},
        {"sixty minutes", true, false, 0, 60, 4, 0, false},
        {"three runs", true, false, 0, 61, 3, 0, false},
        {"later exactly three hours ago", true, false, 1, 61, 4, ratingtest::NOW - 10800, false},
        {"later three hours and a second ago", true, false, 1, 61, 4, ratingtest::NOW - 10801, true},
    };
    for (const Case& c : cases) {
        prefs.online = c.online;
        UserPrefs::saveBool(Rating::APP_RATED, c.rated);
        UserPrefs::saveInt(Rating::RATE_QUERIES_COUNT, c.queries);
        UserPrefs::saveInt(Rating::TOTAL_PLAYTIME_MINUTES, c.minutes);
        UserPrefs::saveInt(Rating::COMPLETED_RUN, c.runs);
        UserPrefs::saveFloat(Rating::LAST_QUERIED, c.lastQueried);
        EXPECT_EQ(Rating::checkForRating(), c.want) << c.what;
    }
    // Without a network service nothing is online.
    Rating::isNetworkAvailable = nullptr;
    UserPrefs::saveInt(Rating::RATE_QUERIES_COUNT, 0);
    UserPrefs::saveFloat(Rating::LAST_QUERIED, 0);
    EXPECT_FALSE(Rating::checkForRating());
}

TEST_F(pl_Rating, RunEndsKeepTheHighestRunCountAndAddWholeMinutes) {
    using pl::Rating;
    struct Case {
        rt::Int runs;
        rt::Float seconds;
        rt::Int wantRuns, wantMinutes;
    } steps[] = {
        {2, 59.9, 2, 0},   // under a minute adds nothing
        {3, 125, 3, 2},    // two whole minutes
        {1, 60, 3, 3},     // a lower count leaves the stored one
        {5, 119.99, 5, 4}, // the seconds beyond whole minutes are dropped at each call
        {5, 0, 5, 4},
    };
    for (const Case& s : steps) {
        Rating::notifyGameEnd(s.runs, s.seconds);
        EXPECT_EQ(pl::UserPrefs::getInt(Rating::COMPLETED_RUN, -1), s.wantRuns) << s.seconds;
        EXPECT_EQ(pl::UserPrefs::getInt(Rating::TOTAL_PLAYTIME_MINUTES, -1), s.wantMinutes) << s.seconds;
    }
}
