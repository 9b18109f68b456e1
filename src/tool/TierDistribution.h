#pragma once
// How many stat scrolls of each kind the player chose on the tier selection screen during one
// run. The run data owns it and saves it; each level's loot generator reads it.
#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace tool {

class TierDistribution : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    TierDistribution() = default;

    // Counts `count` picks of a scroll: "BrutalityUp", "SurvivalUp" or "TacticUp". Any other id
    // fails with "Unknown item <id> registered in TierDistrib".
    void registerPick(const rt::String& id, rt::Int count = 1);

    template <class V>
    void visitFields(V& v);

    rt::Int droppedDef = 0;     // "SurvivalUp" picks
    rt::Int droppedWeapon = 0;  // "BrutalityUp" picks
    rt::Int droppedActive = 0;  // "TacticUp" picks
};

}  // namespace tool
