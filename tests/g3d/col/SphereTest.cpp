#include "g3d/col/Sphere.h"

#include <gtest/gtest.h>

#include <cmath>

#include "g3d/col/Ray.h"

namespace {

g3d::col::Ray* ray(double px, double py, double pz, double lx, double ly, double lz) {
    auto* r = new g3d::col::Ray();
    r->px = px;
    r->py = py;
    r->pz = pz;
    r->lx = lx;
    r->ly = ly;
    r->lz = lz;
    return r;
}

}  // namespace

TEST(g3d_col_Sphere, RayIntersectionGivesTheFirstCrossingOrMinusOne) {
    struct Case {
        const char* name;
        double x, y, z, r, px, py, pz, lx, ly, lz, t;
    };
    for (Case c : {
             Case{"head on", 0, 0, 0, 1, -5, 0, 0, 1, 0, 0, 4},
             Case{"a longer direction counts in its own steps", 0, 0, 0, 1, -5, 0, 0, 2, 0, 0, 2},
             Case{"off the origin, slanted", 3, 4, 0, 1, 0, 0, 0, 0.6, 0.8, 0, 4},
             Case{"off centre", 0, 0, 0, 1, -5, 0.6, 0, 1, 0, 0, 5 - 0.8},
             Case{"grazing the surface", 0, 0, 0, 1, -5, 1, 0, 1, 0, 0, 5},
             Case{"just past the surface", 0, 0, 0, 1, -5, 1.001, 0, 1, 0, 0, -1},
             Case{"pointing away beside it", 0, 0, 0, 1, -5, 2, 0, 0, 1, 0, -1},
             Case{"origin inside: negative", 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, -2},
             Case{"sphere behind: negative", 0, 0, 0, 1, 5, 0, 0, 1, 0, 0, -6},
             Case{"a point sphere on the ray", 2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2},
             Case{"no direction", 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, -1},
         }) {
        g3d::col::Sphere s(c.x, c.y, c.z, c.r);
        double t = s.rayIntersection(ray(c.px, c.py, c.pz, c.lx, c.ly, c.lz));
        EXPECT_NEAR(t, c.t, 1e-9) << c.name;
        EXPECT_FALSE(std::isnan(t)) << c.name;
    }
}
