#include "g3d/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/col/Bounds.h"
#include "g3d/col/Frustum.h"
#include "g3d/col/Plane.h"
#include "g3d/scene/Object.h"

namespace {

using g3d::Camera;
using g3d::Matrix;
using g3d::Vector;

void expectMatrix(const Matrix* m, std::initializer_list<rt::Float> expected, double eps = 1e-12) {
    const rt::Float* e[16] = {&m->_11, &m->_12, &m->_13, &m->_14, &m->_21, &m->_22, &m->_23, &m->_24,
                              &m->_31, &m->_32, &m->_33, &m->_34, &m->_41, &m->_42, &m->_43, &m->_44};
    int i = 0;
    for (rt::Float v : expected) {
        EXPECT_NEAR(*e[i], v, eps) << "entry " << i / 4 + 1 << (i % 4 + 1);
        i++;
    }
}

struct Ndc {
    double x, y, z;
};

// The point through the camera's view x projection, divided by w.
Ndc project(const Camera* c, double x, double y, double z) {
    const Matrix* m = c->m;
    double px = x * m->_11 + y * m->_21 + z * m->_31 + m->_41;
    double py = x * m->_12 + y * m->_22 + z * m->_32 + m->_42;
    double pz = x * m->_13 + y * m->_23 + z * m->_33 + m->_43;
    double pw = x * m->_14 + y * m->_24 + z * m->_34 + m->_44;
    return {px / pw, py / pw, pz / pw};
}

g3d::col::Bounds* box(double x0, double x1, double y0, double y1, double z0, double z1) {
    auto* b = new g3d::col::Bounds();
    b->xMin = x0;
    b->xMax = x1;
    b->yMin = y0;
    b->yMax = y1;
    b->zMin = z0;
    b->zMax = z1;
    return b;
}

// The rows of the 3 x 3 part are orthonormal and form a rotation (determinant 1).
void expectRotation(const Matrix* m) {
    double r[3][3] = {{m->_11, m->_12, m->_13}, {m->_21, m->_22, m->_23}, {m->_31, m->_32, m->_33}};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            EXPECT_NEAR(r[i][0] * r[j][0] + r[i][1] * r[j][1] + r[i][2] * r[j][2], i == j ? 1 : 0, 1e-12) << i << j;
    double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) - r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                 r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
    EXPECT_NEAR(det, 1, 1e-12);
}

}  // namespace

TEST(g3d_Camera, DefaultLooksFromTwoThreeFourAtTheOriginWithZUp) {
    auto* c = new Camera();
    EXPECT_EQ(c->pos->x, 2);
    EXPECT_EQ(c->pos->y, 3);
    EXPECT_EQ(c->pos->z, 4);
    // Forward az = -(2, 3, 4) / sqrt 29; across ax = up x az = (3, -2, 0) / sqrt 13;
    // up ay = az x ax = (-8, -12, 13) / sqrt 377; the origin is sqrt 29 ahead.
    double s29 = std::sqrt(29.0), s13 = std::sqrt(13.0), s377 = std::sqrt(377.0);
    expectMatrix(c->mcam, {3 / s13, -8 / s377, -2 / s29, 0,  //
                           -2 / s13, -12 / s377, -3 / s29, 0,  //
                           0, 13 / s377, -4 / s29, 0,  //
                           0, 0, s29, 1});
    expectRotation(c->mcam);

    double h = std::tan(M_PI / 180 * 25 / 2);
    double q = 4000 / (4000 - 0.02);
    expectMatrix(c->mproj, {1 / (h * 1.333333), 0, 0, 0,  //
                            0, 1 / h, 0, 0,  //
                            0, 0, q, 1,  //
                            0, 0, -0.02 * q, 0},
                 1e-9);

    // The target is at the centre of the picture; a point above it shows above the centre, one
    // along +x (right of the view from (2, 3, 4)) shows right of it.
    Ndc o = project(c, 0, 0, 0);
    EXPECT_NEAR(o.x, 0, 1e-12);
    EXPECT_NEAR(o.y, 0, 1e-12);
    EXPECT_GT(project(c, 0, 0, 0.1).y, 0);
    EXPECT_GT(project(c, 0.1, -0.1, 0).x, 0);
}

