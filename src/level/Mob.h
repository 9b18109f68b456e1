#pragma once
// One monster that level population placed in a room: its cell (absolute), its tiers, its
// elite and boss status, the state it starts in and the loot it carries. The level process
// turns each record into a live monster.
#include <optional>

#include "LootType.h"
#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace level {

class Mob : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    Mob() = default;
    Mob(const rt::String& kind, rt::Int cx, rt::Int cy, rt::Int dmgTier, rt::Int lifeTier, bool elite = false)
        : cx(cx), cy(cy), kind(kind), dmgTier(dmgTier), lifeTier(lifeTier), elite(elite) {}

    // kind@cx,cy(elite=true|false)
    rt::String toString() const;

    rt::Int cx = 0;
    rt::Int cy = 0;
    rt::String kind;  // a row id of the "mob" sheet
    std::optional<rt::Int> dir;  // facing, once decided
    rt::Int dmgTier = 0;
    rt::Int lifeTier = 0;
    bool elite = false;
    bool disableEliteSkill = false;
    bool boss = false;
    rt::Array<LootType*>* loots = new rt::Array<LootType*>();
    bool inShrine = false;
    bool inEgg = false;
    bool inStone = false;
    bool outOfStoneInstantly = false;
    rt::Int carriedInfection = 0;
    rt::Array<LootType*>* flawlessLoots = new rt::Array<LootType*>();
};

}  // namespace level
