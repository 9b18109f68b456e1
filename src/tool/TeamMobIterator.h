#pragma once
// Walks the opposing monsters of a team (the asMobs of each opposing team in turn). Like the
// opponents iterator, an opposing team without monsters ends the walk.
#include "rt/Object.h"
#include "rt/Types.h"

namespace en {
class Mob;
}

namespace tool {

class Team;

class TeamMobIterator : public rt::Object {
public:
    explicit TeamMobIterator(Team* team) { reset(team); }

    TeamMobIterator* reset(Team* team);
    bool hasNext() const;
    en::Mob* next();

    Team* team = nullptr;
    rt::Int teamIdx = 0;
    rt::Int memberIdx = 0;
};

}  // namespace tool
