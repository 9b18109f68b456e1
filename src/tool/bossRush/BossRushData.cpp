#include "tool/bossRush/BossRushData.h"

#include "Data.h"
#include "binser/SavedClass.h"
#include "cdb/Row.h"
#include "rt/Error.h"

namespace {

using Unlock = tool::bossRush::BossRushData::Unlock;

// Which unlocked statue variant grants which blueprint, in the order the hero picks them.
struct BlueprintGrant {
    rt::Array<Unlock*>* tool::bossRush::BossRushData::*list;
    rt::Int entry;
    const char16_t* blueprint;
};

}  // namespace

rt::Array<tool::bossRush::BossRushData::Unlock*>* tool::bossRush::BossRushData::makeUnlocks(rt::Int count) {
    auto* list = new rt::Array<Unlock*>();
    for (rt::Int i = 0; i < count; i++) {
        auto* u = new Unlock();
        u->idx = i;
        u->unlock = i == 0;
        list->push(u);
    }
    return list;
}

void tool::bossRush::BossRushData::unlockGameMode(std::optional<rt::Int> index) {
    rt::Int i = index.value_or(0);
    if (!unlockedGameMode || i < 0 || i >= unlockedGameMode->length() || !(*unlockedGameMode)[i])
        throw rt::Error(u"No boss rush game mode " + rt::String::ofInt(i));
    Unlock* entry = (*unlockedGameMode)[i];
    if (entry->unlock) return;
    newGameMode = i;
    entry->unlock = true;
}

bool tool::bossRush::BossRushData::isAvailable(rt::Int mode, const ReachedCount& reached) const {
    if (!isUnlocked(unlockedGameMode, mode)) return false;
    return hasSeenEnoughBoss(mode < 2, reached);
}

bool tool::bossRush::BossRushData::hasSeenEnoughBoss(bool shortRun, const ReachedCount& reached) {
    if (!Data::bossRush) rt::throwNull(u"The game database is not loaded");
    for (const rt::Dyn& r : *Data::bossRush->all) {
        rt::DynRecord* stage = r.asRecord();
        rt::Int needed = shortRun ? 1 : cdb::Row::getInt(stage, u"longModeLength");
        rt::Int count = 0;
        rt::DynArray* bosses = cdb::Row::getList(stage, u"bosses");
        if (bosses) {
            for (const rt::Dyn& b : *bosses) {
                if (count >= needed) break;
                rt::String level = cdb::Row::getString(b.asRecord(), u"level");
                if (!level.isNull() && reached(level) > 0) count++;
            }
        }
        if (count < needed) return false;
    }
    return true;
}

rt::String tool::bossRush::BossRushData::getMaterial() const {
    switch (material) {
        case 1: return u"Copper";
        case 2: return u"Gold";
        case 3: return u"Shiny";
        default: return u"Stone";
    }
}

rt::String tool::bossRush::BossRushData::getPantSpriteName() const {
    return u"statueBRPant" + getMaterial() + rt::String::ofInt(pant);
}

rt::String tool::bossRush::BossRushData::getTopSpriteName() const {
    return u"statueBRTop" + getMaterial() + rt::String::ofInt(top);
}

rt::Array<rt::String>* tool::bossRush::BossRushData::getMissingBlueprints(const IsRevealed& hasRevealedItemOrInCollector) const {
    static const BlueprintGrant GRANTS[] = {
        {&BossRushData::skullUnlock, 3, u"Mentor3"},
        {&BossRushData::topUnlock, 2, u"Mentor2"},
        {&BossRushData::topUnlock, 3, u"Mentor"},
        {&BossRushData::skirtUnlock, 2, u"Mentor1"},
        {&BossRushData::materialUnlock, 3, u"VictoriusVerudoza2"},
        {&BossRushData::capUnlock, 3, u"VictoriusVerudoza3"},
        {&BossRushData::weaponUnlock, 2, u"VictoriusVerudoza1"},
        {&BossRushData::weaponUnlock, 1, u"VictoriusVerudoza"},
    };
    auto* out = new rt::Array<rt::String>();
    for (const BlueprintGrant& g : GRANTS) {
        if (!isUnlocked(this->*g.list, g.entry)) continue;
        rt::String id = rt::String::fromUnits(g.blueprint);
        if (!hasRevealedItemOrInCollector(id)) out->push(id);
    }
    return out;
}

bool tool::bossRush::BossRushData::isUnlocked(const rt::Array<Unlock*>* list, rt::Int i) {
    if (!list || i < 0 || i >= list->length()) return false;
    Unlock* entry = (*list)[i];
    return entry && entry->unlock;
}

template <class V>
void tool::bossRush::BossRushData::visitFields(V& v) {
    v(u"unlockedGameMode", unlockedGameMode);
    v(u"newGameMode", newGameMode);
    v(u"basement", basement);
    v(u"cap", cap);
    v(u"pant", pant);
    v(u"skirt", skirt);
    v(u"skull", skull);
    v(u"top", top);
    v(u"weapon", weapon);
    v(u"material", material);
    v(u"basementUnlock", basementUnlock);
    v(u"capUnlock", capUnlock);
    v(u"pantUnlock", pantUnlock);
    v(u"skirtUnlock", skirtUnlock);
    v(u"skullUnlock", skullUnlock);
    v(u"topUnlock", topUnlock);
    v(u"weaponUnlock", weaponUnlock);
    v(u"materialUnlock", materialUnlock);
}

VV_CLASS(tool::bossRush::BossRushData);
