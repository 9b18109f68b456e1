#include "libs/tilemap/Parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "TileGridFixture.h"
#include "libs/tilemap/Corner.h"
#include "libs/tilemap/PiercedPolygon.h"
#include "libs/tilemap/Polygon.h"
#include "libs/tilemap/Rectangle.h"
#include "libs/tilemap/Segment.h"
#include "rt/Error.h"

namespace {

using namespace libs::tilemap;
using tilefix::R;
using tilefix::V;

void expectOutline(Polygon* p, std::initializer_list<V> want) {
    auto got = tilefix::verts(p->vertices);
    ASSERT_EQ(got.size(), want.size());
    size_t i = 0;
    for (const V& w : want) {
        EXPECT_EQ(got[i].x, w.x) << "vertex " << i;
        EXPECT_EQ(got[i].y, w.y) << "vertex " << i;
        EXPECT_EQ(got[i].sample, w.sample) << "vertex " << i;
        i++;
    }
}

void expectError(const char16_t* message, auto fn) {
    try {
        fn();
        ADD_FAILURE() << "expected an error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String::fromUnits(message));
    }
}

}  // namespace

TEST(libs_tilemap_Parser, StepTableHugsEachDiagonalCellOfASaddle) {
    const rt::Int s5[4] = {1, 0, 3, 2}, s10[4] = {3, 2, 1, 0};
    for (rt::Int d = 0; d < 4; d++) {
        rt::Array<rt::Int>* m = Parser::createStepMatrix(d);
        EXPECT_EQ((*m)[5], s5[d]);
        EXPECT_EQ((*m)[10], s10[d]);
        EXPECT_EQ((*m)[7], 3);
        EXPECT_EQ((*m)[0], -1);
        EXPECT_EQ((*m)[15], -1);
        for (rt::Int s = 0; s < 16; s++) EXPECT_EQ(Parser::STEP_MATRIX[d][s], (*m)[s]);
    }
    EXPECT_EQ((*Parser::createStepMatrix(7))[5], -1);
    expectError(u"cannot create a dir matrix for the null direction", [] { Parser::createStepMatrix(-1); });
}

TEST(libs_tilemap_Parser, TracesOutlinesClockwiseAndHolesCounterClockwise) {
    {
        SCOPED_TRACE("one cell");
        auto polys = tilefix::grid({"#"}).parser()->getCollisionPolygons(tilefix::solid());
        ASSERT_EQ(polys->length(), 1);
        expectOutline((*polys)[0], {{1, 0, 8}, {1, 1, 1}, {0, 1, 2}, {0, 0, 4}});
    }
    {
        SCOPED_TRACE("ring");
        auto polys = tilefix::grid({"###", "#.#", "###"}).parser()->getCollisionPolygons(tilefix::solid());
        ASSERT_EQ(polys->length(), 2);
        expectOutline((*polys)[0], {{3, 0, 8}, {3, 3, 1}, {0, 3, 2}, {0, 0, 4}});
        expectOutline((*polys)[1], {{2, 2, 14}, {2, 1, 7}, {1, 1, 11}, {1, 2, 13}});
        EXPECT_TRUE((*polys)[0]->isClockwise());
        EXPECT_FALSE((*polys)[1]->isClockwise());
    }
    {
        SCOPED_TRACE("cells touching at a corner are separate outlines");
        auto polys = tilefix::grid({"#.", ".#"}).parser()->getCollisionPolygons(tilefix::solid());
        ASSERT_EQ(polys->length(), 2);
        expectOutline((*polys)[0], {{1, 0, 8}, {1, 1, 5}, {0, 1, 2}, {0, 0, 4}});
        expectOutline((*polys)[1], {{2, 1, 8}, {2, 2, 1}, {1, 2, 2}, {1, 1, 5}});
    }
    {
        // Two holes touching at (2,3): the trace from that saddle closes around the lower hole
        // only, and the upper one keeps no start of its own.
        SCOPED_TRACE("saddle hole");
        auto polys = tilefix::grid({"#####", "#####", "#.###", "##.##", "#####"})
                         .parser()
                         ->getCollisionPolygons(tilefix::solid());
        ASSERT_EQ(polys->length(), 2);
        expectOutline((*polys)[0], {{5, 0, 8}, {5, 5, 1}, {0, 5, 2}, {0, 0, 4}});
        expectOutline((*polys)[1], {{2, 3, 10}, {2, 4, 13}, {3, 4, 14}, {3, 3, 7}});
    }
    {
        SCOPED_TRACE("nothing, or everything with the outside");
        EXPECT_EQ(tilefix::grid({"...", "..."}).parser()->getCollisionPolygons(tilefix::solid())->length(), 0);
        EXPECT_EQ(tilefix::grid({"##", "##"}).parser()->getCollisionPolygons(tilefix::solid(1))->length(), 0);
    }
}

