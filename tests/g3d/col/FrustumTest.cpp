#include "g3d/col/Frustum.h"

#include <gtest/gtest.h>

#include "g3d/Matrix.h"
#include "g3d/col/Plane.h"
#include "g3d/col/Sphere.h"

namespace {

// An orthographic projection of x, y in -1 .. 1 and z in 0 .. 10, seen from the origin along +z:
// the frustum is that box, so each plane's distance is exact.
g3d::Matrix* boxProjection() {
    return g3d::Matrix::L(rt::Array<rt::Float>::of({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.1, 0, 0, 0, 0, 1}));
}

}  // namespace

TEST(g3d_col_Frustum, PlanesAreNormalisedAndFaceInwards) {
    g3d::col::Frustum f(boxProjection());
    struct Case {
        const g3d::col::Plane* p;
        double nx, ny, nz, d;
    };
    for (Case c : {Case{f.pleft, 1, 0, 0, -1}, Case{f.pright, -1, 0, 0, -1}, Case{f.ptop, 0, -1, 0, -1},
                   Case{f.pbottom, 0, 1, 0, -1}, Case{f.pnear, 0, 0, 1, 0}, Case{f.pfar, 0, 0, -1, -10}}) {
        EXPECT_NEAR(c.p->nx, c.nx, 1e-12);
        EXPECT_NEAR(c.p->ny, c.ny, 1e-12);
        EXPECT_NEAR(c.p->nz, c.nz, 1e-12);
        EXPECT_NEAR(c.p->d, c.d, 1e-12);
    }
    // A frustum made without a matrix has six planes x >= 0 until it loads one.
    g3d::col::Frustum blank;
    EXPECT_EQ(blank.pfar->nx, 1);
    EXPECT_TRUE(blank.checkNearFar);
}

TEST(g3d_col_Frustum, HasSphereUnlessWhollyOutsideOnePlane) {
    g3d::col::Frustum f(boxProjection());
    struct Case {
        const char* name;
        double x, y, z, r;
        bool inside, insideIgnoringDepth;
    };
    for (Case c : {
             Case{"centre", 0, 0, 5, 0, true, true},
             Case{"touching the right plane", 1.5, 0, 5, 0.5, true, true},
             Case{"just off the right plane", 1.5, 0, 5, 0.49, false, false},
             Case{"off the left plane", -3, 0, 5, 1, false, false},
             Case{"off the top plane", 0, 2, 5, 0.5, false, false},
             Case{"straddling the bottom plane", 0, -1.2, 5, 0.5, true, true},
             Case{"touching the near plane", 0, 0, -0.3, 0.3, true, true},
             Case{"behind the near plane", 0, 0, -0.3, 0.29, false, true},
             Case{"beyond the far plane", 0, 0, 10.2, 0.1, false, true},
             Case{"outside a corner, within reach of both planes", 1.4, 1.4, 5, 0.5, true, true},
         }) {
        g3d::col::Sphere s(c.x, c.y, c.z, c.r);
        f.checkNearFar = true;
        EXPECT_EQ(f.hasSphere(&s), c.inside) << c.name;
        f.checkNearFar = false;
        EXPECT_EQ(f.hasSphere(&s), c.insideIgnoringDepth) << c.name;
    }
}
