#pragma once
// The platform's game service on Linux: one local player, who is always signed in once
// authentication is asked for, with the player's achievements and leaderboard entries kept as
// records in the documents folder ("gamecenter/achievements.json": identifier -> percent
// complete; "gamecenter/leaderboards.json": leaderboard -> best score), so that they survive the
// process as the service's own records would. The local player is alone on every leaderboard. Like the service, it answers later: every
// handler and completion runs at the next run of the main-loop queue, on the game thread.
#include <cstdint>

#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace platform {

class GameCenterManager : public rt::Object {
public:
    // The one instance, made on first use.
    static GameCenterManager* shared();

    // -- sign-in --
    // The callback receives every connection status (connected, message).
    void setConnectionStatusListenerWithListener(rt::Fn<void(bool, const rt::String&)> listener);
    // Signs the local player in (later), reports the status and loads the achievements into the
    // cache.
    void authenticate();

    // -- achievements --
    // Reports one achievement at a percentage (0 to 100); nothing when the cache already holds it
    // at 100. The cache takes the new value once the report succeeded.
    void reportAchievementWithAchievementID(const rt::String& identifier, rt::Float progress);
    // From the cache only: true when it holds the identifier at exactly 100.
    bool isUnlockedAchievementWithAchievementID(const rt::String& identifier);

    // -- leaderboards --
    // Submits a score; completion(success, message, previous score, previous rank, new score,
    // new rank), a rank of -1 meaning no entry. The leaderboard keeps the best score.
    void sendScoreToLeaderBoardWithLeaderboardId(
        const rt::String& identifier, std::int64_t score,
        rt::Fn<void(bool, const rt::String&, rt::Int, rt::Int, rt::Int, rt::Int)> completion);

    // The records file of the player's achievements.
    static rt::String recordsPath();
    // The records file of the player's leaderboard entries.
    static rt::String leaderboardsPath();
    // Forgets the instance (tests: a new process).
    static void reset();

    rt::Fn<void(bool, const rt::String&)> onConnectionStatusChange;
    // The achievement cache: identifier -> percent complete; entries are never removed.
    rt::Map<rt::String, rt::Float>* earnedAchievements = new rt::Map<rt::String, rt::Float>();

private:
    void loadAchievements();
    bool authenticated = false;
};

}  // namespace platform
