#pragma once
// The platform's achievement service as the game's achievement front uses it: it receives the
// table of platform identifiers once, says whether the game shows its own notification, and
// answers and awards achievements.
#include "achievements/EAchievement.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace achievements {

class IAchievementManager : public rt::Object {
public:
    // Name of the embedded configuration resource that maps achievements to platform
    // identifiers; null when the manager has none.
    virtual rt::String getConfigResourceName() = 0;
    // Receives the identifier of every achievement (by achievement).
    virtual void init(rt::Map<EAchievement, rt::String>* table) = 0;
    // Whether the game shows its own notification for a newly earned achievement.
    virtual bool shouldDisplayInGameNotification() = 0;
    virtual bool isUnlocked(EAchievement a) = 0;
    virtual void unlock(EAchievement a) = 0;
};

}  // namespace achievements
