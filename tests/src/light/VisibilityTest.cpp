#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "g3d/Vector.h"
#include "light/_Visibility/Edge.h"
#include "light/_Visibility/Proj.h"
#include "src/light/VisibilityFixture.h"
#include "rt/Error.h"

using namespace light;
using namespace light::test;
using light::_Visibility::Edge;

namespace {

constexpr double PI = std::numbers::pi;

// A light sees only what no wall hides: every point of the mesh is visible, and a sampled
// point well away from walls, shadow borders and the circle's chords is covered exactly once
// when visible (the volume draws additively: twice would double the light) and never when not.
// `lit` counts the sampled points found visible.
void checkRegion(VisibilityFixture& f, V2 c, double range, rt::Int mask, Lcg& rnd, int samples, int& lit) {
    Mesh m = f.build(c.x, c.y, range, mask);
    ASSERT_GT(m.triangleCount(), 0);
    for (rt::Int i = 0; i < m.vertexCount(); i++) {
        V2 v = m.at(i);
        double dx = v.x - c.x, dy = v.y - c.y;
        // Vertices are 32-bit floats: they sit on walls and on the circle up to a few ulps.
        const double tolerance = 1e-3;
        ASSERT_LE(std::sqrt(dx * dx + dy * dy), range + tolerance) << "vertex " << i;
        for (Wall* w : *f.vis->walls) {
            if ((w->mask & mask) == 0) continue;
            V2 a{w->x, w->y}, b{w->x + w->dx, w->y + w->dy};
            if (!properCross(c, v, a, b)) continue;
            // A projection lies on the wall it landed on, and a shadow border grazes the end of
            // the wall that casts it: the sight line may only meet a wall at the vertex or at
            // that wall's end.
            double t = cross(a, b, c) / (cross(a, b, c) - cross(a, b, v));
            V2 x{c.x + dx * t, c.y + dy * t};
            double toV = std::hypot(x.x - v.x, x.y - v.y);
            double toEnd = std::fmin(std::hypot(x.x - a.x, x.y - a.y), std::hypot(x.x - b.x, x.y - b.y));
            ASSERT_LT(std::fmin(toV, toEnd), tolerance)
                << "vertex " << i << " (" << v.x << ", " << v.y << ") hidden by wall " << w->id;
        }
    }
    // Directions of shadow borders: every wall end and every crossing of a wall with the circle.
    rt::Array<double>* borders = new rt::Array<double>();
    borders->push(0);  // where the plain disc closes
    for (Wall* w : *f.vis->walls) {
        if ((w->mask & mask) == 0) continue;
        V2 a{w->x, w->y}, b{w->x + w->dx, w->y + w->dy};
        borders->push(std::atan2(a.y - c.y, a.x - c.x));
        borders->push(std::atan2(b.y - c.y, b.x - c.x));
        double dX = b.x - a.x, dY = b.y - a.y, A = dX * dX + dY * dY;
        double fX = a.x - c.x, fY = a.y - c.y, B = 2 * (dX * fX + dY * fY);
        double disc = B * B - 4 * A * (fX * fX + fY * fY - range * range);
        if (A > 0 && disc > 0)
            for (double k : {(-B - std::sqrt(disc)) / (2 * A), (-B + std::sqrt(disc)) / (2 * A)})
                borders->push(std::atan2(a.y + dY * k - c.y, a.x + dX * k - c.x));
    }
    const double margin = 0.05;
    const double chordSag = 48.0 * 48.0 / (8 * range) + 0.5;
    int checked = 0;
    for (int s = 0; s < samples; s++) {
        double ang = rnd.in(-PI, PI), rad = range * std::sqrt(rnd.next());
        V2 p{c.x + rad * std::cos(ang), c.y + rad * std::sin(ang)};
        if (rad < margin || rad > range - chordSag) continue;
        bool skip = false;
        for (double b : *borders) {
            double d = std::fabs(std::remainder(ang - b, 2 * PI));
            if (d * rad < margin) skip = true;
        }
        for (Wall* w : *f.vis->walls)
            if ((w->mask & mask) && distToSegment(p, {w->x, w->y}, {w->x + w->dx, w->y + w->dy}) < margin) skip = true;
        if (skip) continue;
        checked++;
        bool visible = f.seen(c, p, range, mask);
        lit += visible;
        ASSERT_EQ(m.covering(p), visible ? 1 : 0)
            << "point (" << p.x << ", " << p.y << ") light (" << c.x << ", " << c.y << ") range " << range;
    }
    EXPECT_GT(checked, samples / 4);
}

}  // namespace

