#pragma once
// Walks the opponents of a team: the members of each opposing team in turn, in joining order.
// Each team keeps one, shared by every loop over its opponents, so such loops never nest.
// hasNext looks at the current opposing team only: an empty opposing team ends the walk even when
// a later one has members (the game has always iterated this way; toArray sees them all).
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

class Entity;

namespace tool {

class Team;

class TeamIterator : public rt::Object {
public:
    explicit TeamIterator(Team* team) { reset(team); }

    // Restarts the walk over team's opponents; a null team leaves the iterator as it is.
    TeamIterator* reset(Team* team);
    bool hasNext() const;
    Entity* next();
    // Every opponent of every opposing team, in team order; the walk's position is untouched.
    rt::Array<Entity*>* toArray() const;

    Team* team = nullptr;
    rt::Int teamIdx = 0;
    rt::Int memberIdx = 0;
    rt::Array<Entity*>* opposingTeamMembers = nullptr;
};

}  // namespace tool
