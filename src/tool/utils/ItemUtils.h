#pragma once
// Helpers for giving the player an item outside a level's normal loot (lore rooms, a cinematic, a
// cheat): such an item gets its quality upgrades rolled against the profile's forge bars, as the
// level's loot would.
//
// Dropping the item itself (unlocking its blueprint in the profile, building it at the level's
// loot level, finalising it through the level's loot generator, giving it its stats through the
// item generator with these upgrades, and placing an item drop that hops away in the hero's facing
// direction) belongs with the level's loot and item generators and the item drop entity; it joins
// here once those exist, calling rollForgeUpgrades with a generator seeded by the level's seed.
#include "libs/Rand.h"
#include "rt/Types.h"

class CustomGameData;

namespace tool {
class ItemMetaManager;
}

namespace tool::utils {

class ItemUtils {
public:
    // The chance of forge bar k (1 to 3) for a dropped item: in a custom game (cgData set) its
    // `prctForge` entry k - 1 when it is 0 or more, the profile's in-game loot ratio when it is
    // negative, 0 past the end of the list; otherwise the profile's ratio, 0 without profile.
    static rt::Float forgeBarChance(ItemMetaManager* profile, CustomGameData* cgData, rt::Int k);
    // The quality upgrades of a dropped item: for bars 1, 2, 3 in order, a bar whose chance is
    // above 0 draws random(10007) / 10007 from `rand` and gives one upgrade when the chance
    // reaches it; a bar at 0 draws nothing, so the same seed gives the same items.
    static rt::Int rollForgeUpgrades(ItemMetaManager* profile, CustomGameData* cgData, libs::Rand* rand);
};

}  // namespace tool::utils