TEST(libs_tilemap_Parser, ReadsZeroPastAShortGridAndTheOutsideValueOffIt) {
    auto* p = new Parser(rt::Array<rt::Int>::of({1, 1, 1}), 2, 2);  // cell (1,1) missing
    Selector* sel = tilefix::solid(1);
    EXPECT_TRUE(p->isSelected(1, 0, sel));
    EXPECT_FALSE(p->isSelected(1, 1, sel));
    EXPECT_TRUE(p->isSelected(-1, 0, sel));
    EXPECT_TRUE(p->isSelected(2, 1, sel));
    EXPECT_EQ(p->getSample(2, 2, sel), 2 | 4 | 8);  // every cell around (2,2) but the missing one
}

TEST(libs_tilemap_Parser, AMissingGridOrSelectorIsAnError) {
    auto* p = tilefix::grid({"#."}).parser();
    EXPECT_THROW(p->getCollisionPolygons(nullptr), rt::Error);
    EXPECT_THROW(p->getTransitionSegments(1, tilefix::solid(), nullptr), rt::Error);
    EXPECT_THROW(p->getCorners(nullptr, tilefix::solid()), rt::Error);
    EXPECT_THROW((new Parser(nullptr, 2, 1))->getCoveringRectangles(tilefix::solid(), SplitMode::MinRects), rt::Error);
}

TEST(libs_tilemap_Parser, AssignsEachHoleToTheInnermostShape) {
    // A ring holding an island that has its own hole: the inner hole belongs to the island.
    auto g = tilefix::grid({"#######", "#.....#", "#.###.#", "#.#.#.#", "#.###.#", "#.....#", "#######"});
    auto pierced = g.parser()->getPiercedPolygons(tilefix::solid());
    ASSERT_EQ(pierced->length(), 2);
    PiercedPolygon* outer = (*pierced)[0];
    PiercedPolygon* island = (*pierced)[1];
    EXPECT_EQ((*outer->shape->vertices)[0]->x, 7);
    ASSERT_EQ(outer->holes->length(), 1);
    EXPECT_EQ((*(*outer->holes)[0]->vertices)[0]->x, 6);  // the big pocket, traced from (6,6)
    ASSERT_EQ(island->holes->length(), 1);
    EXPECT_EQ((*(*island->holes)[0]->vertices)[0]->x, 4);  // the island's pocket, from (4,4)

    auto ring = tilefix::grid({"###", "#.#", "###"}).parser()->getPiercedPolygons(tilefix::solid());
    ASSERT_EQ(ring->length(), 1);
    ASSERT_EQ((*ring)[0]->holes->length(), 1);
    EXPECT_EQ((*(*ring)[0]->holes)[0]->inclusionScore((*ring)[0]->shape), 1);
}

TEST(libs_tilemap_Parser, TransitionSegmentsFollowTheNormalSide) {
    auto* p = tilefix::grid({"###", "#.#", "###"}).parser();
    struct Case {
        rt::Int normal;
        bool ringFirst;  // selectorA = ring cells
        std::initializer_list<R> segs;  // ax, ay, bx, by
    };
    const Case cases[] = {
        {2, true, {{1, 1, 2, 1}, {0, 3, 3, 3}}},   // ring above, empty below
        {0, true, {{0, 0, 3, 0}, {1, 2, 2, 2}}},   // ring below, empty above
        {1, true, {{1, 1, 1, 2}, {3, 0, 3, 3}}},   // ring left, empty right
        {3, true, {{0, 0, 0, 3}, {2, 1, 2, 2}}},   // ring right, empty left
        {2, false, {{0, 0, 3, 0}, {1, 2, 2, 2}}},  // empty above, ring below
    };
    for (const Case& c : cases) {
        Selector* a = c.ringFirst ? tilefix::solid() : tilefix::empty();
        Selector* b = c.ringFirst ? tilefix::empty() : tilefix::solid();
        auto* segs = p->getTransitionSegments(c.normal, a, b);
        ASSERT_EQ(segs->length(), static_cast<rt::Int>(c.segs.size())) << "normal " << c.normal;
        rt::Int i = 0;
        for (const R& w : c.segs) {
            Segment* s = (*segs)[i++];
            EXPECT_EQ(s->a->x, w.x);
            EXPECT_EQ(s->a->y, w.y);
            EXPECT_EQ(s->b->x, w.wid);
            EXPECT_EQ(s->b->y, w.hei);
            EXPECT_EQ(s->normal, c.normal);
            EXPECT_EQ(s->a->sample, 0);
        }
    }
    expectError(u"invalid direction", [p] { p->getTransitionSegments(-1, tilefix::solid(), tilefix::empty()); });
}

