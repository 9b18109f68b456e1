#include "libs/tilemap/Parser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "rt/Error.h"

namespace {

using libs::tilemap::Compare;
using libs::tilemap::Parser;
using libs::tilemap::Selector;

// A grid from rows of '#' (1) and '.' (0).
Parser* gridOf(std::initializer_list<const char*> rows) {
    rt::Int hei = static_cast<rt::Int>(rows.size());
    rt::Int wid = static_cast<rt::Int>(std::strlen(*rows.begin()));
    auto* g = new rt::Array<rt::Int>(wid * hei);
    rt::Int y = 0;
    for (const char* r : rows) {
        for (rt::Int x = 0; x < wid; x++) (*g)[x + y * wid] = r[x] == '#' ? 1 : 0;
        y++;
    }
    return new Parser(g, wid, hei);
}

Selector* solid() { return new Selector(1, 1, Compare::Equal, 0); }
Selector* empty() { return new Selector(0, 1, Compare::Equal, 0); }

std::string segmentsOf(rt::Array<libs::tilemap::Segment*>* ss) {
    std::string out;
    for (auto* s : *ss)
        out += (out.empty() ? "" : " ") + std::to_string(s->a->x) + "," + std::to_string(s->a->y) + "-" +
               std::to_string(s->b->x) + "," + std::to_string(s->b->y);
    return out;
}

std::string polygonsOf(rt::Array<libs::tilemap::Polygon*>* ps) {
    std::string out;
    for (auto* p : *ps) {
        out += out.empty() ? "[" : " [";
        for (rt::Int i = 0; i < p->points->length(); i++)
            out += (i ? " " : "") + std::to_string((*p->points)[i]->x) + "," + std::to_string((*p->points)[i]->y);
        out += "]";
    }
    return out;
}

TEST(libs_tilemap_Parser, SelectorsCompareTheMaskedValue) {
    struct Case {
        Compare test;
        rt::Int v;
        bool match;
    };
    for (Case c : {Case{Compare::Always, 0, true}, Case{Compare::Never, 4, false}, Case{Compare::Equal, 0x14, true},
                   Case{Compare::Equal, 0x10, false}, Case{Compare::NotEqual, 0x10, true}, Case{Compare::Greater, 0x7, true},
                   Case{Compare::GreaterEqual, 0x4, true}, Case{Compare::Less, 0x3, true}, Case{Compare::LessEqual, 0x5, false}})
        EXPECT_EQ((new Selector(4, 0x7, c.test))->matches(c.v), c.match) << static_cast<int>(c.test) << " " << c.v;
    auto* even = new Selector(0, 0, Compare::Always, 0, [](rt::Int v) { return v % 2 == 0; });
    EXPECT_TRUE(even->matches(2));
    EXPECT_FALSE(even->matches(3));
}

TEST(libs_tilemap_Parser, TransitionSegmentsFollowEachNormal) {
    Parser* p = gridOf({
        "......",
        ".###..",
        ".###..",
        "......",
    });
    EXPECT_EQ(segmentsOf(p->getTransitionSegments(3, solid(), empty())), "1,1-1,3");  // left faces
    EXPECT_EQ(segmentsOf(p->getTransitionSegments(1, solid(), empty())), "4,1-4,3");  // right faces
    EXPECT_EQ(segmentsOf(p->getTransitionSegments(2, solid(), empty())), "1,3-4,3");  // undersides
    EXPECT_EQ(segmentsOf(p->getTransitionSegments(0, solid(), empty())), "1,1-4,1");  // tops
    // Cells outside the grid take the selector's outside value.
    Parser* edge = gridOf({"##", ".."});
    EXPECT_EQ(segmentsOf(edge->getTransitionSegments(0, solid(), empty())), "0,0-2,0");
    EXPECT_EQ(segmentsOf(edge->getTransitionSegments(0, solid(), new Selector(0, 1, Compare::Equal, 1))), "");
    EXPECT_THROW(p->getTransitionSegments(4, solid(), empty()), rt::Error);
}

TEST(libs_tilemap_Parser, ScansCountStepsAlongAnEdge) {
    Parser* p = gridOf({
        "......",
        ".####.",
        ".##...",
        "......",
    });
    EXPECT_EQ(p->scanTransition(1, 1, 1, empty(), solid()), 4);  // along the top, rightward
    EXPECT_EQ(p->scanTransition(4, 1, 3, empty(), solid()), 4);  // the same edge, leftward
    EXPECT_EQ(p->scanTransition(1, 3, 1, solid(), empty()), 2);  // along the bottom
    EXPECT_EQ(p->scanTransition(1, 2, 0, empty(), solid()), 2);  // up the left face
    EXPECT_EQ(p->scanTransition(1, 1, 2, empty(), solid()), 2);  // down the left face
    EXPECT_EQ(p->scanTransition(7, 1, 1, empty(), solid()), 0);  // outside the grid
    EXPECT_THROW(p->scanTransition(1, 1, 4, empty(), solid()), rt::Error);
}

TEST(libs_tilemap_Parser, OutlinesGoClockwiseThroughTheirCorners) {
    EXPECT_EQ(polygonsOf(gridOf({"....", ".##.", ".##.", "...."})->getCollisionPolygons(solid())), "[1,1 3,1 3,3 1,3]");
    EXPECT_EQ(polygonsOf(gridOf({"##.", "#..", "..."})->getCollisionPolygons(solid())), "[0,0 2,0 2,1 1,1 1,2 0,2]");
    // Touching at a corner only: two areas.
    EXPECT_EQ(polygonsOf(gridOf({"#.", ".#"})->getCollisionPolygons(solid())), "[0,0 1,0 1,1 0,1] [1,1 2,1 2,2 1,2]");
    // A ring: its outside and its hole, which runs the other way round.
    EXPECT_EQ(polygonsOf(gridOf({"###", "#.#", "###"})->getCollisionPolygons(solid())),
              "[0,0 3,0 3,3 0,3] [2,1 1,1 1,2 2,2]");
    EXPECT_EQ(polygonsOf(gridOf({"...", "..."})->getCollisionPolygons(solid())), "");
}

}  // namespace
