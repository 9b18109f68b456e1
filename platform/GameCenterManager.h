#pragma once
// The platform's game service on Linux: one local player, who is always signed in once
// authentication is asked for; the player's achievements kept as records in the documents folder
// ("achievements.json": identifier -> percent complete) and the leaderboards beside them
// ("leaderboards.json": leaderboard -> the player's best score; the one local player holds rank 1
// once a score is in), so that they survive the process as the service's own records would. Its
// screens list those records over the game (platform::GameCenterViewController). Like the
// service, it answers later: every handler and completion runs at the next run of the main-loop
// queue, on the game thread.
#include "platform/GameCenterViewController.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace platform {

class GameCenterManager : public rt::Object {
public:
    // The one instance, made on first use.
    static GameCenterManager* shared();

    // (success, message, previous score, previous rank, new score, new rank); a rank of -1
    // means no entry.
    using ScoreCompletion = rt::Fn<void(bool, const rt::String&, rt::Int, rt::Int, rt::Int, rt::Int)>;

    // Keeps where the service's screens are presented (null: they are not shown).
    void initGCMngWithVc(ViewController* vc);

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

    // -- screens --
    // Present the service's screen in its achievements or leaderboards state on viewController;
    // nothing without one.
    void showAchievements();
    void showLeaderBoards();
    // The player closed a screen: it is dismissed.
    void gameCenterViewControllerDidFinish(GameCenterViewController* screen);

    // -- leaderboards --
    // Submits a score to the leaderboard. Not signed in: (false, "joueur non identifié", 0, 0, 0,
    // 0). Otherwise the player's entry before and after (-1, -1 before a first score), or, when
    // the records cannot be written, (false, the reason, 0, 0, 0, 0): the result is the real one.
    void sendScoreToLeaderBoardWithLeaderboardId(const rt::String& identifier, rt::Int score, ScoreCompletion completion);

    // The records file of the player's achievements, and of the leaderboards.
    static rt::String recordsPath();
    static rt::String leaderboardsPath();
    // Forgets the instance (tests: a new process).
    static void reset();

    ViewController* viewController = nullptr;
    rt::Fn<void(bool, const rt::String&)> onConnectionStatusChange;
    // The achievement cache: identifier -> percent complete; entries are never removed.
    rt::Map<rt::String, rt::Float>* earnedAchievements = new rt::Map<rt::String, rt::Float>();

private:
    void loadAchievements();
    void present(GameCenterViewState state, rt::Array<rt::String>* lines);
    bool authenticated = false;
};

}  // namespace platform
