// The value records of the grid geometry: segments, outlines, rays and selectors.
#include <gtest/gtest.h>

#include "TileGridFixture.h"
#include "libs/tilemap/PiercedPolygon.h"
#include "libs/tilemap/Polygon.h"
#include "libs/tilemap/Ray.h"
#include "libs/tilemap/RayIntersection.h"
#include "libs/tilemap/Segment.h"
#include "libs/tilemap/Selector.h"
#include "libs/tilemap/Vertex.h"
#include "libs/tilemap/_PiercedPolygon/PiercedPolygonIterator.h"
#include "rt/Error.h"

namespace {

using namespace libs::tilemap;

Vertex* vx(rt::Int x, rt::Int y, rt::Int s = 0) { return new Vertex(x, y, s); }

Polygon* poly(std::initializer_list<std::pair<rt::Int, rt::Int>> pts) {
    auto* vs = new rt::Array<Vertex*>();
    for (auto [x, y] : pts) vs->push(vx(x, y));
    return new Polygon(vs);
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

TEST(libs_tilemap_Segment, OrdersItsEndsAndRecordsTheDirectionItWasGiven) {
    struct Case {
        rt::Int ax, ay, bx, by;
        rt::Int wantAx, wantAy, wantBx, wantBy, normal;
        bool swapped;
    };
    const Case cases[] = {
        {5, 2, 1, 2, 1, 2, 5, 2, 2, true},   // leftward: swapped, normal down
        {1, 2, 5, 2, 1, 2, 5, 2, 0, false},  // rightward: normal up
        {3, 1, 3, 4, 3, 1, 3, 4, 1, false},  // downward: normal right
        {3, 4, 3, 1, 3, 1, 3, 4, 3, true},   // upward: swapped, normal left
        {2, 2, 2, 2, 2, 2, 2, 2, 2, true},   // zero length counts as horizontal
    };
    for (const Case& c : cases) {
        Vertex* a = vx(c.ax, c.ay);
        Vertex* b = vx(c.bx, c.by);
        auto* s = new Segment(a, b);
        EXPECT_EQ(s->a->x, c.wantAx);
        EXPECT_EQ(s->a->y, c.wantAy);
        EXPECT_EQ(s->b->x, c.wantBx);
        EXPECT_EQ(s->b->y, c.wantBy);
        EXPECT_EQ(s->normal, c.normal);
        EXPECT_EQ(s->a, c.swapped ? b : a) << "the vertex objects are shared, not copied";
    }
    expectError(u"A tilemat segment must be either horizontal or vertical",
                [] { new Segment(vx(0, 0), vx(1, 1)); });
}

TEST(libs_tilemap_Segment, IntersectsCountsTouchingEnds) {
    struct Case {
        rt::Int a[4], b[4];
        bool hit;
    };
    const Case cases[] = {
        {{0, 0, 3, 0}, {3, 0, 5, 0}, true},    // horizontal, touching ends
        {{0, 0, 3, 0}, {4, 0, 5, 0}, false},   // horizontal, gap
        {{0, 0, 3, 0}, {0, 1, 3, 1}, false},   // parallel rows
        {{2, 0, 2, 2}, {2, 2, 2, 5}, true},    // vertical, touching
        {{0, 2, 4, 2}, {2, 0, 2, 5}, true},    // a cross
        {{0, 2, 4, 2}, {4, 2, 4, 5}, true},    // T at the end of the horizontal
        {{0, 2, 4, 2}, {5, 0, 5, 5}, false},   // beside
        {{0, 2, 4, 2}, {2, 3, 2, 5}, false},   // below
    };
    for (const Case& c : cases) {
        auto* s = new Segment(vx(c.a[0], c.a[1]), vx(c.a[2], c.a[3]));
        auto* t = new Segment(vx(c.b[0], c.b[1]), vx(c.b[2], c.b[3]));
        EXPECT_EQ(s->intersects(t), c.hit) << c.a[0] << "," << c.a[1] << " " << c.b[0] << "," << c.b[1];
        EXPECT_EQ(t->intersects(s), c.hit);
    }
}

TEST(libs_tilemap_Polygon, SingleCellOutlineIsClockwiseWithOutwardNormals) {
    Polygon* p = poly({{1, 0}, {1, 1}, {0, 1}, {0, 0}});
    EXPECT_TRUE(p->isClockwise());
    rt::Array<Segment*>* edges = p->getEdges();
    struct E {
        rt::Int ax, ay, bx, by, normal;
    };
    const E want[] = {{0, 0, 1, 0, 0}, {1, 0, 1, 1, 1}, {0, 1, 1, 1, 2}, {0, 0, 0, 1, 3}};
    ASSERT_EQ(edges->length(), 4);
    for (rt::Int i = 0; i < 4; i++) {
        Segment* s = (*edges)[i];
        EXPECT_EQ(s->a->x, want[i].ax) << i;
        EXPECT_EQ(s->a->y, want[i].ay) << i;
        EXPECT_EQ(s->b->x, want[i].bx) << i;
        EXPECT_EQ(s->b->y, want[i].by) << i;
        EXPECT_EQ(s->normal, want[i].normal) << i;
    }
    EXPECT_EQ(p->getEdges(), edges) << "the edges are built once";
    // Reversed travel is counter-clockwise; nothing is not clockwise.
    EXPECT_FALSE(poly({{0, 0}, {0, 1}, {1, 1}, {1, 0}})->isClockwise());
    EXPECT_FALSE((new Polygon())->isClockwise());
    EXPECT_EQ((new Polygon())->getEdges()->length(), 0);
}

TEST(libs_tilemap_Polygon, InclusionScoreIsTheTruncatedMeanRayDistance) {
    Polygon* outer = poly({{9, 0}, {9, 4}, {0, 4}, {0, 0}});
    // From (5, 2): 2 up, 4 right, 2 down, 5 left -> 13 / 4.
    EXPECT_EQ(poly({{5, 2}, {6, 2}, {6, 3}, {5, 3}})->inclusionScore(outer), 3);
    // From (12, 2) the ray to the right escapes.
    EXPECT_EQ(poly({{12, 2}, {13, 2}, {13, 3}, {12, 3}})->inclusionScore(outer), -1);
    EXPECT_THROW((new Polygon())->inclusionScore(outer), rt::Error);
}

TEST(libs_tilemap_Ray, HitsSegmentsAtLeastOneCellAway) {
    struct Case {
        rt::Int rx, ry, dir;
        rt::Int seg[4];
        bool hit;
        rt::Int x, y, dist;
    };
    const Case cases[] = {
        {0, 0, 1, {3, -2, 3, 0}, true, 3, 0, 3},     // vertical segment, end included
        {0, 0, 1, {0, -2, 0, 2}, false, 0, 0, 0},    // through the origin: distance 0
        {0, 0, 3, {-4, -1, -4, 1}, true, -4, 0, 4},  // going left
        {0, 0, 1, {2, 0, 6, 0}, true, 2, 0, 2},      // collinear ahead: its near end
        {0, 0, 3, {-6, 0, -2, 0}, true, -2, 0, 2},   // collinear ahead, going left: its right end
        {0, 0, 1, {-6, 0, 0, 0}, false, 0, 0, 0},    // collinear behind, ending at the origin
        {0, 0, 1, {2, 1, 6, 1}, false, 0, 0, 0},     // another row
        {0, 0, 2, {-1, 5, 1, 5}, true, 0, 5, 5},     // down onto a horizontal segment
        {0, 0, 0, {0, -7, 0, -3}, true, 0, -3, 3},   // up along a vertical one: its lower end
        {0, 0, 0, {1, -3, 4, -3}, false, 0, 0, 0},   // horizontal segment beside the ray
    };
    for (const Case& c : cases) {
        Ray ray(c.rx, c.ry, c.dir);
        auto* seg = new Segment(vx(c.seg[0], c.seg[1]), vx(c.seg[2], c.seg[3]));
        RayIntersection* hit = ray.intersects(seg);
        ASSERT_EQ(hit != nullptr, c.hit) << c.seg[0] << "," << c.seg[1] << " dir " << c.dir;
        if (!hit) continue;
        EXPECT_EQ(hit->seg, seg);
        EXPECT_EQ(hit->x, c.x);
        EXPECT_EQ(hit->y, c.y);
        EXPECT_EQ(hit->dist, c.dist);
    }
}

TEST(libs_tilemap_Ray, RayCastKeepsTheNearestAndTheFirstOfEqualHits) {
    auto* far = new Segment(vx(5, -1), vx(5, 1));
    auto* nearA = new Segment(vx(2, -1), vx(2, 1));
    auto* nearB = new Segment(vx(2, 0), vx(2, 3));
    auto* list = rt::Array<Segment*>::of({far, nearA, nearB});
    RayIntersection* hit = Ray(0, 0, 1).rayCast(list);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->seg, nearA);
    EXPECT_EQ(hit->dist, 2);
    EXPECT_EQ(Ray(0, 0, 3).rayCast(list), nullptr);
    EXPECT_EQ(Ray().rayCast(new rt::Array<Segment*>()), nullptr);
    // A given record is filled and returned.
    auto* out = new RayIntersection();
    EXPECT_EQ(Ray(0, 0, 1).intersects(far, out), out);
    EXPECT_EQ(out->dist, 5);
}

TEST(libs_tilemap_Ray, DirectionsAndRefusedDirections) {
    Ray r;
    EXPECT_EQ(r.dir, 1);
    EXPECT_EQ(r.dx, 1);
    EXPECT_EQ(r.dy, 0);
    const rt::Int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
    for (rt::Int d = 0; d < 4; d++) {
        Ray q(0, 0, d);
        EXPECT_EQ(q.dx, dx[d]);
        EXPECT_EQ(q.dy, dy[d]);
    }
    expectError(u"wrong direction", [] { Ray(0, 0, 4); });
    expectError(u"wrong direction", [] { Ray(0, 0, -1); });
}

TEST(libs_tilemap_Selector, ComparesTheMaskedValueAfterTheEarlyFilter) {
    struct Case {
        Compare test;
        rt::Int value;
        bool selected;
    };
    // ref 4, mask 0xF: the value 0x14 masks to 4.
    const Case cases[] = {
        {Compare::Always, 99, true},         {Compare::Never, 4, false},       {Compare::Equal, 0x14, true},
        {Compare::Equal, 5, false},          {Compare::NotEqual, 5, true},     {Compare::NotEqual, 0x24, false},
        {Compare::Greater, 5, true},         {Compare::Greater, 4, false},     {Compare::GreaterEqual, 4, true},
        {Compare::GreaterEqual, 3, false},   {Compare::Less, 3, true},         {Compare::Less, 4, false},
        {Compare::LessEqual, 4, true},       {Compare::LessEqual, 0x15, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ((new Selector(4, 0xF, c.test))->matches(c.value), c.selected) << static_cast<int>(c.test) << " " << c.value;
    // Signed: a negative reference with a full mask.
    EXPECT_TRUE((new Selector(-1, -1, Compare::Less))->matches(-5));
    // The filter sees the raw value and can refuse before the comparison.
    auto* seen = new rt::Array<rt::Int>();
    auto* filtered = new Selector(0, 0, Compare::Always, 0, [seen](rt::Int v) {
        seen->push(v);
        return v != 0x100;
    });
    EXPECT_FALSE(filtered->matches(0x100));
    EXPECT_TRUE(filtered->matches(0x101));
    ASSERT_EQ(seen->length(), 2);
    EXPECT_EQ((*seen)[0], 0x100);
}

TEST(libs_tilemap_PiercedPolygon, VisitsTheShapeThenTheHolesSharingTheirObjects) {
    Polygon* shape = poly({{3, 0}, {3, 3}, {0, 3}, {0, 0}});
    Polygon* hole = poly({{2, 2}, {2, 1}, {1, 1}, {1, 2}});
    auto* p = new PiercedPolygon(shape, rt::Array<Polygon*>::of({hole}));
    auto* it = p->iterator();
    ASSERT_TRUE(it->hasNext());
    EXPECT_EQ(it->next(), shape);
    ASSERT_TRUE(it->hasNext());
    EXPECT_EQ(it->next(), hole);
    EXPECT_FALSE(it->hasNext());
    rt::Array<Vertex*>* vs = p->getVertices();
    ASSERT_EQ(vs->length(), 8);
    EXPECT_EQ((*vs)[0], (*shape->vertices)[0]);
    EXPECT_EQ((*vs)[4], (*hole->vertices)[0]);
    rt::Array<Segment*>* es = p->getEdges();
    ASSERT_EQ(es->length(), 8);
    EXPECT_EQ((*es)[5], (*hole->getEdges())[1]) << "the cached edge objects, not copies";
    EXPECT_EQ((new PiercedPolygon(shape))->holes->length(), 0);
}
