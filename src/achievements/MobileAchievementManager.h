#pragma once
// The achievement manager of the phone and tablet game: earned achievements are kept in the
// profile's local list and mirrored to the platform's game service while the player is signed
// in. The service knows an achievement as its name + "_AA", and only the first
// PLATFORM_REPORTED achievements at all; the later ones are recorded locally only.
#include <optional>

#include "achievements/IAchievementManager.h"

namespace achievements {

class MobileAchievementManager : public IAchievementManager {
public:
    // -- the manager --
    void init(rt::Map<EAchievement, rt::String>* table) override;
    // Always: the game shows its own notification beside the platform's banner.
    bool shouldDisplayInGameNotification() override { return true; }
    // None: every achievement is known by its own name.
    rt::String getConfigResourceName() override { return rt::String(); }
    // Held locally, or (signed in) held by the service's cache.
    bool isUnlocked(EAchievement a) override;
    // Reports 100 percent (signed in, reported achievements only), then records it locally.
    void unlock(EAchievement a) override;

    // -- progress --
    // Reports current / required as a whole percentage (halves up, limited to 0..100) while
    // signed in; a missing count counts as -1.
    static void setAchievementProgress(EAchievement a, std::optional<rt::Int> current = std::nullopt,
                                       std::optional<rt::Int> required = std::nullopt);
    // The service's identifier of an achievement name: the name + "_AA".
    static rt::String getNativeIdAch(const rt::String& name);

    // The table given to init; the identifier is always derived from the name instead.
    rt::Map<EAchievement, rt::String>* idByAchievement = new rt::Map<EAchievement, rt::String>();
};

}  // namespace achievements