TEST(libs_tilemap_Parser, CornersOfASingleOddCellAndTheirRuns) {
    auto* ring = tilefix::grid({"###", "#.#", "###"}).parser();
    auto* corners = ring->getCorners(tilefix::empty(), tilefix::solid(), true);
    struct C {
        CornerType type;
        rt::Int x, y;
    };
    const C want[] = {{CornerType::TopLeft, 1, 1}, {CornerType::TopRight, 2, 1}, {CornerType::BotLeft, 1, 2},
                      {CornerType::BotRight, 2, 2}};
    ASSERT_EQ(corners->length(), 4);
    for (rt::Int i = 0; i < 4; i++) {
        Corner* c = (*corners)[i];
        EXPECT_EQ(c->type, want[i].type) << i;
        EXPECT_EQ(c->x, want[i].x) << i;
        EXPECT_EQ(c->y, want[i].y) << i;
        EXPECT_EQ(c->wid, 1) << i;
        EXPECT_EQ(c->hei, 1) << i;
    }
    // A room's top-left corner measured along its ceiling and its wall.
    auto* room = tilefix::grid({"####", "#...", "#..."}).parser();
    auto* measured = room->getCorners(tilefix::empty(), tilefix::solid(), true);
    ASSERT_EQ(measured->length(), 1);
    EXPECT_EQ((*measured)[0]->type, CornerType::TopLeft);
    EXPECT_EQ((*measured)[0]->wid, 3);
    EXPECT_EQ((*measured)[0]->hei, 2);
    auto* unmeasured = room->getCorners(tilefix::empty(), tilefix::solid());
    EXPECT_EQ((*unmeasured)[0]->wid, 1);
    EXPECT_EQ((*unmeasured)[0]->hei, 1);
}

TEST(libs_tilemap_Parser, ScanTransitionStopsAtTheGridAndRefusesBadNormals) {
    auto* room = tilefix::grid({"####", "#...", "#..."}).parser();
    Selector* s = tilefix::solid();
    Selector* e = tilefix::empty();
    EXPECT_EQ(room->scanTransition(1, 1, 1, s, e), 3);   // along the ceiling to the edge
    EXPECT_EQ(room->scanTransition(3, 1, 3, s, e), 3);   // back to the left wall
    EXPECT_EQ(room->scanTransition(4, 1, 1, s, e), 0);   // past the right edge
    EXPECT_EQ(room->scanTransition(-1, 1, 1, s, e), 0);  // left of the grid
    EXPECT_EQ(room->scanTransition(1, 2, 0, s, e), 2);   // up the wall
    EXPECT_EQ(room->scanTransition(1, -1, 2, s, e), 0);
    expectError(u"invalid normal", [&] { room->scanTransition(1, 1, 4, s, e); });
}

