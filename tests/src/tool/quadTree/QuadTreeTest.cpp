#include <gtest/gtest.h>

#include "Entity.h"
#include "tool/quadTree/QuadTree.h"

using tool::quadTree::QtRectangle;
using tool::quadTree::QuadTree;

namespace {

Entity* ent() { return new Entity(); }

}  // namespace

TEST(tool_quadTree_QuadTree, TheFifthInsertionSplitsTheRoot) {
    auto* t = new QuadTree(new QtRectangle(0, 0, 16, 16), 4, 1);
    Entity* es[5] = {ent(), ent(), ent(), ent(), ent()};
    rt::Int cells[5][2] = {{1, 1}, {12, 1}, {1, 12}, {12, 12}, {3, 3}};
    for (rt::Int i = 0; i < 5; i++) EXPECT_TRUE(t->insert(cells[i][0], cells[i][1], es[i]));
    EXPECT_TRUE(t->divided);
    EXPECT_EQ(t->countEntities(), 5);
    EXPECT_TRUE(t->entities->isEmpty());
    EXPECT_EQ(t->northWest->entities->length(), 2);
    EXPECT_EQ(t->northEast->entities->length(), 1);
    EXPECT_FALSE(t->insert(17, 3, ent()));
    // The query walks the children north-west, north-east, south-west, south-east.
    auto* all = t->query(new QtRectangle(0, 0, 16, 16));
    ASSERT_EQ(all->length(), 5);
    EXPECT_EQ((*all)[0], es[0]);
    EXPECT_EQ((*all)[1], es[4]);
    EXPECT_EQ((*all)[2], es[1]);
}

TEST(tool_quadTree_QuadTree, ATinyRootNeverSplits) {
    auto* t = new QuadTree(new QtRectangle(0, 0, 1, 1), 4, 1);
    for (rt::Int i = 0; i < 9; i++) EXPECT_TRUE(t->insert(i % 2, 1, ent()));
    EXPECT_FALSE(t->divided);
    EXPECT_EQ(t->entities->length(), 9);
}

TEST(tool_quadTree_QuadTree, OddWidthsSplitUnevenlyAndEdgesGoToTheFirstChild) {
    auto* t = new QuadTree(new QtRectangle(0, 0, 5, 5), 1, 1);
    t->insert(0, 0, ent());
    t->insert(3, 0, ent());
    ASSERT_TRUE(t->divided);
    EXPECT_EQ(t->northWest->boundary->w, 3);
    EXPECT_EQ(t->northEast->boundary->x, 3);
    EXPECT_EQ(t->northEast->boundary->w, 2);
    EXPECT_EQ(t->northEast->entities->length(), 1);  // column 3 is on both; north-east is asked first
}

TEST(tool_quadTree_QuadTree, QueryEdgesAndRemoval) {
    auto* t = new QuadTree(new QtRectangle(0, 0, 8, 8), 4, 1);
    Entity* a = ent();
    Entity* b = ent();
    t->insert(2, 2, a);
    t->insert(4, 4, b);
    EXPECT_TRUE(t->query(new QtRectangle(8, 0, 4, 4))->isEmpty());     // only touches the boundary
    auto* onEdge = t->query(new QtRectangle(0, 0, 2, 2));              // (2, 2) lies on the range's edge
    ASSERT_EQ(onEdge->length(), 1);
    EXPECT_EQ((*onEdge)[0], a);
    EXPECT_FALSE(t->remove(20, 20, a));
    EXPECT_EQ(t->countEntities(), 2);
    EXPECT_FALSE(t->remove(2, 2, a));
    EXPECT_EQ(t->countEntities(), 1);
    auto* rest = t->query(new QtRectangle(0, 0, 8, 8));
    ASSERT_EQ(rest->length(), 1);
    EXPECT_EQ((*rest)[0], b);
    auto* none = new QuadTree(nullptr, 4, 1);
    EXPECT_FALSE(none->tryInsert(1, 1, a));
}