TEST(light_Visibility, NoWallInRangeGivesThe32TriangleDisc) {
    struct Case {
        const char* what;
        void (*setup)(Visibility*);
    };
    const Case cases[] = {
        {"no wall", [](Visibility*) {}},
        {"wall out of range", [](Visibility* v) { v->addStaticWall(200, -50, 200, 50); }},
        {"wall of another group", [](Visibility* v) { v->addStaticWall(50, -50, 50, 50, 2); }},
        {"dynamic wall not placed yet", [](Visibility* v) { v->createDynamicWall(); }},
        {"wall pointing at the light", [](Visibility* v) { v->addStaticWall(30, 20, 70, 20); }},
    };
    for (const Case& c : cases) {
        VisibilityFixture f;
        f.target->col->set(1, 0.5, 0.25, 0.75);
        c.setup(f.vis);
        f.vis->drawPolygon(f.target, false, 1, 10, 20, 100);
        auto* content = f.target->content;
        ASSERT_EQ(content->vertexCount(), 34) << c.what;
        ASSERT_EQ(content->triangleCount(), 32) << c.what;
        Mesh m = f.read();
        EXPECT_EQ(m.at(0).x, 0) << c.what;  // relative to the light
        EXPECT_EQ(m.at(1).x, 100) << c.what;
        EXPECT_EQ(m.at(1).y, 0) << c.what;
        EXPECT_NEAR(m.at(33).x, 100 * std::cos(6.283), 1e-4) << c.what;
        EXPECT_NEAR(m.at(33).y, 100 * std::sin(6.283), 1e-4) << c.what;
        for (rt::Int t = 0; t < 32; t++) {
            EXPECT_EQ((*m.tris)[t * 3], 0);
            EXPECT_EQ((*m.tris)[t * 3 + 1], t + 1);
            EXPECT_EQ((*m.tris)[t * 3 + 2], t + 2);
        }
        const float expected[6] = {1, 1, 1, 0.5, 0.25, 0.75};  // u, v, then the colour
        for (int k = 0; k < 6; k++) EXPECT_EQ((*content->tmp)[8 * 5 + 2 + k], expected[k]) << c.what;
    }
}

TEST(light_Visibility, AWallCrossingTheCircleCutsItsShadowOut) {
    VisibilityFixture f;
    Wall* w = f.vis->addStaticWall(50, -300, 50, 300);
    Mesh m = f.build(0, 0, 100);
    // Both ends pulled onto the circle, where the wall leaves it.
    double yc = std::sqrt(100.0 * 100 - 50 * 50);
    EXPECT_TRUE(w->e1->onCircle);
    EXPECT_TRUE(w->e2->onCircle);
    EXPECT_NEAR(w->e1->x, 50, 1e-9);
    EXPECT_NEAR(w->e1->y, -yc, 1e-9);
    EXPECT_NEAR(w->e2->y, yc, 1e-9);
    EXPECT_EQ(m.covering({60, 0}), 0);   // behind the wall
    EXPECT_EQ(m.covering({49, 0}), 1);   // in front of it
    EXPECT_EQ(m.covering({-90, 10}), 1);  // the arc on the other side
    EXPECT_EQ(m.covering({0, -90}), 1);
    // The area: the disc less the circular segment beyond x = 50, up to the chords of the arc.
    double segment = 100.0 * 100 * std::acos(0.5) - 50 * yc;
    double expected = PI * 100 * 100 - segment;
    EXPECT_NEAR(m.area(), expected, expected * 0.01);
    EXPECT_LT(m.area(), expected);
    Lcg rnd(1);
    int lit = 0;
    checkRegion(f, {0, 0}, 100, -1, rnd, 3000, lit);
    EXPECT_GT(lit, 0);
}

