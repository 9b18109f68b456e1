#include "level/RoomNode.h"

#include <gtest/gtest.h>

#include "level/LevelStruct.h"
#include "libs/Rand.h"
#include "src/level/LevelGenFixture.h"
#include "support/Errors.h"

using level::LevelStruct;
using level::RoomNode;

namespace {

std::string S(const rt::String& s) { return s.toStdString(); }

// start -> a -> b, start -> c: the plan most cases start from.
struct Plan {
    LevelStruct* s;
    RoomNode *start, *a, *b, *c;
};

Plan smallPlan(rt::Int seed = 1) {
    fixture::loadLevelGenDatabase();
    Plan p{};
    p.s = fixture::structFor(u"Plain", seed);
    p.start = p.s->createNode(u"Entrance", rt::String(), std::nullopt, u"start");
    p.a = p.s->createNode(u"Combat", rt::String(), std::nullopt, u"a");
    p.b = p.s->createNode(u"Combat", rt::String(), std::nullopt, u"b");
    p.c = p.s->createNode(u"Treasure", rt::String(), std::nullopt, u"c");
    p.a->branchTo(p.start);
    p.b->branchTo(p.a);
    p.c->branchTo(u"start");
    return p;
}

}  // namespace

TEST(level_RoomNode, UidsAreMadeUniqueFromTheirBase) {
    fixture::loadLevelGenDatabase();
    LevelStruct* s = fixture::structFor(u"Plain");
    RoomNode* n0 = s->createNode(u"Combat");
    RoomNode* n1 = s->createNode(u"Combat");
    RoomNode* n2 = s->createNode(u"Combat");
    EXPECT_EQ(S(n0->uid), "Combat");
    EXPECT_EQ(S(n1->uid), "Combat1");
    EXPECT_EQ(S(n2->uid), "Combat2");
    // The suffix goes on the base, not on the previous try; the old key is freed.
    RoomNode* x = s->createNode(u"Corridor", rt::String(), std::nullopt, u"Combat");
    EXPECT_EQ(S(x->uid), "Combat3");
    n1->setUID(u"renamed");
    EXPECT_EQ(S(n1->uid), "renamed");
    EXPECT_FALSE(s->nodes->exists(u"Combat1"));
    EXPECT_EQ(s->getId(u"renamed"), n1);
    EXPECT_EQ(S(s->createNode(u"Combat")->uid), "Combat1");
    EXPECT_EQ(S(vvtest::errorMessage([&] { s->getId(u"ghost"); })), "Node ghost not found");
}

TEST(level_RoomNode, AddBeforeTakesTheTargetsPlaceAtTheEndOfTheParentsList) {
    Plan p = smallPlan();
    RoomNode* n = p.s->createNode(u"Corridor", rt::String(), std::nullopt, u"n");
    n->addBefore(u"a");
    EXPECT_EQ(S(fixture::dump(p.start)), "start[c,n[a[b]]]");
    EXPECT_EQ(n->spawnDistance, 1);
    EXPECT_EQ(p.a->spawnDistance, 2);
    EXPECT_EQ(p.b->spawnDistance, 3);
    EXPECT_EQ(S(vvtest::errorMessage([&] { n->addBefore(static_cast<RoomNode*>(nullptr)); })),
              "AddBefore target is null");
}

TEST(level_RoomNode, AddAfterSlidesBetweenTheTargetAndItsFirstChild) {
    struct Case {
        const char16_t* target;
        const char* plan;
    };
    for (Case c : {Case{u"start", "start[c,n[a[b]]]"}, Case{u"b", "start[a[b[n]],c]"}}) {
        Plan p = smallPlan();
        RoomNode* n = p.s->createNode(u"Corridor", rt::String(), std::nullopt, u"n");
        n->addAfter(rt::String::fromUnits(c.target));
        EXPECT_EQ(S(fixture::dump(p.start)), c.plan) << S(rt::String::fromUnits(c.target));
        EXPECT_EQ(n->spawnDistance, n->parent->spawnDistance + 1);
    }
}