TEST(g3d_Camera, DepthIsZeroAtTheNearPlaneAndOneAtTheFarPlaneForBothHands) {
    for (bool rightHanded : {false, true}) {
        auto* c = new Camera(40, 1, 1.5, 0.5, 200, rightHanded);
        c->pos->set(1, -2, 3);
        c->target->set(4, 2, 3);  // a distance of 5 along (0.6, 0.8, 0)
        c->update();
        struct Case {
            double dist, depth;
        };
        for (Case k : {Case{0.5, 0}, Case{200, 1}, Case{5, 200 * (5 - 0.5) / (199.5 * 5)}}) {
            Ndc p = project(c, 1 + 0.6 * k.dist, -2 + 0.8 * k.dist, 3);
            EXPECT_NEAR(p.x, 0, 1e-9) << rightHanded << " " << k.dist;
            EXPECT_NEAR(p.y, 0, 1e-9);
            EXPECT_NEAR(p.z, k.depth, 1e-9) << rightHanded << " " << k.dist;
        }
        // Behind the camera the projected w is negative.
        const Matrix* m = c->m;
        double bx = 1 - 0.6 * 2, by = -2 - 0.8 * 2, bz = 3;
        EXPECT_LT(bx * m->_14 + by * m->_24 + bz * m->_34 + m->_44, 0) << rightHanded;
    }
    // A right-handed camera differs only in the signs of _33 and _34.
    auto* l = new Camera();
    auto* r = new Camera(25, 1, 1.333333, 0.02, 4000, true);
    EXPECT_EQ(r->mproj->_33, -l->mproj->_33);
    EXPECT_EQ(r->mproj->_34, -l->mproj->_34);
    EXPECT_EQ(r->mproj->_11, l->mproj->_11);
    EXPECT_EQ(r->mproj->_43, l->mproj->_43);
}

TEST(g3d_Camera, OrthographicBoundsAndTheCentreShift) {
    auto* c = new Camera();
    c->orthoBounds = box(-2, 6, -1, 3, 1, 11);
    auto* m = new Matrix();
    c->makeFrustumMatrix(m);
    expectMatrix(m, {0.25, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 0.1, 0, -0.5, -0.5, -0.1, 1});

    // The shift adds viewX, viewY to x and y after the division by w: in the translation row for
    // an orthographic projection, in the depth row for a perspective one.
    c->viewX = 0.2;
    c->viewY = -0.1;
    c->makeFrustumMatrix(m);
    expectMatrix(m, {0.25, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 0.1, 0, -0.3, -0.6, -0.1, 1});
    c->orthoBounds = nullptr;
    c->update();
    EXPECT_NEAR(c->mproj->_31, 0.2, 1e-15);
    EXPECT_NEAR(c->mproj->_32, -0.1, 1e-15);
    Ndc o = project(c, 0, 0, 0);
    EXPECT_NEAR(o.x, 0.2, 1e-12);
    EXPECT_NEAR(o.y, -0.1, 1e-12);

    // The shift moves the picture the same way whatever the hand and the projection.
    for (bool rightHanded : {false, true}) {
        for (bool ortho : {false, true}) {
            auto* k = new Camera(25, 1, 1.333333, 0.02, 4000, rightHanded);
            if (ortho) k->orthoBounds = box(-3, 3, -2, 2, 0.5, 30);
            k->viewX = 0.2;
            k->viewY = -0.1;
            k->update();
            Ndc t = project(k, 0, 0, 0);
            EXPECT_NEAR(t.x, 0.2, 1e-12) << rightHanded << ortho;
            EXPECT_NEAR(t.y, -0.1, 1e-12) << rightHanded << ortho;
        }
    }

    // Zoom scales the picture about its centre.
    auto* z = new Camera(25, 2);
    EXPECT_NEAR(z->mproj->_11, 2 * (new Camera())->mproj->_11, 1e-12);
    EXPECT_NEAR(z->mproj->_22, 2 * (new Camera())->mproj->_22, 1e-12);
}

TEST(g3d_Camera, UnprojectUndoesTheProjection) {
    struct Setup {
        const char* name;
        Camera* camera;
    };
    auto* ortho = new Camera();
    ortho->orthoBounds = box(-3, 5, -2, 2, 0.5, 30);
    ortho->update();
    auto* shifted = new Camera(60, 1.5, 0.75, 0.1, 100);
    shifted->viewX = 0.3;
    shifted->viewY = -0.2;
    shifted->pos->set(-4, 1, 2);
    shifted->target->set(1, 1, 0);
    shifted->update();
    for (Setup s : {Setup{"default", new Camera()},
                    Setup{"right-handed", new Camera(25, 1, 1.333333, 0.02, 4000, true)},
                    Setup{"orthographic", ortho}, Setup{"shifted", shifted}}) {
        struct P {
            double x, y, z;
        };
        for (P p : {P{0, 0, 0}, P{0.5, -0.25, 1}, P{-1, 0.3, -0.2}}) {
            Ndc n = project(s.camera, p.x, p.y, p.z);
            Vector* back = s.camera->unproject(n.x, n.y, n.z);
            EXPECT_NEAR(back->x, p.x, 1e-6) << s.name;
            EXPECT_NEAR(back->y, p.y, 1e-6) << s.name;
            EXPECT_NEAR(back->z, p.z, 1e-6) << s.name;
            EXPECT_EQ(back->w, 1);
        }
    }

    // The cached inverse follows the camera at its next update, and only then.
    auto* c = new Camera();
    Matrix* before = c->getInverseViewProj();
    double x41 = before->_41;
    c->pos->set(10, 0, 1);
    EXPECT_EQ(c->getInverseViewProj()->_41, x41);
    c->update();
    Vector* eye = c->unproject(0, 0, 0);  // the centre of the near plane: zNear ahead of pos
    EXPECT_NEAR(eye->x, 10 - 0.02 * 10 / std::sqrt(101.0), 1e-6);
    EXPECT_NEAR(eye->z, 1 - 0.02 / std::sqrt(101.0), 1e-6);
}

