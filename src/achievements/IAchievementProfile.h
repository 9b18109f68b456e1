#pragma once
// What the achievements read of the player's profile: the achievements earned on this device
// (saved with the profile, each at most once) and whether game modifications are active, which
// forbids earning any. The profile implements it and the achievement front reaches the current
// one through Achievements::getProfile.
#include "achievements/EAchievement.h"
#include "rt/Array.h"
#include "rt/Object.h"

namespace achievements {

class IAchievementProfile : public rt::Object {
public:
    // The profile's own list (never null): the manager appends to it.
    virtual rt::Array<EAchievement>* getLocalAchievements() = 0;
    // At least one modification is active.
    virtual bool hasActiveMods() = 0;
};

}  // namespace achievements
