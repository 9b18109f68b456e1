#pragma once
// A profile with its local list and a switch for active modifications, for the achievement
// front and the mobile manager.
#include "Achievements.h"
#include "achievements/IAchievementProfile.h"

namespace fixture {

class FakeProfile : public achievements::IAchievementProfile {
public:
    rt::Array<achievements::EAchievement>* getLocalAchievements() override { return local; }
    bool hasActiveMods() override { return mods > 0; }

    rt::Array<achievements::EAchievement>* local = new rt::Array<achievements::EAchievement>();
    rt::Int mods = 0;
};

// Makes p the current profile (null: no profile).
inline void useProfile(FakeProfile* p) {
    Achievements::getProfile = [p]() -> achievements::IAchievementProfile* { return p; };
}

}  // namespace fixture