TEST(light_Visibility, ACornerSeenFromInsideIsOneVertexWithoutProjection) {
    VisibilityFixture f;
    // An L: a floor and a wall meeting at (40, 30).
    Wall* floor = f.vis->addStaticWall(-40, 30, 40, 30);
    Wall* side = f.vis->addStaticWall(40, 30, 40, -30);
    Mesh m = f.build(0, 0, 100);
    // The two ends at the corner merge into one edge, whichever sorted first.
    bool floorKept = floor->e2->nextWall == side, sideKept = side->e1->nextWall == floor;
    ASSERT_TRUE(floorKept != sideKept);
    EXPECT_FALSE((floorKept ? floor->e2 : side->e1)->hasProj);
    int atCorner = 0;
    for (rt::Int i = 0; i < m.vertexCount(); i++)
        if (m.at(i).x == 40 && m.at(i).y == 30) atCorner++;
    EXPECT_EQ(atCorner, 1);
    EXPECT_EQ(m.covering({45, 0}), 0);
    EXPECT_EQ(m.covering({35, 25}), 1);
    Lcg rnd(2);
    int lit = 0;
    checkRegion(f, {0, 0}, 100, -1, rnd, 3000, lit);
    EXPECT_GT(lit, 0);
    // Seen from (70, 10), both walls lie on one side of the sight line through the corner: the
    // light goes on past it and casts a projection.
    f.build(70, 10, 100);
    EXPECT_TRUE((floorKept ? floor->e2 : side->e1)->hasProj);
    checkRegion(f, {70, 10}, 100, -1, rnd, 3000, lit);
}

TEST(light_Visibility, AWallBehindAnotherIsDropped) {
    VisibilityFixture f;
    f.vis->addStaticWall(30, -40, 30, 40);
    Wall* far = f.vis->addStaticWall(60, -20, 60, 20);
    Mesh m = f.build(0, 0, 100);
    for (rt::Int i = 0; i < m.vertexCount(); i++)
        EXPECT_FALSE(m.at(i).x == 60 && std::fabs(m.at(i).y) == 20) << "a vertex of the hidden wall";
    EXPECT_EQ(m.covering({45, 0}), 0);
    EXPECT_EQ(far->e1->index, -1);
    EXPECT_EQ(far->e2->index, -1);
    Lcg rnd(3);
    int lit = 0;
    checkRegion(f, {0, 0}, 100, -1, rnd, 2000, lit);
    EXPECT_GT(lit, 0);
}

TEST(light_Visibility, DynamicWallsBlockUntilReleasedAndFlagTheirChangesForOneFrame) {
    VisibilityFixture f;
    Wall* fixed = f.vis->addStaticWall(-50, -50, -50, 50);
    Wall* door = f.vis->createDynamicWall();
    EXPECT_TRUE(door->changed);
    EXPECT_EQ(door->lenSq, 0);
    f.vis->postUpdate();
    EXPECT_FALSE(door->changed);
    door->setValues(30, -20, 30, 20);
    EXPECT_TRUE(door->changed);
    EXPECT_EQ(door->lenSq, 1600);
    EXPECT_EQ(door->invLenSq, 1.0 / 1600);
    EXPECT_EQ(f.build(0, 0, 100).covering({40, 0}), 0);
    f.vis->postUpdate();

    try {
        f.vis->releaseDynamicWall(fixed);
        ADD_FAILURE() << "a static wall was released";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"this wall is not a a dynamic wall"));
    }
    f.vis->releaseDynamicWall(door);
    EXPECT_TRUE(door->changed && door->deleted);
    EXPECT_FALSE(f.vis->walls->contains(door));
    EXPECT_TRUE(f.vis->dynamicWalls->contains(door));  // lights still see the change this frame
    EXPECT_EQ(f.build(0, 0, 100).covering({40, 0}), 1);
    f.vis->postUpdate();
    EXPECT_FALSE(f.vis->dynamicWalls->contains(door));
    EXPECT_THROW(f.vis->releaseDynamicWall(door), rt::Error);

    f.vis->clear();
    EXPECT_TRUE(f.vis->walls->isEmpty() && f.vis->dynamicWalls->isEmpty());
    EXPECT_EQ(f.build(0, 0, 100).triangleCount(), 32);
}

TEST(light_Visibility, OnlyWallsSharingABitWithTheLightsMaskBlockIt) {
    VisibilityFixture f;
    f.vis->addStaticWall(30, -40, 30, 40, 0b01);
    f.vis->addStaticWall(-30, -40, -30, 40, 0b10);
    Mesh a = f.build(0, 0, 100, 0b01);
    EXPECT_EQ(a.covering({40, 0}), 0);
    EXPECT_EQ(a.covering({-40, 0}), 1);
    Mesh b = f.build(0, 0, 100, 0b11);
    EXPECT_EQ(b.covering({40, 0}), 0);
    EXPECT_EQ(b.covering({-40, 0}), 0);
}

