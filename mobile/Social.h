#pragma once
// The platform's game service as the game sees it: signing the local player in, the player's
// achievements and leaderboard scores. The game reads the sign-in state (isSignedIn) to decide whether achievements and
// cloud copies reach the service; it runs fully without it. Answers of the service arrive later,
// on the game thread, through the connection-status listeners.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace mobile {

// Keeps game callbacks reachable while the service may still call them.
class SocialListener : public rt::Object {
public:
    rt::Fn<void(bool, bool)> onInit;                              // success, start sign-in
    rt::Fn<void(bool, const rt::String&)> onConnectionStatus;     // connected, message
    // success, message, previous score, previous rank, new score, new rank
    rt::Fn<void(bool, const rt::String&, rt::Int, rt::Int, rt::Int, rt::Int)> onScoreResult;
};

class Social {
public:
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

    // -- leaderboards --
    // Submits a score; onResult runs once, later, with (success, message, previous score,
    // previous rank, new score, new rank); a rank of -1 means no entry.
    static void sendScoreToLeaderBoard(
        const rt::String& leaderboardId, rt::Int score,
        rt::Fn<void(bool, const rt::String&, rt::Int, rt::Int, rt::Int, rt::Int)> onResult);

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