TEST(level_RoomNode, LinkingRefusesCyclesAndLeavesTheTreeWhole) {
    Plan p = smallPlan();
    EXPECT_EQ(S(vvtest::errorMessage([&] { p.a->set_parent(p.a); })), "RoomNode cannot be its own parent");
    std::string msg = S(vvtest::errorMessage([&] { p.a->set_parent(p.b); }));
    EXPECT_EQ(msg, "RoomNode error: b(id=0,rType=Combat,g=Common,forced=,d=2) is a child of "
                   "a(id=0,rType=Combat,g=Common,forced=,d=1)");
    // Z children count as descendants too.
    RoomNode* z = p.s->createNode(u"Lore", rt::String(), std::nullopt, u"z");
    p.b->addZChild(z);
    EXPECT_NE(S(vvtest::errorMessage([&] { p.a->set_parent(z); })), "(no error)");
    EXPECT_EQ(S(fixture::dump(p.start)), "start[a[b(z)],c]");
    EXPECT_EQ(p.a->parent, p.start);
}

TEST(level_RoomNode, ZChildrenLiveInTheirOwnListAndShareALinkId) {
    Plan p = smallPlan();
    RoomNode* z1 = p.s->createNode(u"Lore", rt::String(), std::nullopt, u"z1");
    RoomNode* z2 = p.s->createNode(u"Lore", rt::String(), std::nullopt, u"z2");
    p.a->addZChild(z1, level::ZDoorContentClue::CShop);
    p.a->addZChild(z2);
    EXPECT_EQ(S(fixture::dump(p.start)), "start[a[b](z1,z2),c]");
    ASSERT_EQ(p.a->zLinks->length(), 2);
    EXPECT_EQ((*p.a->zLinks)[0]->id, 0);
    EXPECT_EQ((*p.a->zLinks)[0]->dest, z1);
    EXPECT_EQ((*p.a->zLinks)[0]->contentClue, level::ZDoorContentClue::CShop);
    EXPECT_EQ((*p.a->zLinks)[1]->id, 1);
    ASSERT_EQ(z2->zLinks->length(), 1);
    EXPECT_EQ((*z2->zLinks)[0]->dest, p.a);
    EXPECT_EQ((*z2->zLinks)[0]->id, 1);
    EXPECT_FALSE((*z2->zLinks)[0]->contentClue.has_value());
    EXPECT_EQ(p.s->zLinkId, 2);
    EXPECT_TRUE(z1->isInZBranch());
    EXPECT_FALSE(p.b->isInZBranch());
    // Moving back to the ordinary list appends it there.
    z1->set_isZRoot(false);
    EXPECT_EQ(S(fixture::dump(p.start)), "start[a[b,z1](z2),c]");
    // A Z child below z2 is in the Z branch through its ancestor.
    RoomNode* deep = p.s->createNode(u"Combat", rt::String(), std::nullopt, u"deep");
    deep->branchTo(z2);
    EXPECT_TRUE(deep->isInZBranch());
    // Depth follows the Z link when linked, but renumbering a parent does not reach it.
    EXPECT_EQ(z2->spawnDistance, 2);
    p.a->set_spawnDistance(10);
    EXPECT_EQ(p.b->spawnDistance, 11);
    EXPECT_EQ(z2->spawnDistance, 2);
}

TEST(level_RoomNode, AddBetweenDrawsOneNodeOfThePath) {
    for (rt::Int seed : {1, 2, 3, 4, 5, 6}) {
        Plan p = smallPlan(seed);
        libs::Rand replay(seed);
        rt::Int i = replay.random(2);  // path list [b, a]
        RoomNode* n = p.s->createNode(u"Corridor", rt::String(), std::nullopt, u"n");
        n->addBetween(u"start", rt::Array<rt::String>::of({u"b"}));
        EXPECT_EQ(S(fixture::dump(p.start)), i == 0 ? "start[a[n[b]],c]" : "start[c,n[a[b]]]") << seed;
        EXPECT_EQ(p.s->rng->seed, replay.seed);
    }
}

TEST(level_RoomNode, AddBetweenWithoutCandidateNamesWhatItLookedFor) {
    struct Case {
        rt::Int minDist;
        const char* msg;
    };
    for (Case c : {Case{5, "No node between start and b with minDist=5"}, Case{0, "(no error)"}}) {
        Plan p = smallPlan();
        RoomNode* n = p.s->createNode(u"Corridor", rt::String(), std::nullopt, u"n");
        EXPECT_EQ(S(vvtest::errorMessage(
                      [&] { n->addBetween(u"start", rt::Array<rt::String>::of({u"b"}), c.minDist); })),
                  c.msg);
    }
    Plan p = smallPlan();
    RoomNode* n = p.s->createNode(u"Corridor", rt::String(), std::nullopt, u"n");
    EXPECT_EQ(S(vvtest::errorMessage([&] { n->addBetween(u"a", rt::Array<rt::String>::of({u"b", u"b"}), 3); })),
              "No node between a and [b,b] with minDist=3");
}

