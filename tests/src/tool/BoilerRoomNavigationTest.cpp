#include <gtest/gtest.h>

#include "HelpersFixture.h"
#include "tool/BoilerRoomNavigation.h"

namespace {

using tool::BoilerRoomNavigation;

struct Nav {
    fixture::HelperLevel w{12, 12};
    BoilerRoomNavigation* nav = nullptr;
    Nav() { nav = BoilerRoomNavigation::create(w.level); }
};

}  // namespace

TEST(tool_BoilerRoomNavigation, PathsEndBesideTheGoal) {
    Nav t;
    EXPECT_TRUE(t.nav->generatePath(5, 5, 6, 6)->isEmpty()) << "diagonal neighbour";
    EXPECT_TRUE(t.nav->generatePath(5, 5, 5, 5)->isEmpty());
    auto* two = t.nav->generatePath(5, 5, 7, 5);
    ASSERT_EQ(two->length(), 1);
    EXPECT_EQ((*two)[0]->cx, 6);
    auto* far = t.nav->generatePath(1, 5, 9, 5);
    ASSERT_EQ(far->length(), 7);
    EXPECT_EQ((*far)[0]->cx, 2) << "from beside the goal back toward the start";
    EXPECT_EQ((*far)[6]->cx, 8);
    EXPECT_EQ(t.nav->nodeCache->size(), 0);
}

TEST(tool_BoilerRoomNavigation, AnEnclosedGoalGivesNoPath) {
    Nav t;
    for (rt::Int x = 3; x <= 7; x++) {
        t.w.setColl(x, 3, 3);
        t.w.setColl(x, 7, 3);
    }
    for (rt::Int y = 3; y <= 7; y++) {
        t.w.setColl(3, y, 3);
        t.w.setColl(7, y, 3);
    }
    EXPECT_TRUE(t.nav->generatePath(5, 5, 10, 10)->isEmpty());
}

TEST(tool_BoilerRoomNavigation, WalkableCells) {
    Nav t;
    t.w.setColl(1, 1, 3);
    t.w.setColl(2, 1, 65);  // roll zone
    t.w.setColl(3, 1, 11);  // one-way over open space
    t.w.setColl(4, 1, 11);  // one-way resting on ground
    t.w.setColl(4, 2, 3);
    EXPECT_TRUE(t.nav->isCollision(1, 1));
    EXPECT_FALSE(t.nav->isCollision(2, 1));
    EXPECT_FALSE(t.nav->isCollision(3, 1));
    EXPECT_TRUE(t.nav->isCollision(4, 1));
    EXPECT_TRUE(t.nav->isCollision(-1, 0));
    EXPECT_FALSE(t.nav->isCollision(0, 0));
}

TEST(tool_BoilerRoomNavigation, OneRequestPerMonsterAndPerFrame) {
    Nav t;
    Entity* a = t.w.entity(1, 5);
    Entity* b = t.w.entity(9, 5);
    t.nav->pushOrUpdatePathRequest(a, new tool::CPoint(4, 5));
    t.nav->pushOrUpdatePathRequest(b, new tool::CPoint(4, 5));
    t.nav->pushOrUpdatePathRequest(a, new tool::CPoint(6, 5));
    ASSERT_EQ(t.nav->pathRequestQueue->length(), 2);
    EXPECT_EQ((*t.nav->pathRequestQueue)[0]->target->cx, 6);
    rt::Array<Entity*>* served = new rt::Array<Entity*>();
    t.nav->onPathGenerated = [served](Entity* e, rt::Array<tool::CPoint*>* path) {
        served->push(e);
        EXPECT_FALSE(path->isEmpty());
    };
    t.nav->update();
    ASSERT_EQ(served->length(), 1);
    EXPECT_EQ((*served)[0], a);
    t.nav->cancelPathRequest(b);
    EXPECT_TRUE(t.nav->pathRequestQueue->isEmpty());
    t.nav->update();
    EXPECT_EQ(served->length(), 1);
}

TEST(tool_BoilerRoomNavigation, OneNavigatorMovesToTheLevelThatNeedsIt) {
    Nav t;
    EXPECT_EQ(BoilerRoomNavigation::instance, t.nav);
    fixture::HelperLevel other{30, 5};
    t.nav->destroyed = true;
    t.nav->setLevel(other.level);
    EXPECT_FALSE(t.nav->destroyed);
    EXPECT_EQ(t.nav->level, other.level);
    EXPECT_EQ(t.nav->levelWidth, 30);
    EXPECT_TRUE(other.level->children->contains(t.nav));
    EXPECT_FALSE(t.w.level->children->contains(t.nav));
}
