#pragma once
// The platform's game service as the game sees it: signing the local player in, the player's
// achievements, and the leaderboard that takes the daily challenge's scores. The game reads the
// sign-in state (isSignedIn) to decide whether achievements, scores and cloud copies reach the
// service; it runs fully without it. Answers of the service arrive later, on the game thread.
//
// On this platform the service is a local stand-in (platform::GameCenterManager): one local
// player, achievements and leaderboards kept in the documents folder, and its screens listing
// them over the game.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace mobile {

// Keeps game callbacks reachable while the service may still call them.
class SocialListener : public rt::Object {
public:
    rt::Fn<void(bool, bool)> onInit;                           // success, start sign-in
    rt::Fn<void(bool, const rt::String&)> onConnectionStatus;  // connected, message
    // success, message, previous score, previous rank, new score, new rank
    rt::Fn<void(bool, const rt::String&, rt::Int, rt::Int, rt::Int, rt::Int)> onScore;
};

class Social {
public:
    // (success, message, previous score, previous rank, new score, new rank); a rank of -1
    // means no entry.
    using ScoreResult = rt::Fn<void(bool, rt::String, rt::Int, rt::Int, rt::Int, rt::Int)>;

    // -- start-up and sign-in --
    // Starts the bridge once: answers true at once (and calls onInit(true, true) first) on the
    // first call and after; false while a start is under way.
    static bool init(rt::Fn<void(bool, bool)> onInit = nullptr);
    static bool isInit() { return _initialized; }
    // Asks the service to sign the local player in; the status arrives later.
    static void authenticate();
    // Adds a listener of every connection status, unless one with the same function is there.
    static void addConnectionStatusListener(rt::Fn<void(bool, const rt::String&)> listener);

    // -- achievements --
    // Reports an achievement's progress (clamped to 0..100); an empty identifier sends nothing.
    static void reportAchievement(const rt::String& identifier, rt::Int progress);
    // Whether the service's cache holds the achievement at 100 percent.
    static bool isUnlockedAchievement(const rt::String& identifier);

    // -- the service's screens --
    // The service's achievements and leaderboards screens, over the game window.
    static void showAchievements();
    static void showLeaderBoards();

    // -- leaderboards --
    // Submits a score; calls back once, at the next run of the main loop's events, with the
    // service's real result. A player who is not signed in gets (false, "joueur non identifié",
    // 0, 0, 0, 0).
    static void sendScoreToLeaderBoard(const rt::String& leaderboardId, rt::Int score, ScoreResult callback);
    // The file of the local leaderboards.
    static rt::String leaderboardFile();

    // Back to the state of a new process (tests).
    static void reset();

    static bool _initialized;
    static bool _initializing;
    static bool isSignedIn;   // the local player is signed in, as last reported by the service
    static bool isSigningIn;  // a sign-in request is outstanding
    // Called with the new value each time isSignedIn changes; null does nothing.
    static rt::Fn<void(bool)> onAuthenticatedChange;
    // Listeners of the connection status, in the order they were added; never removed.
    static rt::Array<SocialListener*>* socialListeners;

private:
    static void onStatus(bool connected, const rt::String& message);
};

}  // namespace mobile
