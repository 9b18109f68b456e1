#pragma once
// The platform's game service as far as the game uses it: whether the player is signed in, and
// the leaderboard that takes the daily challenge's scores. Signing in belongs to the service's
// start-up; until then the player counts as signed out.
//
// On this platform the leaderboards are a local stand-in: the documents folder's
// "leaderboards.json" keeps, for each leaderboard, the best score of the one local player, who
// holds rank 1 once a score is in.
#include "rt/Fn.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace mobile {

class Social {
public:
    // (success, message, previous score, previous rank, new score, new rank); a rank of -1
    // means no entry.
    using ScoreResult = rt::Fn<void(bool, rt::String, rt::Int, rt::Int, rt::Int, rt::Int)>;

    // Submits a score; calls back once, at the next run of the main loop's events. A player who
    // is not signed in gets (false, "joueur non identifié", 0, 0, 0, 0).
    static void sendScoreToLeaderBoard(const rt::String& leaderboardId, rt::Int score, ScoreResult callback);
    // The file of the local leaderboards.
    static rt::String leaderboardFile();

    static bool isSignedIn;
};

}  // namespace mobile
