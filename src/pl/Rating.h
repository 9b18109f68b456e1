#pragma once
// The store-rating prompt's bookkeeping, kept in the platform preferences outside the save
// files: runs and play time reported at the end of every run, and the player's answers. The
// prompt is offered at most three times, only online, only after four runs and more than an
// hour of play, at least three hours after a Later answer, and never again after Yes or No.
#include "rt/Fn.h"
#include "rt/Types.h"

namespace pl {

class Rating {
public:
    // Records a finished run: the highest run count seen, and the whole minutes of the run added
    // to the play time (seconds beyond whole minutes are dropped at each call).
    static void notifyGameEnd(rt::Int runs, rt::Float runTimeS);
    // Whether the prompt may be shown now.
    static bool checkForRating();
    // Wall-clock seconds since 1970, as the preferences store them.
    static rt::Float nowS();

    // Whether the device is online; null asks the platform's network monitor, which answers
    // false until its first report.
    static inline rt::Fn<bool()> isNetworkAvailable;

    // -- preference keys --
    static constexpr char16_t COMPLETED_RUN[] = u"completedRun";
    static constexpr char16_t TOTAL_PLAYTIME_MINUTES[] = u"totalPlaytimeMinutes";
    static constexpr char16_t APP_RATED[] = u"appRated";
    static constexpr char16_t LAST_QUERIED[] = u"lastQueried";
    static constexpr char16_t RATE_QUERIES_COUNT[] = u"rateQueriesCount";

    // -- thresholds --
    static constexpr rt::Int MAX_QUERIES_BEFORE = 2;     // asked again only while closed at most this often
    static constexpr rt::Int MIN_PLAYTIME_MINUTES = 61;
    static constexpr rt::Int MIN_COMPLETED_RUNS = 4;
    static constexpr rt::Float LATER_DELAY_S = 10800;    // three hours after a Later answer
};

}  // namespace pl
