#pragma once
// The platform's game service on Linux: one local player, who is always signed in once
// authentication is asked for, and the player's achievements kept as records in the documents
// folder ("achievements.json": identifier -> percent complete, beside the leaderboards' file of
// mobile::Social), so that they survive the process as the service's own records would. Like the service, it answers later: every
// handler and completion runs at the next run of the main-loop queue, on the game thread.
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

    // The records file of the player's achievements.
    static rt::String recordsPath();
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
