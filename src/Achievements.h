#pragma once
// The game's static front to the platform's achievement service. Start-up creates the manager
// and hands it the table of platform identifiers (initManager); during play the places that
// award an achievement call setAchievement, which decides whether it may be awarded now, shows
// the game's own notification the first time, and asks the manager to unlock it.
#include <optional>

#include "achievements/EAchievement.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace g2d {
class Tile;
}
namespace achievements {
class IAchievementManager;
class IAchievementProfile;
}  // namespace achievements

class Achievements {
public:
    // -- start-up --
    // Same as initManager.
    static void init();
    // Creates the manager and gives it the identifier of every achievement: from the manager's
    // configuration resource when it names one that reads, otherwise each achievement's own name.
    // From then on the statistics award achievements and report counted progress through it.
    static void initManager();
    // A new platform manager with an empty table.
    static achievements::IAchievementManager* createAchievementManager();
    // The configuration resource read as JSON; null (after logging why) when it cannot be read.
    static rt::Dyn parseConfigFile(const rt::String& name);
    // The identifier table of a configuration ({availableAchievements: [{id, name}...]}); a
    // configuration without the list or naming an achievement that does not exist is refused
    // with an error.
    static rt::Map<achievements::EAchievement, rt::String>* tableOfConfig(const rt::Dyn& config);

    // -- during play --
    // Awards the achievement unless modifications are active, the running game is a custom game
    // whose settings forbid achievements, or it is a training run. Asks the manager even when
    // the achievement is held already; shows the notification only when notify and not yet held.
    static void setAchievement(achievements::EAchievement a, bool notify = true);
    // Whether achievements may be awarded now (the refusals of setAchievement).
    static bool mayAwardNow();
    // The manager's answer; false before there is a manager.
    static bool hasAchievement(achievements::EAchievement a);
    // Shows the notification of a newly earned achievement in the running game's event log: its
    // localised name and description, and its icon from the achievements sprite library.
    static void displayInGameAchievementNotification(achievements::EAchievement a);
    // The running game's event log entry for an achievement (name, description, icon). The HUD's
    // event log installs it when it is made; it comes with the HUD, which the game does not
    // have yet: until then notifications have nowhere to go.
    static rt::Fn<void(const rt::String&, const rt::String&, g2d::Tile*)> inGameLog;
    // The biome-reached achievement of a level id (exact match); nothing for any other id.
    static std::optional<achievements::EAchievement> getAchievementIDfromLevelID(const rt::String& levelId);

    // -- icons --
    // The achievements sprite library's group and frame of an achievement's icon: the four
    // end-game boss-rune feats share one group, one frame each; every other achievement has a
    // group of its own name, frame 0.
    static rt::String iconGroup(achievements::EAchievement a);
    static rt::Int iconFrame(achievements::EAchievement a);

    // The platform manager; null until initManager.
    static achievements::IAchievementManager* achievementManager;
    // The current profile; null (or a null answer) while there is none.
    static rt::Fn<achievements::IAchievementProfile*()> getProfile;
    // The current profile, or null.
    static achievements::IAchievementProfile* currentProfile();
};
