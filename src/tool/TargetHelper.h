#pragma once
// The chooser of victims for every automatic aim (weapons' auto-aim, bows, turrets, grenades,
// chained lightning, summons, powers): a list of candidate entities, each with an "out" mark and
// a score. A query names its owner (init), chains filters that mark candidates out and scorers
// that add weighted points to those still in, and getBest returns the best remaining one. The
// list is kept between queries and only rebuilt when membership changes (add and remove build a
// new array, so a loop over the old one is unaffected); filters and scorers allocate nothing.
// Distances are Euclidean between body centres in cells and compared squared.
#include <optional>

#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/Types.h"

class Entity;

namespace tool {

class Area;

class TargetHelper : public rt::Object {
public:
    struct Candidate : rt::Object {
        Entity* e = nullptr;
        bool out = false;
        rt::Float score = 0;
    };

    explicit TargetHelper(rt::Array<Entity*>* list);

    // -- list upkeep --
    void add(Entity* e);
    void remove(Entity* e);

    // -- query --
    // Starts a query for owner: every score to 0, only the owner itself out.
    TargetHelper* init(Entity* owner);
    bool hasRemaining() const;
    // The highest score among those not out; the earlier candidate on equal scores.
    Entity* getBest() const;

    // -- filters --
    // Keeps the living candidates whose hit box the area reaches.
    TargetHelper* filterByArea(Area* area);
    TargetHelper* filterByDistance(rt::Float range, rt::Float weight = 1, Entity* origin = nullptr);
    TargetHelper* filterByGrenadeDistance(rt::Float range, rt::Float weight = 1);
    template <class T>
    TargetHelper* filterByClass() {
        for (Candidate* c : *currents)
            if (!c->out && !dynamic_cast<T*>(c->e)) c->out = true;
        return this;
    }
    TargetHelper* removeBreakables();
    TargetHelper* keepIf(rt::Fn<bool(Entity*)> predicate);
    TargetHelper* removeIf(rt::Fn<bool(Entity*)> predicate);
    TargetHelper* filterOutIf(rt::Fn<bool(Entity*)> predicate) { return removeIf(predicate); }
    // Keeps the candidates whose cell offset from the owner, as a cell key, is in the map.
    TargetHelper* filterByDeltaDeziz(rt::Map<rt::Int, bool>* keys);
    TargetHelper* filterBySight(Entity* viewer = nullptr, bool oneWay = false, std::optional<rt::Int> spot = std::nullopt);
    TargetHelper* filterInCollisions();
    TargetHelper* filterUntargetables();
    TargetHelper* filterGlobalShieldeds();
    // Visits every candidate, out or not.
    TargetHelper* filterAng(rt::Float ang, rt::Float scoreHalfWidth, rt::Float keepHalfWidth, rt::Float weight = 1);
    TargetHelper* filterOnlyInFront();

    // -- scorers --
    TargetHelper* scoreDistance(rt::Float range, rt::Float weight = 1);
    TargetHelper* closestTo(Entity* e, rt::Float range, rt::Float weight = 1);
    TargetHelper* scoreOne(Entity* e, rt::Float amount);
    TargetHelper* same(Entity* e, rt::Float weight = 1);
    template <class T>
    TargetHelper* is(rt::Float weight = 1) {
        for (Candidate* c : *currents)
            if (!c->out && dynamic_cast<T*>(c->e)) c->score += weight;
        return this;
    }
    TargetHelper* breakables(rt::Float amount);
    TargetHelper* flyingMob(rt::Float amount);
    TargetHelper* importantMob(rt::Float amount);
    TargetHelper* canBeElite(rt::Float weight = 1);
    TargetHelper* weaks(rt::Float weight = 1);
    TargetHelper* wounded(rt::Float weight = 1);
    TargetHelper* front(rt::Float weight = 1);

    // -- sight, shared with the entities' own checks --
    // Whether viewer sees target: a ray of cells between their centre cells (doors in walls are
    // seen from beside them).
    static bool sees(Entity* viewer, Entity* target, bool oneWay, std::optional<rt::Int> spot);

    Entity* owner = nullptr;
    rt::Array<Candidate*>* currents = nullptr;

private:
    // Squared centre distance in cells; a missing entity is 99,999 cells away.
    static rt::Float dist2(Entity* a, Entity* b);
    TargetHelper* distanceFilter(rt::Float range, rt::Float weight, Entity* origin, bool grenade);
};

}  // namespace tool
