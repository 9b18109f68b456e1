#include "g3d/Quat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "g3d/Matrix.h"

namespace {

using g3d::Matrix;
using g3d::Quat;

struct V {
    double x, y, z;
};

V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

V times(V p, const Matrix* m) {
    return {p.x * m->_11 + p.y * m->_21 + p.z * m->_31 + m->_41, p.x * m->_12 + p.y * m->_22 + p.z * m->_32 + m->_42,
            p.x * m->_13 + p.y * m->_23 + p.z * m->_33 + m->_43};
}

// The unit quaternion of a turn by angle (radians) about an axis.
Quat* axisAngle(V axis, double angle) {
    double len = std::sqrt(dot(axis, axis));
    double s = std::sin(angle / 2) / len;
    return new Quat(axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2));
}

// The same turn applied to p by the axis-angle formula.
V rotate(V p, V axis, double angle) {
    double len = std::sqrt(dot(axis, axis));
    V k = {axis.x / len, axis.y / len, axis.z / len};
    double c = std::cos(angle), s = std::sin(angle), d = dot(k, p) * (1 - c);
    V kp = cross(k, p);
    return {p.x * c + kp.x * s + k.x * d, p.y * c + kp.y * s + k.y * d, p.z * c + kp.z * s + k.z * d};
}

// a then b: the Hamilton product b * a.
Quat* then(const Quat* a, const Quat* b) {
    return new Quat(b->w * a->x + b->x * a->w + b->y * a->z - b->z * a->y,
                    b->w * a->y - b->x * a->z + b->y * a->w + b->z * a->x,
                    b->w * a->z + b->x * a->y - b->y * a->x + b->z * a->w,
                    b->w * a->w - b->x * a->x - b->y * a->y - b->z * a->z);
}

void expectSame(const Matrix* a, const Matrix* b, double eps = 1e-12) {
    const rt::Float* e[16] = {&a->_11, &a->_12, &a->_13, &a->_14, &a->_21, &a->_22, &a->_23, &a->_24,
                              &a->_31, &a->_32, &a->_33, &a->_34, &a->_41, &a->_42, &a->_43, &a->_44};
    const rt::Float* f[16] = {&b->_11, &b->_12, &b->_13, &b->_14, &b->_21, &b->_22, &b->_23, &b->_24,
                              &b->_31, &b->_32, &b->_33, &b->_34, &b->_41, &b->_42, &b->_43, &b->_44};
    for (int i = 0; i < 16; i++) EXPECT_NEAR(*e[i], *f[i], eps) << "entry " << i / 4 + 1 << (i % 4 + 1);
}

struct Turn {
    V axis;
    double angle;
};
const Turn turns[] = {{{0, 0, 1}, M_PI / 2}, {{1, 0, 0}, M_PI / 3}, {{0, 1, 0}, -0.7},
                      {{1, 2, 3}, 2.1},      {{-1, 1, 0.5}, M_PI}, {{0.3, -0.2, 0.9}, 0}};

}  // namespace

TEST(g3d_Quat, ToMatrixTurnsRowVectorsAboutTheAxis) {
    Quat none;
    expectSame(none.toMatrix(), Matrix::I());

    // A quarter turn about z takes x to y.
    V x = times({1, 0, 0}, axisAngle({0, 0, 1}, M_PI / 2)->toMatrix());
    EXPECT_NEAR(x.x, 0, 1e-15);
    EXPECT_NEAR(x.y, 1, 1e-15);
    EXPECT_NEAR(x.z, 0, 1e-15);

    for (const Turn& t : turns) {
        Matrix* m = axisAngle(t.axis, t.angle)->toMatrix();
        for (V p : {V{1, 0, 0}, V{0, 1, 0}, V{0.5, -2, 3}}) {
            V got = times(p, m), want = rotate(p, t.axis, t.angle);
            EXPECT_NEAR(got.x, want.x, 1e-12) << t.angle;
            EXPECT_NEAR(got.y, want.y, 1e-12) << t.angle;
            EXPECT_NEAR(got.z, want.z, 1e-12) << t.angle;
        }
        // q and -q are the same turn.
        Quat* q = axisAngle(t.axis, t.angle);
        expectSame(Quat(-q->x, -q->y, -q->z, -q->w).toMatrix(), m);
    }
}

TEST(g3d_Quat, MatricesComposeAndInvertAsTheQuaternionsDo) {
    for (const Turn& a : turns) {
        Quat* qa = axisAngle(a.axis, a.angle);
        Matrix* ma = qa->toMatrix();
        // The inverse turn is the conjugate: its matrix is the affine inverse, and the product is
        // the identity.
        Matrix* inv = Quat(-qa->x, -qa->y, -qa->z, qa->w).toMatrix();
        auto* m = new Matrix();
        m->inverse3x4(ma);
        expectSame(m, inv);
        m->multiply(ma, inv);
        expectSame(m, Matrix::I());
        for (const Turn& b : turns) {
            Quat* qb = axisAngle(b.axis, b.angle);
            m->multiply(ma, qb->toMatrix());  // a first, then b
            expectSame(m, then(qa, qb)->toMatrix());
        }
    }
}

TEST(g3d_Quat, ToMatrixFillsTheGivenMatrixWhole) {
    Matrix* m = Matrix::L(rt::Array<rt::Float>::of({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
    Quat* q = axisAngle({1, 2, 3}, 1);
    EXPECT_EQ(q->toMatrix(m), m);
    EXPECT_EQ(m->_14, 0);
    EXPECT_EQ(m->_24, 0);
    EXPECT_EQ(m->_34, 0);
    EXPECT_EQ(m->_41, 0);
    EXPECT_EQ(m->_42, 0);
    EXPECT_EQ(m->_43, 0);
    EXPECT_EQ(m->_44, 1);
    expectSame(m, q->toMatrix());
}
