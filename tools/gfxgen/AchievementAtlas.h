#pragma once
// The achievements library: the icon of every achievement, obtained (its name) and not obtained
// (its name + "Off"), the boss-rune feats' shared animation "FEAT_ENDGAME_BOSSRUNE" (frame n:
// the n-th feat obtained), and the generic locked / unlocked icons.
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace gfxgen {

class AchievementAtlas {
public:
    // Resource path -> file bytes ("atlas/achievements.png" and ".atlas"), added to files.
    static void make(rt::Map<rt::String, rt::Bytes*>* files);
};

}  // namespace gfxgen
