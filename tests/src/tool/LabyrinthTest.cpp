#include <gtest/gtest.h>

#include "libs/Rand.h"
#include "tool/Labyrinth.h"

TEST(tool_Labyrinth, StartAndEndFallBackToTheCorners) {
    auto* lab = new tool::Labyrinth(3, 3, rt::Array<rt::Int>::of({5, 5}), rt::Array<rt::Int>::of({1}));
    EXPECT_EQ(lab->startNode, lab->getNode(0, 0));
    EXPECT_EQ(lab->endNode, lab->getNode(1, 0));
    EXPECT_EQ(lab->getNode(3, 0), nullptr);
    EXPECT_EQ(lab->getNode(-1, 1), nullptr);
    auto* plain = new tool::Labyrinth(4, 2);
    EXPECT_EQ(plain->endNode, plain->getNode(3, 1));
    // Nodes are made column by column.
    EXPECT_EQ((*plain->nodes)[1], plain->getNode(0, 1));
}

TEST(tool_Labyrinth, BuildGraphSpansTheGridAndNamesEachSide) {
    auto* one = new tool::Labyrinth(1, 1);
    one->buildGraph(new libs::Rand(3));
    EXPECT_TRUE(one->startNode->children->isEmpty());

    for (rt::Int seed : {1, 2, 77}) {
        auto* lab = new tool::Labyrinth(3, 3, rt::Array<rt::Int>::of({1, 1}));
        lab->buildGraph(new libs::Rand(seed));
        rt::Int edges = 0;
        for (tool::LabyrinthNode* n : *lab->nodes) {
            edges += n->children->length();
            if (n == lab->startNode) {
                EXPECT_EQ(n->parent, nullptr);
                EXPECT_EQ(n->get_direction(), tool::NodeDirection::None);
                continue;
            }
            ASSERT_NE(n->parent, nullptr) << seed;
            EXPECT_TRUE(n->parent->children->contains(n));
            tool::NodeDirection want = n->parent->y == n->y + 1   ? tool::NodeDirection::Up
                                       : n->parent->y + 1 == n->y ? tool::NodeDirection::Down
                                       : n->parent->x + 1 == n->x ? tool::NodeDirection::Right
                                                                  : tool::NodeDirection::Left;
            EXPECT_EQ(n->get_direction(), want);
        }
        EXPECT_EQ(edges, 8) << seed;
        // The same seed builds the same tree.
        auto* again = new tool::Labyrinth(3, 3, rt::Array<rt::Int>::of({1, 1}));
        again->buildGraph(new libs::Rand(seed));
        for (rt::Int i = 0; i < 9; i++) {
            auto* a = (*lab->nodes)[i]->parent;
            auto* b = (*again->nodes)[i]->parent;
            EXPECT_EQ(a ? a->x * 10 + a->y : -1, b ? b->x * 10 + b->y : -1);
        }
    }
}
