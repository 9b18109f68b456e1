#pragma once
// The state of one run that outlives its levels. So far: where the bank stands in the run, and
// what the items of the run draw on: the counter of item permanent ids, the run's own copy of the
// inventory, the stat scrolls chosen and the custom-game settings.
#include "rt/Object.h"
#include "rt/String.h"
#include "tool/Inventory.h"
#include "tool/TierDistribution.h"

class CustomGameData;

namespace tool {

class GameData : public rt::Object {
public:
    rt::String bankEntranceLevel;  // level where the bank's entrance appeared; null when none
    rt::String bankReplacedLevel;  // level whose place the bank took; null when none
    rt::Int itemPermaId = 0;       // the next item permanent id
    // The run's copy of the hero's inventory, taken at each main-level load. The run's starting
    // items (the starting talisman, the profile's permanent items) are added by the run's
    // construction once the profile exists.
    Inventory* inventory = new Inventory();
    TierDistribution* tierDistribution = new TierDistribution();
    CustomGameData* cgData = nullptr;  // the run's custom-game settings; null outside custom games
};

}  // namespace tool
