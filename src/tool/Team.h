#pragma once
// The targetable entities that fight on one side. A level owns three (teamHero, teamMob,
// teamProp); every question of whom an entity may hit, chase or count as an enemy goes through
// them: iterate a team's opponents, or ask its target helper, which holds every member of the
// teams that oppose it, kept up to date as entities join and leave. Entities join through their
// own team and targetable properties; breakables of the quad tree never join.
#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "tool/TeamIterator.h"
#include "tool/TeamMobIterator.h"
#include "tool/signals/TeamSignals.h"

class Entity;
namespace en {
class Mob;
}
namespace pr {
class Level;
}

namespace tool {

class TargetHelper;

class Team : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    // -- life cycle --
    static Team* create();
    // Rebuilds what a save does not hold (signals, iterators, asMobs, the opponents' target
    // helpers). With members, opposingTeams must be set.
    void init();
    // After a saved level is read back: drops members the level no longer holds, then init.
    void onReload(pr::Level* level);

    // -- membership --
    void addMember(Entity* e);
    void removeMember(Entity* e);
    TargetHelper* get_targetHelper();

    rt::Array<Entity*>* members = nullptr;        // joining order; saved
    TargetHelper* _targetHelper = nullptr;         // its candidates are this team's opponents
    rt::Array<Team*>* opposingTeams = nullptr;     // saved; null until the level sets it
    TeamIterator* opponentsIterator = nullptr;
    TeamMobIterator* opponentMobsIterator = nullptr;
    rt::Array<en::Mob*>* asMobs = nullptr;         // the monsters of members, same order; rebuilt
    signals::TeamSignals* teamSignals = nullptr;
};

}  // namespace tool
