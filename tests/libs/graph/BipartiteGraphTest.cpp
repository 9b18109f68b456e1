#include "libs/graph/BipartiteGraph.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "rt/Error.h"

namespace {

using libs::graph::BipartiteGraph;
using Edge = BipartiteGraph::Edge;

void expectInts(const rt::Array<rt::Int>* got, std::initializer_list<rt::Int> want, const char* what) {
    ASSERT_EQ(got->length(), static_cast<rt::Int>(want.size())) << what;
    rt::Int i = 0;
    for (rt::Int w : want) EXPECT_EQ((*got)[i++], w) << what << " at " << i - 1;
}

struct Case {
    const char* name;
    rt::Int n, m;
    std::initializer_list<Edge> edges;
    std::initializer_list<Edge> matching;
    std::initializer_list<rt::Int> coverLeft, coverRight, freeLeft, freeRight;
};

}  // namespace

TEST(libs_graph_BipartiteGraph, MatchingCoverAndIndependentSetOfSmallGraphs) {
    const Case cases[] = {
        {"no left vertex", 0, 3, {}, {}, {}, {}, {}, {0, 1, 2}},
        {"one edge", 1, 1, {{0, 0}}, {{0, 0}}, {0}, {}, {}, {0}},
        // The walk from the free right vertex 1 takes left 0 into the cover, then reaches right 0,
        // which has no edge outside the matching.
        {"one left, two right", 1, 2, {{0, 0}, {0, 1}}, {{0, 0}}, {0}, {}, {}, {0, 1}},
        {"complete 2x2", 2, 2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {{0, 0}, {1, 1}}, {0, 1}, {}, {}, {0, 1}},
        // An augmenting path must move left 0 off right 0 to match left 1.
        {"augmenting path", 2, 2, {{0, 0}, {0, 1}, {1, 0}}, {{0, 1}, {1, 0}}, {0, 1}, {}, {}, {0, 1}},
        // The copy of the matched edge counts as unmatched: the walk from the free left vertex 1
        // reaches right 0, whose partner left 0 goes on along the copy back to right 0 (visited).
        {"duplicate matched edge", 2, 2, {{0, 0}, {0, 0}, {1, 0}}, {{0, 0}}, {}, {0}, {0, 1}, {1}},
        // A star on the right side: one right vertex shared by every left one.
        {"shared right vertex", 3, 3, {{0, 1}, {1, 1}, {2, 1}}, {{0, 1}}, {}, {1}, {0, 1, 2}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* g = new BipartiteGraph(c.n, c.m);
        for (const Edge& e : c.edges) g->addEdge(e.u, e.v);
        rt::Array<Edge>* matching = g->maximumMatching();
        ASSERT_EQ(matching->length(), static_cast<rt::Int>(c.matching.size()));
        rt::Int i = 0;
        for (const Edge& e : c.matching) {
            EXPECT_EQ((*matching)[i].u, e.u);
            EXPECT_EQ((*matching)[i].v, e.v);
            i++;
        }
        auto* cover = g->minimumVertexCover();
        expectInts((*cover)[0], c.coverLeft, "cover left");
        expectInts((*cover)[1], c.coverRight, "cover right");
        auto* set = g->maximumIndependentSet();
        expectInts((*set)[0], c.freeLeft, "independent left");
        expectInts((*set)[1], c.freeRight, "independent right");
    }
}

TEST(libs_graph_BipartiteGraph, MatchingReachesTheMaximumThroughLongAugmentingPaths) {
    // A chain where every greedy first choice blocks the next vertex: left i likes right i and
    // right i + 1, and the edges are listed so that the first choice of each is the shared one.
    const rt::Int n = 6;
    auto* g = new BipartiteGraph(n, n);
    for (rt::Int u = 0; u < n; u++) {
        if (u + 1 < n) g->addEdge(u, u + 1);
        g->addEdge(u, u);
    }
    rt::Array<Edge>* matching = g->maximumMatching();
    ASSERT_EQ(matching->length(), n);
    auto* usedRight = new rt::Array<bool>(n);
    for (const Edge& e : *matching) {
        EXPECT_FALSE((*usedRight)[e.v]) << "right " << e.v << " matched twice";
        (*usedRight)[e.v] = true;
    }
    // Every call starts over from the edges: the same answer again.
    rt::Array<Edge>* again = g->maximumMatching();
    ASSERT_EQ(again->length(), n);
    for (rt::Int i = 0; i < n; i++) EXPECT_EQ((*again)[i], (*matching)[i]);
}

TEST(libs_graph_BipartiteGraph, RefusesMoreLeftThanRightVerticesAndBadEdges) {
    try {
        new BipartiteGraph(3, 2);
        FAIL() << "expected an error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"n should be <= m"));
    }
    auto* g = new BipartiteGraph(1, 2);
    g->addEdge(1, 0);  // u past the left side
    EXPECT_THROW(g->maximumMatching(), rt::Error);
    // reset forgets the edges and takes new sizes without a check.
    g->reset(2, 1);
    EXPECT_EQ(g->edges->length(), 0);
    EXPECT_EQ(g->n, 2);
    EXPECT_EQ(g->m, 1);
}

TEST(libs_graph_BipartiteGraph, CoverReachesEveryEdgeWhereASinglePathWalkMissesABranch) {
    // Left 2 is free with two edges outside the matching; a walk following only its last
    // neighbour (right 1) would never look at right 0, leaving the edge (2, 0) uncovered.
    auto* g = new BipartiteGraph(3, 3);
    for (Edge e : {Edge{0, 0}, Edge{1, 1}, Edge{2, 0}, Edge{2, 1}}) g->addEdge(e.u, e.v);
    auto* cover = g->minimumVertexCover();
    expectInts((*cover)[0], {}, "cover left");
    expectInts((*cover)[1], {1, 0}, "cover right");
    auto* set = g->maximumIndependentSet();
    expectInts((*set)[0], {0, 1, 2}, "independent left");
    expectInts((*set)[1], {2}, "independent right");
}

TEST(libs_graph_BipartiteGraph, OnVariedGraphsTheCoverIsMinimalAndTheSetIndependent) {
    rt::UInt state = 987654321;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int round = 0; round < 2000; round++) {
        rt::Int n = static_cast<rt::Int>(next() % 7);
        rt::Int m = n + static_cast<rt::Int>(next() % 4);
        auto* g = new BipartiteGraph(n, m);
        bool adjacent[8][12] = {};
        rt::Int edgeCount = n == 0 ? 0 : static_cast<rt::Int>(next() % (2 * n * m + 1));
        for (rt::Int i = 0; i < edgeCount && m > 0; i++) {
            rt::Int u = static_cast<rt::Int>(next() % n), v = static_cast<rt::Int>(next() % m);
            g->addEdge(u, v);
            adjacent[u][v] = true;
        }
        // The size of a maximum matching by plain augmenting paths.
        rt::Int owner[12];
        for (rt::Int& o : owner) o = -1;
        rt::Int best = 0;
        for (rt::Int u = 0; u < n; u++) {
            bool seen[12] = {};
            auto augment = [&](auto&& self, rt::Int x) -> bool {
                for (rt::Int v = 0; v < m; v++) {
                    if (!adjacent[x][v] || seen[v]) continue;
                    seen[v] = true;
                    if (owner[v] < 0 || self(self, owner[v])) {
                        owner[v] = x;
                        return true;
                    }
                }
                return false;
            };
            if (augment(augment, u)) best++;
        }
        ASSERT_EQ(g->maximumMatching()->length(), best) << "round " << round;
        auto* cover = g->minimumVertexCover();
        ASSERT_EQ((*cover)[0]->length() + (*cover)[1]->length(), best) << "round " << round;
        auto* set = g->maximumIndependentSet();
        for (rt::Int u : *(*set)[0])
            for (rt::Int v : *(*set)[1]) ASSERT_FALSE(adjacent[u][v]) << "round " << round << ": " << u << "-" << v;
    }
}
