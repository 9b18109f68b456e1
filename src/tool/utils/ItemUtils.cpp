#include "tool/utils/ItemUtils.h"

#include "CustomGameData.h"
#include "tool/ItemMetaManager.h"

namespace tool::utils {

rt::Float ItemUtils::forgeBarChance(ItemMetaManager* profile, CustomGameData* cgData, rt::Int k) {
    rt::Float own = profile ? profile->f_getIngameLootRatio(k) : 0;
    if (!cgData) return own;
    rt::Array<rt::Float>* chances = cgData->prctForge;
    if (!chances || k - 1 >= chances->length()) return 0;
    rt::Float chance = (*chances)[k - 1];
    return chance >= 0 ? chance : own;
}

rt::Int ItemUtils::rollForgeUpgrades(ItemMetaManager* profile, CustomGameData* cgData, libs::Rand* rand) {
    rt::Int upgrades = 0;
    for (rt::Int k = 1; k <= ItemMetaManager::f_getMaxUpgradeLevel(); k++) {
        rt::Float chance = forgeBarChance(profile, cgData, k);
        if (!(chance > 0)) continue;
        rt::Float r = rand->random(10007) / 10007.0;
        if (chance >= r) upgrades++;
    }
    return upgrades;
}

}  // namespace tool::utils
