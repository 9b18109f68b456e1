#include "achievements/MobileAchievementManager.h"

#include <cmath>

#include "Achievements.h"
#include "achievements/IAchievementProfile.h"
#include "mobile/Social.h"

namespace achievements {

void MobileAchievementManager::init(rt::Map<EAchievement, rt::String>* table) { idByAchievement = table; }

bool MobileAchievementManager::isUnlocked(EAchievement a) {
    IAchievementProfile* profile = Achievements::currentProfile();
    if (profile && profile->getLocalAchievements()->contains(a)) return true;
    return mobile::Social::isSignedIn && mobile::Social::isUnlockedAchievement(getNativeIdAch(nameOf(a)));
}

void MobileAchievementManager::unlock(EAchievement a) {
    if (mobile::Social::isSignedIn && indexOf(a) < PLATFORM_REPORTED)
        mobile::Social::reportAchievement(getNativeIdAch(nameOf(a)), 100);
    IAchievementProfile* profile = Achievements::currentProfile();
    if (!profile) return;
    rt::Array<EAchievement>* local = profile->getLocalAchievements();
    if (!local->contains(a)) local->push(a);
}

void MobileAchievementManager::setAchievementProgress(EAchievement a, std::optional<rt::Int> current,
                                                      std::optional<rt::Int> required) {
    rt::Float cur = current.value_or(-1);
    rt::Float req = required.value_or(-1);
    if (!mobile::Social::isSignedIn) return;
    rt::Float percent = std::floor(cur / req * 100 + 0.5);
    // A required count of 0 gives an infinite ratio (or none for 0 / 0): limited like any other.
    if (std::isnan(percent)) percent = 0;
    if (percent > 100) percent = 100;
    if (percent < 0) percent = 0;
    mobile::Social::reportAchievement(getNativeIdAch(nameOf(a)), static_cast<rt::Int>(percent));
}

rt::String MobileAchievementManager::getNativeIdAch(const rt::String& name) { return name + u"_AA"; }

}  // namespace achievements