TEST(light_Visibility, RelativeVerticesAreTheAbsoluteOnesLessTheLight) {
    VisibilityFixture f;
    f.vis->addStaticWall(130, 160, 170, 140);
    f.vis->addStaticWall(80, 100, 90, 250);
    Mesh abs = f.build(120, 150, 90, -1, true);
    Mesh rel = f.build(120, 150, 90, -1, false);
    ASSERT_EQ(abs.vertexCount(), rel.vertexCount());
    ASSERT_EQ(abs.triangleCount(), rel.triangleCount());
    for (rt::Int i = 0; i < abs.vertexCount(); i++) {
        EXPECT_NEAR(abs.at(i).x, rel.at(i).x, 1e-4);
        EXPECT_NEAR(abs.at(i).y, rel.at(i).y, 1e-4);
    }
}

TEST(light_Visibility, ARebuildReplacesTheMeshInPlace) {
    VisibilityFixture f;
    Wall* w = f.vis->addStaticWall(30, -40, 30, 40);
    f.build(0, 0, 200);
    rt::Int floats = f.target->content->tmp->length();
    rt::Int bigVertices = f.target->content->vertexCount();
    w->setValues(300, 0, 300, 10);  // out of range: the plain disc, smaller than before
    Mesh m = f.build(0, 0, 200);
    EXPECT_EQ(m.triangleCount(), 32);
    EXPECT_LT(m.vertexCount(), bigVertices);
    EXPECT_EQ(f.target->content->tmp->length(), floats);  // the arrays are reused
    EXPECT_TRUE(f.target->content->flushNeeded);
}

TEST(light_Visibility, AWallMovedToAlmostNoLengthForgetsItWasOnTheCircle) {
    VisibilityFixture f;
    Wall* w = f.vis->createDynamicWall();
    w->setValues(50, -300, 50, 300);
    f.build(0, 0, 100);
    ASSERT_TRUE(w->e1->onCircle && w->e2->onCircle);
    // Too short to clamp, but its ends still differ in angle.
    w->setValues(20, 0, 20, 0.0002);
    ASSERT_TRUE(w->updateEdges(f.vis->center, 100));
    EXPECT_FALSE(w->e1->onCircle);
    EXPECT_FALSE(w->e2->onCircle);
}

TEST(light_Visibility, AShadowBorderGrazingACornerStopsAtTheWallBehindIt) {
    // Two solid blocks of a tile level whose corners line up with the light on one diagonal:
    // the border cast past the near block's corner grazes the far block's corner. The region
    // before that border (on the far block's side) ends at the far block's wall, which stands
    // in the way of the region's far side.
    VisibilityFixture f;
    auto box = [&f](double x0, double y0, double x1, double y1) {
        f.vis->addStaticWall(x0, y0, x1, y0);
        f.vis->addStaticWall(x1, y0, x1, y1);
        f.vis->addStaticWall(x1, y1, x0, y1);
        f.vis->addStaticWall(x0, y1, x0, y0);
    };
    box(72, 144, 96, 168);
    box(24, 144, 48, 168);
    V2 light{82, 178};
    Mesh m = f.build(light.x, light.y, 102);
    EXPECT_EQ(m.covering({42.57, 152.96}), 0);  // inside the far block
    EXPECT_EQ(m.covering({44, 160}), 0);
    EXPECT_EQ(m.covering({60, 160}), 1);        // between the blocks, in front of the far one
    Lcg rnd(5);
    int lit = 0;
    checkRegion(f, light, 102, -1, rnd, 4000, lit);
    EXPECT_GT(lit, 0);
}

TEST(light_Visibility, AProjectionAtTheRangeLandsOnTheCircle) {
    // From (81, 124) with range 85 the border past the corner (96, 144) meets the wall y = 192
    // exactly where that wall leaves the circle, at (132, 192). The region before the border
    // then ends at the circle, not at a wall, and gets its arc.
    VisibilityFixture f;
    auto box = [&f](double x0, double y0, double x1, double y1) {
        f.vis->addStaticWall(x0, y0, x1, y0);
        f.vis->addStaticWall(x1, y0, x1, y1);
        f.vis->addStaticWall(x1, y1, x0, y1);
        f.vis->addStaticWall(x0, y1, x0, y0);
    };
    box(72, 48, 96, 72);
    box(72, 144, 96, 168);
    f.vis->addStaticWall(120, 192, 168, 192);
    V2 light{81, 124};
    Mesh m = f.build(light.x, light.y, 85);
    EXPECT_EQ(m.covering({107.39, 53.32}), 1);
    EXPECT_EQ(m.covering({150, 100}), 1);
    Lcg rnd(6);
    int lit = 0;
    checkRegion(f, light, 85, -1, rnd, 4000, lit);
    EXPECT_GT(lit, 0);
}

