#include "tool/Team.h"

#include "Entity.h"
#include "binser/SavedClass.h"
#include "en/Mob.h"
#include "pr/Level.h"
#include "tool/TargetHelper.h"

template <class V>
void tool::Team::visitFields(V& v) {
    v(u"members", members);
    v(u"opposingTeams", opposingTeams);
}
VV_CLASS(tool::Team);

tool::Team* tool::Team::create() {
    auto* t = new Team();
    t->members = new rt::Array<Entity*>();
    t->init();
    return t;
}

void tool::Team::init() {
    teamSignals = new signals::TeamSignals();
    opponentsIterator = new TeamIterator(this);
    opponentMobsIterator = new TeamMobIterator(this);
    asMobs = new rt::Array<en::Mob*>();
    if (!members) members = new rt::Array<Entity*>();
    for (Entity* e : *members) {
        if (auto* m = dynamic_cast<en::Mob*>(e)) asMobs->push(m);
        for (Team* s : *opposingTeams) s->get_targetHelper()->add(e);
    }
}

void tool::Team::onReload(pr::Level* level) {
    if (!members) members = new rt::Array<Entity*>();
    rt::Int kept = 0;
    for (rt::Int i = 0; i < members->length(); i++) {
        Entity* e = (*members)[i];
        if (level->entities->contains(e)) (*members)[kept++] = e;
    }
    while (members->length() > kept) members->pop();
    init();
}

void tool::Team::addMember(Entity* e) {
    members->push(e);
    if (auto* m = dynamic_cast<en::Mob*>(e)) asMobs->push(m);
    for (Team* s : *opposingTeams) {
        s->get_targetHelper()->add(e);
        s->teamSignals->opponentAdded->dispatch(e);
    }
}

void tool::Team::removeMember(Entity* e) {
    if (!members->remove(e)) return;
    if (auto* m = dynamic_cast<en::Mob*>(e)) asMobs->remove(m);
    if (!opposingTeams) return;
    for (Team* s : *opposingTeams) s->get_targetHelper()->remove(e);
}

tool::TargetHelper* tool::Team::get_targetHelper() {
    if (!_targetHelper) _targetHelper = new TargetHelper(new rt::Array<Entity*>());
    return _targetHelper;
}

// -- TeamIterator --

tool::TeamIterator* tool::TeamIterator::reset(Team* team) {
    if (!team) return this;
    this->team = team;
    teamIdx = 0;
    memberIdx = 0;
    if (team->opposingTeams && !team->opposingTeams->isEmpty()) opposingTeamMembers = (*team->opposingTeams)[0]->members;
    return this;
}

bool tool::TeamIterator::hasNext() const {
    if (!team->opposingTeams || teamIdx >= team->opposingTeams->length()) return false;
    return opposingTeamMembers && memberIdx < opposingTeamMembers->length();
}

Entity* tool::TeamIterator::next() {
    Entity* e = opposingTeamMembers ? opposingTeamMembers->get(memberIdx) : nullptr;
    memberIdx++;
    if (!opposingTeamMembers || memberIdx >= opposingTeamMembers->length()) {
        teamIdx++;
        Team* t = team->opposingTeams ? team->opposingTeams->get(teamIdx) : nullptr;
        opposingTeamMembers = t ? t->members : nullptr;
        memberIdx = 0;
    }
    return e;
}

rt::Array<Entity*>* tool::TeamIterator::toArray() const {
    auto* out = new rt::Array<Entity*>();
    if (team && team->opposingTeams)
        for (Team* t : *team->opposingTeams)
            for (Entity* e : *t->members) out->push(e);
    return out;
}

// -- TeamMobIterator --

tool::TeamMobIterator* tool::TeamMobIterator::reset(Team* team) {
    this->team = team;
    teamIdx = 0;
    memberIdx = 0;
    return this;
}

bool tool::TeamMobIterator::hasNext() const {
    if (!team->opposingTeams || teamIdx >= team->opposingTeams->length()) return false;
    rt::Array<en::Mob*>* mobs = (*team->opposingTeams)[teamIdx]->asMobs;
    return mobs && memberIdx < mobs->length();
}

en::Mob* tool::TeamMobIterator::next() {
    if (!team->opposingTeams || teamIdx >= team->opposingTeams->length()) return nullptr;
    rt::Array<en::Mob*>* mobs = (*team->opposingTeams)[teamIdx]->asMobs;
    en::Mob* m = mobs ? mobs->get(memberIdx) : nullptr;
    memberIdx++;
    if (!mobs || memberIdx >= mobs->length()) {
        teamIdx++;
        memberIdx = 0;
    }
    return m;
}