TEST(libs_tilemap_Parser, ScanRectangleSweepsFillCellsBetweenSideCells) {
    auto* room = tilefix::grid({"#####", "#...#", "#...#", "#####"}).parser();
    auto* open = tilefix::grid({"#####", "#....", "#...#", "#####"}).parser();
    Selector* s = tilefix::solid();
    Selector* e = tilefix::empty();
    auto seg = [](rt::Int ax, rt::Int ay, rt::Int bx, rt::Int by) {
        return new Segment(new Vertex(ax, ay, 0), new Vertex(bx, by, 0));
    };
    struct Case {
        Parser* p;
        Segment* seg;
        rt::Int dir;
        Selector* side;
        bool found;
        R want;
    };
    const Case cases[] = {
        {room, seg(1, 3, 4, 3), 0, s, true, {1, 1, 3, 2}},    // up from the floor
        {room, seg(1, 1, 4, 1), 2, s, true, {1, 1, 3, 2}},    // down from the ceiling
        {room, seg(1, 1, 1, 3), 1, s, true, {1, 1, 3, 2}},    // right from the left wall
        {room, seg(4, 1, 4, 3), 3, s, true, {1, 1, 3, 2}},    // left from the right wall
        {open, seg(1, 3, 4, 3), 0, s, true, {1, 2, 3, 1}},    // the open side stops the sweep
        {open, seg(1, 3, 4, 3), 0, nullptr, true, {1, 1, 3, 2}},  // unless sides are not tested
        {room, seg(1, 3, 4, 3), 2, s, false, {}},             // into the floor: nothing
    };
    for (const Case& c : cases) {
        Rectangle* r = c.p->scanRectangle(c.seg, c.dir, e, c.side);
        ASSERT_EQ(r != nullptr, c.found) << "dir " << c.dir;
        if (!r) continue;
        EXPECT_EQ((R{r->x, r->y, r->wid, r->hei}), c.want) << "dir " << c.dir;
    }
    expectError(u"invalid dir", [&] { room->scanRectangle(seg(1, 3, 4, 3), 4, e, s); });
    expectError(u"invalid dir", [&] { room->scanRectangles(seg(1, 3, 4, 3), -1, e, s); });
}

TEST(libs_tilemap_Parser, ScanRectanglesGrowsThroughOpeningsOfTheFarLine) {
    // A corridor with a shaft rising from its middle.
    auto* p = tilefix::grid({"#######", "###.###", "###.###", "#.....#", "#######"}).parser();
    auto* floor = new Segment(new Vertex(1, 4, 0), new Vertex(6, 4, 0));
    auto* rs = p->scanRectangles(floor, 0, tilefix::empty(), nullptr);
    ASSERT_NE(rs, nullptr);
    auto got = tilefix::rects(rs);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], (R{1, 3, 2, 1}));  // left of the shaft
    EXPECT_EQ(got[1], (R{4, 3, 2, 1}));  // right of it
    EXPECT_EQ(got[2], (R{3, 1, 1, 3}));  // the shaft joined with the corridor cell below it
    // Nothing to sweep: null.
    auto* ceiling = new Segment(new Vertex(1, 0, 0), new Vertex(6, 0, 0));
    EXPECT_EQ(p->scanRectangles(ceiling, 0, tilefix::empty(), nullptr), nullptr);
}

// Cases written with the level map's first parser, kept against the full one.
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
        for (rt::Int i = 0; i < p->vertices->length(); i++)
            out += (i ? " " : "") + std::to_string((*p->vertices)[i]->x) + "," + std::to_string((*p->vertices)[i]->y);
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
    EXPECT_THROW(p->getTransitionSegments(-1, solid(), empty()), rt::Error);
    // Any normal other than 0, 2 and 3 scans as 1 and keeps the value given.
    rt::Array<libs::tilemap::Segment*>* other = p->getTransitionSegments(4, solid(), empty());
    EXPECT_EQ(segmentsOf(other), "4,1-4,3");
    EXPECT_EQ((*other)[0]->normal, 4);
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
    // Each outline starts at its first start point in row order: the top-right corner of its
    // first top edge.
    EXPECT_EQ(polygonsOf(gridOf({"....", ".##.", ".##.", "...."})->getCollisionPolygons(solid())), "[3,1 3,3 1,3 1,1]");
    EXPECT_EQ(polygonsOf(gridOf({"##.", "#..", "..."})->getCollisionPolygons(solid())), "[2,0 2,1 1,1 1,2 0,2 0,0]");
    // Touching at a corner only: two areas.
    EXPECT_EQ(polygonsOf(gridOf({"#.", ".#"})->getCollisionPolygons(solid())), "[1,0 1,1 0,1 0,0] [2,1 2,2 1,2 1,1]");
    // A ring: its outside and its hole, which runs the other way round.
    EXPECT_EQ(polygonsOf(gridOf({"###", "#.#", "###"})->getCollisionPolygons(solid())),
              "[3,0 3,3 0,3 0,0] [2,2 2,1 1,1 1,2]");
    EXPECT_EQ(polygonsOf(gridOf({"...", "..."})->getCollisionPolygons(solid())), "");
}

}  // namespace
