#include "g3d/col/Bounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "g3d/col/Ray.h"

namespace {

using g3d::col::Bounds;
using g3d::col::Ray;

Bounds* box(double x0, double x1, double y0, double y1, double z0, double z1) {
    auto* b = new Bounds();
    b->xMin = x0;
    b->xMax = x1;
    b->yMin = y0;
    b->yMax = y1;
    b->zMin = z0;
    b->zMax = z1;
    return b;
}

Ray* ray(double px, double py, double pz, double lx, double ly, double lz) {
    auto* r = new Ray();
    r->px = px;
    r->py = py;
    r->pz = pz;
    r->lx = lx;
    r->ly = ly;
    r->lz = lz;
    return r;
}

void expectBox(const Bounds* b, double x0, double x1, double y0, double y1, double z0, double z1) {
    EXPECT_DOUBLE_EQ(b->xMin, x0);
    EXPECT_DOUBLE_EQ(b->xMax, x1);
    EXPECT_DOUBLE_EQ(b->yMin, y0);
    EXPECT_DOUBLE_EQ(b->yMax, y1);
    EXPECT_DOUBLE_EQ(b->zMin, z0);
    EXPECT_DOUBLE_EQ(b->zMax, z1);
}

}  // namespace

TEST(g3d_col_Bounds, RayIntersectionGivesTheEntryParameterOrMinusOne) {
    struct Case {
        const char* name;
        double px, py, pz, lx, ly, lz, t;
    };
    const double s2 = std::sqrt(2.0);
    Bounds* b = box(-1, 1, -2, 2, -3, 3);
    for (Case c : {
             Case{"straight at a face", -5, 0, 0, 1, 0, 0, 4},
             Case{"a longer direction counts in its own steps", -5, 0, 0, 2, 0, 0, 2},
             Case{"from the far side", 0, 0, 10, 0, 0, -1, 7},
             Case{"slanted through two slabs", -5, -5.5, 0, 1, 1, 0, 4},
             Case{"through the corner edge", -5, -8, 0, 1 / s2, 1 / s2, 0, 6 * s2},
             Case{"along a face", -5, 2, 0, 1, 0, 0, 4},
             Case{"along an edge", -5, 2, 3, 1, 0, 0, 4},
             Case{"origin inside: negative", 0.5, 0, 0, 1, 0, 0, -1.5},
             Case{"box behind: negative", 5, 0, 0, 1, 0, 0, -6},
             Case{"parallel beside a face", -5, 2.001, 0, 1, 0, 0, -1},
             Case{"slanted past a corner", -5, -8.01, 0, 1, 1, 0, -1},
             Case{"pointing away along another axis", -5, 0, 0, 0, 1, 0, -1},
             Case{"no direction", 0, 0, 0, 0, 0, 0, -1},
         }) {
        double t = b->rayIntersection(ray(c.px, c.py, c.pz, c.lx, c.ly, c.lz));
        EXPECT_NEAR(t, c.t, 1e-12) << c.name;
    }
}

TEST(g3d_col_Bounds, AnEmptyBoxIsNeverHit) {
    auto* empty = new Bounds();
    EXPECT_TRUE(empty->isEmpty());
    // Taken slab by slab, the minima above the maxima would read as a huge box around the ray.
    EXPECT_EQ(empty->rayIntersection(ray(0, 0, 0, 1, 0, 0)), -1);
    EXPECT_EQ(empty->rayIntersection(ray(-5, 3, 2, 0.3, -0.2, 0.9)), -1);
    EXPECT_EQ(box(0, 1, 0, 1, 2, 1)->rayIntersection(ray(0.5, 0.5, -5, 0, 0, 1)), -1);
    // A flat box is not empty: it can be touched.
    EXPECT_EQ(box(0, 1, 0, 1, 1, 1)->rayIntersection(ray(0.5, 0.5, -5, 0, 0, 1)), 6);
}

TEST(g3d_col_Bounds, IntersectionAndScaleAboutTheCentre) {
    auto* b = new Bounds();
    b->intersection(box(0, 4, -1, 1, 2, 6), box(1, 5, -3, 0.5, 3, 4));
    expectBox(b, 1, 4, -1, 0.5, 3, 4);
    // Disjoint boxes overlap in an empty box.
    b->intersection(box(0, 1, 0, 1, 0, 1), box(2, 3, 0, 1, 0, 1));
    EXPECT_TRUE(b->isEmpty());
    // The result may be one of the operands.
    Bounds* a = box(0, 4, 0, 4, 0, 4);
    a->intersection(a, box(2, 8, -1, 3, 1, 2));
    expectBox(a, 2, 4, 0, 3, 1, 2);

    Bounds* s = box(0, 2, -1, 1, 1, 5);
    s->scaleCenter(2);
    expectBox(s, -1, 3, -2, 2, -1, 7);
    s->scaleCenter(0.5);
    expectBox(s, 0, 2, -1, 1, 1, 5);
}