TEST(light_Visibility, EdgesComeOutByAngleFartherFirstWithDuplicatesMerged) {
    VisibilityFixture f;
    Lcg rnd(11);
    for (int scene = 0; scene < 20; scene++) {
        f.vis->clear();
        for (int i = 0; i < 12; i++) {
            // Some walls share ends, as level geometry does.
            double x1 = std::round(rnd.in(-4, 4)) * 24, y1 = std::round(rnd.in(-4, 4)) * 24;
            bool horizontal = rnd.next() < 0.5;
            double len = std::round(rnd.in(1, 3)) * 24;
            f.vis->addStaticWall(x1, y1, horizontal ? x1 + len : x1, horizontal ? y1 : y1 + len);
        }
        Edge* list = nullptr;
        rt::Int count = 0;
        f.vis->center->x = 5;
        f.vis->center->y = 7;
        for (Wall* w : *f.vis->walls) {
            if (!w->updateEdges(f.vis->center, 80)) continue;
            w->e1->next = list;
            list = w->e1;
            w->e2->next = list;
            list = w->e2;
            count += 2;
        }
        Edge* sorted = f.vis->sortAndRemoveDuplicateEdges(list);
        rt::Int kept = 0;
        for (Edge* e = sorted; e; e = e->next) {
            kept++;
            if (!e->next) break;
            EXPECT_LE(e->angle, e->next->angle);
            if (e->angle == e->next->angle) {
                EXPECT_GE(e->distSq, e->next->distSq);
            }
            EXPECT_FALSE(e->x == e->next->x && e->y == e->next->y) << "a duplicate survived";
        }
        EXPECT_LE(kept, count);
    }
}

TEST(light_Visibility, GeneratedScenesLightExactlyWhatTheLightSees) {
    Lcg rnd(2024);
    int lit = 0;
    for (int scene = 0; scene < 40; scene++) {
        VisibilityFixture f;
        int n = 1 + static_cast<int>(rnd.in(0, 10));
        for (int i = 0; i < n; i++) {
            double x = rnd.in(-150, 150), y = rnd.in(-150, 150), a = rnd.in(-PI, PI), len = rnd.in(5, 120);
            V2 from{x, y}, to{x + len * std::cos(a), y + len * std::sin(a)};
            // Level walls never cross one another; a build only turns at wall ends.
            bool crosses = false;
            for (Wall* w : *f.vis->walls)
                if (properCross(from, to, {w->x, w->y}, {w->x + w->dx, w->y + w->dy}, 0)) crosses = true;
            if (!crosses) f.vis->addStaticWall(from.x, from.y, to.x, to.y, rnd.next() < 0.8 ? 1 : 2);
        }
        V2 c{rnd.in(-60, 60), rnd.in(-60, 60)};
        double range = rnd.in(40, 160);
        SCOPED_TRACE(scene);
        checkRegion(f, c, range, 1, rnd, 600, lit);
    }
    EXPECT_GT(lit, 1000);
}

TEST(light_Visibility, TileLevelsLightExactlyWhatTheLightSees) {
    // Solid cells of a grid give one wall per cell side facing an empty cell: chains of short
    // walls meeting end to end, as level geometry gives.
    Lcg rnd(77);
    int lit = 0;
    for (int scene = 0; scene < 60; scene++) {
        VisibilityFixture f;
        const int N = 12;
        bool solid[N][N];
        for (int i = 0; i < N; i++)
            for (int j = 0; j < N; j++)
                solid[i][j] = i == 0 || j == 0 || i == N - 1 || j == N - 1 || rnd.next() < 0.2;
        const double G = 24;
        for (int i = 0; i < N; i++)
            for (int j = 0; j < N; j++) {
                if (!solid[i][j]) continue;
                double x = i * G, y = j * G;
                if (i > 0 && !solid[i - 1][j]) f.vis->addStaticWall(x, y, x, y + G);
                if (i < N - 1 && !solid[i + 1][j]) f.vis->addStaticWall(x + G, y + G, x + G, y);
                if (j > 0 && !solid[i][j - 1]) f.vis->addStaticWall(x + G, y, x, y);
                if (j < N - 1 && !solid[i][j + 1]) f.vis->addStaticWall(x, y + G, x + G, y + G);
            }
        // The light in an empty cell, off the grid lines; every other scene on whole pixels with
        // a whole range, where sight lines run exactly through grid corners.
        int ci, cj;
        do {
            ci = 1 + static_cast<int>(rnd.in(0, N - 2));
            cj = 1 + static_cast<int>(rnd.in(0, N - 2));
        } while (solid[ci][cj]);
        V2 c{ci * G + rnd.in(2, 22), cj * G + rnd.in(2, 22)};
        double range = rnd.in(60, 200);
        if (scene % 2) {
            c = {std::round(c.x), std::round(c.y)};
            range = std::round(range);
        }
        SCOPED_TRACE(scene);
        checkRegion(f, c, range, -1, rnd, 600, lit);
    }
    EXPECT_GT(lit, 1000);
}