TEST(level_RoomNode, BranchOrAddBetweenDrawsTheChoiceBeforeThePlace) {
    bool sawBranch = false, sawAdd = false;
    for (rt::Int seed = 1; seed <= 12; seed++) {
        Plan p = smallPlan(seed);
        libs::Rand replay(seed);
        bool branch = replay.random(3) == 0;
        rt::Int i = replay.random(2);
        RoomNode* n = p.s->createNode(u"Shop", rt::String(), std::nullopt, u"n");
        n->branchOrAddBetween(p.s->rng, u"start", rt::Array<rt::String>::of({u"b"}));
        std::string expected;
        if (branch) expected = i == 0 ? "start[a[cross_n[b,n]],c]" : "start[c,cross_n[a[b],n]]";
        else expected = i == 0 ? "start[a[n[b]],c]" : "start[c,n[a[b]]]";
        EXPECT_EQ(S(fixture::dump(p.start)), expected) << seed;
        (branch ? sawBranch : sawAdd) = true;
    }
    EXPECT_TRUE(sawBranch && sawAdd);
}

TEST(level_RoomNode, DistancesFollowOrdinaryLinksOnly) {
    Plan p = smallPlan();
    RoomNode* z = p.s->createNode(u"Shop", rt::String(), std::nullopt, u"z");
    p.b->addZChild(z);
    EXPECT_EQ(p.b->calcTypeDistance(u"Treasure", false), 3);  // b -> a -> start -> c
    EXPECT_EQ(p.c->calcTypeDistance(u"Treasure", true), 0);
    EXPECT_EQ(p.c->calcTypeDistance(u"Treasure", false), 999);
    EXPECT_EQ(p.start->calcTypeDistance(u"Shop", true), 999);  // only behind a background door
    EXPECT_EQ(z->calcTypeDistance(u"Entrance", false), 3);     // upward through the parent link
    EXPECT_EQ(p.b->parentDistanceType(u"Combat", false), 1);
    EXPECT_EQ(p.b->parentDistanceType(u"Combat", true), 0);
    EXPECT_EQ(p.b->parentDistanceType(u"Entrance", false), 2);
    EXPECT_EQ(p.b->parentDistanceType(u"Treasure", true), 999);
    EXPECT_TRUE(z->hasParentType(u"Entrance"));
    EXPECT_FALSE(p.start->hasParentType(u"Entrance"));
    EXPECT_TRUE(p.b->hasParent(p.start));
    EXPECT_FALSE(p.b->hasParent(p.b));
    EXPECT_TRUE(p.b->hasParent(p.b, true));
    EXPECT_FALSE(p.b->hasParent(nullptr, true));
    EXPECT_TRUE(p.start->isParentOf(z));
    EXPECT_EQ(z->getRoot(), p.start);
    EXPECT_EQ(z->countParents(), 3);
    EXPECT_EQ(p.start->searchChildren(u"Shop"), nullptr);
    EXPECT_EQ(p.start->searchChildren(u"Combat"), p.a);
    EXPECT_EQ(p.start->countChildrenRec(), 3);
    EXPECT_EQ(p.start->countChildrenRec([](RoomNode* n) { return n->rType == u"Combat"; }), 2);
    RoomNode* gate = p.s->createNode(u"LadderGate", rt::String(), std::nullopt, u"gate");
    gate->addBefore(p.b);
    EXPECT_TRUE(p.b->hasParentMetaGate(false));
    EXPECT_FALSE(gate->hasParentMetaGate(false));
    EXPECT_TRUE(gate->hasParentMetaGate(true));
}

