#include <gtest/gtest.h>

#include "HelpersFixture.h"
#include "src/SaveBlobFixture.h"
#include "tool/TargetHelper.h"
#include "tool/Team.h"

namespace {

bool holds(tool::Team* t, Entity* e) {
    for (auto* c : *t->get_targetHelper()->currents)
        if (c->e == e) return true;
    return false;
}

rt::Array<Entity*>* walk(tool::Team* t) {
    auto* out = new rt::Array<Entity*>();
    for (auto* it = t->opponentsIterator->reset(t); it->hasNext();) out->push(it->next());
    return out;
}

}  // namespace

TEST(tool_Team, MembersReachTheHelpersOfEveryOpposingTeam) {
    fixture::HelperLevel w;
    pr::Level* l = w.level;
    rt::Int added[3] = {0, 0, 0};
    tool::Team* teams[3] = {l->teamHero, l->teamMob, l->teamProp};
    for (rt::Int i = 0; i < 3; i++) teams[i]->teamSignals->opponentAdded->add([&added, i](Entity*) { added[i]++; });

    Entity* prop = w.entity(1, 1);
    l->teamProp->addMember(prop);
    for (rt::Int i = 0; i < 3; i++) {
        EXPECT_TRUE(holds(teams[i], prop)) << i;
        EXPECT_EQ(added[i], 1) << i;  // the prop team opposes itself
    }

    en::Mob* m = w.mob(2, 1);
    l->teamMob->addMember(m);
    EXPECT_TRUE(holds(l->teamHero, m));
    EXPECT_TRUE(holds(l->teamProp, m));
    EXPECT_FALSE(holds(l->teamMob, m));
    EXPECT_EQ(l->teamMob->asMobs->indexOf(m), 0);
    l->teamMob->removeMember(m);
    EXPECT_FALSE(holds(l->teamHero, m) || holds(l->teamProp, m));
    EXPECT_TRUE(l->teamMob->asMobs->isEmpty());
    l->teamMob->removeMember(m);  // not a member: nothing happens
    EXPECT_TRUE(l->teamMob->members->isEmpty());
}

TEST(tool_Team, IterationStopsAtTheFirstEmptyOpposingTeam) {
    fixture::HelperLevel w;
    pr::Level* l = w.level;
    Entity* p1 = w.entity(1, 1);
    Entity* p2 = w.entity(2, 1);
    l->teamProp->addMember(p1);
    l->teamProp->addMember(p2);
    // The hero team, first in the monster team's opposing list, is empty: the props are not
    // reached (the game has always walked teams this way).
    EXPECT_TRUE(walk(l->teamMob)->isEmpty());
    EXPECT_EQ(l->teamMob->opponentsIterator->toArray()->length(), 2);
    Entity* hero = w.entity(3, 1);
    l->teamHero->addMember(hero);
    auto* seen = walk(l->teamMob);
    ASSERT_EQ(seen->length(), 3);
    EXPECT_EQ((*seen)[0], hero);
    EXPECT_EQ((*seen)[1], p1);
    EXPECT_EQ((*seen)[2], p2);

    // Opposing teams [A (2), B (0), C (1)]: toArray has all three, the walk only A's.
    auto* a = tool::Team::create();
    auto* b = tool::Team::create();
    auto* c = tool::Team::create();
    auto* t = tool::Team::create();
    for (auto* x : {a, b, c, t}) x->opposingTeams = new rt::Array<tool::Team*>();
    t->opposingTeams = new rt::Array<tool::Team*>({a, b, c});
    Entity* e1 = w.entity(4, 1);
    Entity* e2 = w.entity(5, 1);
    Entity* e3 = w.entity(6, 1);
    a->members->push(e1);
    a->members->push(e2);
    c->members->push(e3);
    auto* all = t->opponentsIterator->toArray();
    ASSERT_EQ(all->length(), 3);
    EXPECT_EQ((*all)[2], e3);
    EXPECT_EQ(walk(t)->length(), 2);
}

TEST(tool_Team, MobIteratorWalksOpposingMonsters) {
    fixture::HelperLevel w;
    pr::Level* l = w.level;
    en::Mob* m1 = w.mob(1, 1);
    en::Mob* m2 = w.mob(2, 1);
    l->teamMob->addMember(m1);
    l->teamMob->addMember(w.entity(3, 1));
    l->teamMob->addMember(m2);
    auto* it = l->teamHero->opponentMobsIterator->reset(l->teamHero);
    ASSERT_TRUE(it->hasNext());
    EXPECT_EQ(it->next(), m1);
    EXPECT_EQ(it->next(), m2);
    EXPECT_FALSE(it->hasNext());  // the prop team has no monsters
}

TEST(tool_Team, ReloadKeepsTheLevelsMembersInOrder) {
    fixture::HelperLevel w;
    pr::Level* l = w.level;
    en::Mob* m1 = w.mob(1, 1);
    Entity* gone = w.entity(2, 1);
    en::Mob* m2 = w.mob(3, 1);
    for (Entity* e : {static_cast<Entity*>(m1), gone, static_cast<Entity*>(m2)}) l->teamMob->addMember(e);
    l->entities->remove(gone);
    l->teamHero->_targetHelper = nullptr;  // as after loading: helpers are rebuilt
    l->teamProp->_targetHelper = nullptr;
    l->onReloadTeams();
    ASSERT_EQ(l->teamMob->members->length(), 2);
    EXPECT_EQ((*l->teamMob->members)[0], m1);
    EXPECT_EQ((*l->teamMob->members)[1], m2);
    ASSERT_EQ(l->teamMob->asMobs->length(), 2);
    EXPECT_EQ((*l->teamMob->asMobs)[1], m2);
    EXPECT_EQ(l->teamHero->get_targetHelper()->currents->length(), 2);
}

TEST(tool_Team, SavesItsMembersAndOpposingTeams) {
    fixture::useGameClasses();
    fixture::HelperLevel w;
    pr::Level* l = w.level;
    en::Mob* m = w.mob(2, 1);
    l->teamMob->addMember(m);
    EXPECT_EQ(fixture::schemaText(l->teamMob), "members:PArray(PSerializable(Entity)) opposingTeams:PArray(PSerializable(tool.Team))");
    tool::Team* back = fixture::roundTrip(l->teamMob);
    ASSERT_EQ(back->members->length(), 1);
    EXPECT_NE(dynamic_cast<en::Mob*>((*back->members)[0]), nullptr);
    ASSERT_EQ(back->opposingTeams->length(), 2);
    EXPECT_EQ(back->asMobs, nullptr) << "rebuilt by onReload, not saved";
}