TEST(light_Wall, GeometryHelpers) {
    // Direction codes of axis-aligned walls, whichever way they were drawn.
    struct DirCase {
        double x1, y1, x2, y2, px, py;
        rt::Int dir;
    };
    for (DirCase c : {DirCase{0, 0, 10, 0, 0, 0, 1}, DirCase{0, 0, 10, 0, 10, 0, 2}, DirCase{10, 0, 0, 0, 0, 0, 1},
                      DirCase{10, 0, 0, 0, 10, 0, 2}, DirCase{0, 0, 10, 0, 5, 0, 0}, DirCase{0, 5, 0, -5, 0, -5, 1},
                      DirCase{0, 5, 0, -5, 0, 5, 2}, DirCase{0, 0, 10, 10, 0, 0, 0}}) {
        Wall w(c.x1, c.y1, c.x2, c.y2);
        g2d::col::Point p(c.px, c.py);
        EXPECT_EQ(Wall::getDir(&p, &w), c.dir) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " @" << c.px;
    }
    EXPECT_TRUE(Wall::isSameDir(0x0201, 2));
    EXPECT_TRUE(Wall::isSameDir(0x0201, 1));
    EXPECT_FALSE(Wall::isSameDir(0x0101, 2));
    EXPECT_FALSE(Wall::isSameDir(0, 0));

    EXPECT_NEAR(Wall::getAngleBetween(1, 0, 0, 1), PI / 2, 1e-12);
    EXPECT_NEAR(Wall::getAngleBetween(1, 0, 0, -1), 3 * PI / 2, 1e-12);
    EXPECT_EQ(Wall::getAngleBetween(1, 0, 2, 0), 0);

    Wall w(0, 0, 10, 0);
    Edge a(&w), b(&w);
    a.angle = 1;
    b.angle = 2;
    EXPECT_EQ(Wall::compareEdge(&a, &b), -1);
    EXPECT_EQ(Wall::compareEdge(&b, &a), 1);
    b.angle = 1;
    a.distSq = 4;
    b.distSq = 9;
    EXPECT_EQ(Wall::compareEdge(&a, &b), 1);  // the farther one first
    b.distSq = 4;
    EXPECT_EQ(Wall::compareEdge(&a, &b), 0);

    // Ends outside the circle move onto it; those inside stay.
    struct ClampCase {
        double ax, ay, bx, by;
        bool aOn, bOn;
    };
    for (ClampCase c : {ClampCase{-20, 0, 20, 0, true, true}, ClampCase{0, 0, 20, 0, false, true},
                        ClampCase{-20, 0, 5, 0, true, false}, ClampCase{-5, 3, 5, 3, false, false}}) {
        Wall seg(c.ax, c.ay, c.bx, c.by);
        g2d::col::Point center(0, 0);
        seg.e1->x = c.ax;
        seg.e1->y = c.ay;
        seg.e2->x = c.bx;
        seg.e2->y = c.by;
        Wall::clampInCircle(&center, seg.e1, seg.e2, 10);
        EXPECT_EQ(seg.e1->onCircle, c.aOn);
        EXPECT_EQ(seg.e2->onCircle, c.bOn);
        for (Edge* e : {seg.e1, seg.e2})
            if (e->onCircle) {
                EXPECT_NEAR(std::hypot(e->x, e->y), 10, 1e-9);
            }
    }
    rt::Int first = (new Wall(0, 0, 1, 1))->id;
    EXPECT_EQ((new Wall(0, 0, 1, 1))->id, first + 1);
    EXPECT_EQ(Wall::ID, first + 2);
}