TEST(level_RoomNode, CopyRecKeepsTheLayoutButDetachesTheCopy) {
    Plan p = smallPlan();
    RoomNode* z = p.s->createNode(u"Shop", rt::String(), std::nullopt, u"z");
    p.b->addZChild(z);
    p.a->id = 4;
    p.a->x = 12;
    p.a->y = -3;
    p.a->addFlag(level::RoomFlag::DarkRoom)->setConstraint(level::LinkConstraint::UpOnly)->setExit(u"Crypt");
    p.a->addNpc(NpcId::Tailor)->addNpc(NpcId::Knight)->addNpc(NpcId::Tailor);
    p.a->fillerWeight = 3.0;
    p.a->errors = 2;
    p.b->subTeleportTo = p.c;
    rt::Int registered = p.s->all->length();

    RoomNode* root = RoomNode::copyRec(p.start);
    EXPECT_EQ(S(fixture::dump(root)), "start[a[b(z)],c]");
    EXPECT_EQ(p.s->all->length(), registered);
    RoomNode* a = (*root->children)[0];
    RoomNode* b = (*a->children)[0];
    RoomNode* c = (*root->children)[1];
    RoomNode* zc = (*b->zChildren)[0];
    EXPECT_EQ(a->struct_, nullptr);
    EXPECT_NE(a, p.a);
    EXPECT_EQ(a->id, 4);
    EXPECT_EQ(a->x, 12);
    EXPECT_EQ(a->y, -3);
    EXPECT_TRUE(a->hasFlag(level::RoomFlag::DarkRoom));
    EXPECT_EQ(a->parentLinkConstraint, level::LinkConstraint::UpOnly);
    EXPECT_EQ(S(a->exitLevel), "Crypt");
    ASSERT_EQ(a->npcs->length(), 2);
    EXPECT_EQ((*a->npcs)[0], NpcId::Knight);
    EXPECT_EQ((*a->npcs)[1], NpcId::Tailor);
    EXPECT_NE(a->npcs, p.a->npcs);
    EXPECT_EQ(a->genData, p.a->genData);  // shared
    EXPECT_EQ(a->fillerWeight, 1.0);
    EXPECT_EQ(a->errors, 0);
    EXPECT_EQ(b->spawnDistance, 2);
    EXPECT_EQ(b->subTeleportTo, c);
    EXPECT_TRUE(zc->isZRoot);
    EXPECT_EQ(zc->parent, b);
    // The links still name the source nodes; the map generator matches them by uid.
    ASSERT_EQ(zc->zLinks->length(), 1);
    EXPECT_EQ((*zc->zLinks)[0]->dest, p.b);
    EXPECT_NE(zc->zLinks, z->zLinks);
}

TEST(level_RoomNode, CopyWithinAStructureRegistersFreshUidsButKeepsTheSourceUid) {
    Plan p = smallPlan();
    auto* map = new rt::Map<RoomNode*, RoomNode*>();
    RoomNode* copyA = p.a->copy(p.s, p.c, map);
    EXPECT_EQ(S(fixture::dump(p.start)), "start[a[b],c[a[b]]]");
    EXPECT_EQ(copyA->struct_, p.s);
    EXPECT_EQ(map->get(p.a), copyA);
    EXPECT_EQ(map->size(), 2);
    // Registered under the type, with the source's uid as the field value.
    EXPECT_TRUE(p.s->nodes->exists(u"Combat"));
    EXPECT_TRUE(p.s->nodes->exists(u"Combat1"));
    EXPECT_EQ(copyA->spawnDistance, 2);
}

TEST(level_RoomNode, TextFormsAndTemplates) {
    fixture::loadLevelGenDatabase();
    LevelStruct* s = fixture::structFor(u"Plain");
    RoomNode* t = s->createNode(rt::String(), u"TreasureRoom");
    t->id = 7;
    EXPECT_EQ(S(t->toString()), "Treasure(id=7,rType=Treasure,g=NeedTeleport,forced=TreasureRoom,d=0)");
    RoomNode* n = s->createNode(u"Combat", rt::String(), 53);
    n->forceTemplate(u"LoreIn");
    EXPECT_EQ(S(n->rType), "Lore");
    EXPECT_EQ(n->group, 52);
    EXPECT_NE(S(vvtest::errorMessage([&] { n->forceTemplate(u"NoSuchRoom"); })), "(no error)");
    EXPECT_EQ(S(vvtest::errorMessage([&] { s->createNode(rt::String()); })),
              "Need at least type or templateId in createNode()");
}

TEST(level_RoomNode, GenDataMergesOnlyTheFieldsItSets) {
    fixture::loadLevelGenDatabase();
    LevelStruct* s = fixture::structFor(u"Plain");
    RoomNode* n = s->createNode(u"Shop");
    auto* first = new RoomNode::GenData();
    first->doorCost = 5;
    first->itemInWall = u"Sword";
    n->addGenData(first);
    auto* second = new RoomNode::GenData();
    second->doorCost = 9;
    second->locked = true;
    n->addGenData(second);
    EXPECT_EQ(n->genData->doorCost, 9);
    EXPECT_EQ(n->genData->locked, true);
    EXPECT_EQ(S(n->genData->itemInWall), "Sword");
    EXPECT_FALSE(n->genData->deziz.has_value());
}