TEST(g3d_Camera, FrustumCornersLieOnTheVolumesPlanesInOrder) {
    auto* c = new Camera(50, 1, 2, 1, 10);
    c->pos->set(0, 0, 0);
    c->target->set(0, 1, 0);
    c->update();
    rt::Array<Vector*>* corners = c->getFrustumCorners();
    ASSERT_EQ(corners->length(), 8);
    struct Corner {
        double sx, sy, sz;
    };
    Corner order[8] = {{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}};
    double h = std::tan(M_PI / 180 * 25);
    for (int i = 0; i < 8; i++) {
        Vector* v = (*corners)[i];
        // Looking along +y with z up, the right of the picture is -x.
        double dist = order[i].sz == 0 ? 1 : 10;
        EXPECT_NEAR(v->y, dist, 1e-9) << i;
        EXPECT_NEAR(v->z, order[i].sy * h * dist, 1e-9) << i;
        EXPECT_NEAR(v->x, -order[i].sx * h * 2 * dist, 1e-9) << i;
        Ndc n = project(c, v->x, v->y, v->z);
        EXPECT_NEAR(n.x, order[i].sx, 1e-9);
        EXPECT_NEAR(n.y, order[i].sy, 1e-9);
        EXPECT_NEAR(n.z, order[i].sz, 1e-9);
        // Each corner is on three of the frustum's planes and inside the others.
        const g3d::col::Frustum* f = c->frustum;
        g3d::col::Plane* planes[6] = {f->pleft, f->pright, f->ptop, f->pbottom, f->pnear, f->pfar};
        int on = 0;
        for (auto* p : planes) {
            double d = p->distance(v->x, v->y, v->z);
            EXPECT_GT(d, -1e-9) << i;
            if (std::abs(d) < 1e-9) on++;
        }
        EXPECT_EQ(on, 3) << i;
    }
}

TEST(g3d_Camera, LookingAlongTheUpDirectionStillGivesARotation) {
    // Straight down with z up: the across axis comes from the forward axis' components.
    auto* c = new Camera();
    c->pos->set(0, 0, 5);
    c->update();
    expectMatrix(c->mcam, {0, -1, 0, 0, -1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 5, 1});
    expectRotation(c->mcam);

    // An up direction off the axes, parallel to the view: the axes stay square to each other
    // (taken as they are, the components of the forward axis would not be across it).
    struct Case {
        double ux, uy, uz, px, py, pz;
    };
    for (Case k :
         {Case{1, 1, 0, 3, 3, 0}, Case{0, 1, 2, 0, -1, -2}, Case{1, 1, 1, 2, 2, 2}, Case{1, 1, 1, -2, -2, -2}}) {
        auto* cam = new Camera();
        cam->up->set(k.ux, k.uy, k.uz);
        cam->pos->set(k.px, k.py, k.pz);
        cam->update();
        expectRotation(cam->mcam);
        Ndc o = project(cam, 0, 0, 0);
        EXPECT_NEAR(o.x, 0, 1e-9);
        EXPECT_NEAR(o.y, 0, 1e-9);
    }
}

TEST(g3d_Camera, FollowTakesTheAbsolutePositionsOfTwoObjects) {
    auto* eye = new g3d::scene::Object();
    auto* look = new g3d::scene::Object();
    eye->absPos->_41 = 5;
    eye->absPos->_42 = -1;
    eye->absPos->_43 = 2;
    look->absPos->_11 = 2;  // a scale does not move the object's own origin
    look->absPos->_41 = 1;
    look->absPos->_42 = 1;
    auto* c = new Camera();
    c->target->set(7, 7, 7, 3);  // reset before the objects are read
    c->follow = new Camera::Follow(eye, look);
    c->update();
    EXPECT_EQ(c->pos->x, 5);
    EXPECT_EQ(c->pos->y, -1);
    EXPECT_EQ(c->pos->z, 2);
    EXPECT_EQ(c->target->x, 1);
    EXPECT_EQ(c->target->y, 1);
    EXPECT_EQ(c->target->z, 0);
    EXPECT_EQ(c->target->w, 1);
    Ndc o = project(c, 1, 1, 0);
    EXPECT_NEAR(o.x, 0, 1e-12);
    EXPECT_NEAR(o.y, 0, 1e-12);
}
