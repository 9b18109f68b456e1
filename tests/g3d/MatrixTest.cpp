#include "g3d/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using g3d::Matrix;

rt::Array<rt::Float>* values(std::initializer_list<rt::Float> v) { return rt::Array<rt::Float>::of(v); }

void expectMatrix(const Matrix* m, std::initializer_list<rt::Float> expected, double eps = 1e-12) {
    const rt::Float* e[16] = {&m->_11, &m->_12, &m->_13, &m->_14, &m->_21, &m->_22, &m->_23, &m->_24,
                              &m->_31, &m->_32, &m->_33, &m->_34, &m->_41, &m->_42, &m->_43, &m->_44};
    int i = 0;
    for (rt::Float v : expected) {
        EXPECT_NEAR(*e[i], v, eps) << "entry " << i / 4 + 1 << (i % 4 + 1);
        i++;
    }
}

// A colour as a row vector (r, g, b, 1) through the matrix.
void apply(const Matrix* m, double r, double g, double b, double out[3]) {
    out[0] = r * m->_11 + g * m->_21 + b * m->_31 + m->_41;
    out[1] = r * m->_12 + g * m->_22 + b * m->_32 + m->_42;
    out[2] = r * m->_13 + g * m->_23 + b * m->_33 + m->_43;
}

Matrix* affine() {
    return Matrix::L(values({2, 0.5, 0, 0, -1, 3, 0.25, 0, 0.5, 0, 1.5, 0, 10, -4, 7, 1}));
}

}  // namespace

TEST(g3d_Matrix, LoadFillsRowsAndZeroesTheRest) {
    Matrix* m = Matrix::L(values({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    expectMatrix(m, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0, 0});
    expectMatrix(Matrix::I(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    expectMatrix(new Matrix(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

TEST(g3d_Matrix, ProductsApplyTheLeftOperandFirst) {
    // Scale by 2 then move by (1, 0, 0): a point at x = 1 ends at 3.
    Matrix* scale = Matrix::L(values({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}));
    Matrix* move = Matrix::L(values({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1}));
    auto* m = new Matrix();
    m->multiply(scale, move);
    EXPECT_EQ(1 * m->_11 + m->_41, 3);
    m->multiply3x4(scale, move);
    EXPECT_EQ(1 * m->_11 + m->_41, 3);
    m->multiply(move, scale);
    EXPECT_EQ(1 * m->_11 + m->_41, 4);

    // The affine product ignores the fourth columns and agrees with the full one on affine input.
    Matrix* a = affine();
    Matrix* b = Matrix::L(values({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 3, 3, 3, 1}));
    auto* full = new Matrix();
    full->multiply(a, b);
    b->_14 = 9;  // noise in a fourth column
    a->multiply3x4(a, b);  // the result may be an operand
    expectMatrix(a, {full->_11, full->_12, full->_13, 0, full->_21, full->_22, full->_23, 0, full->_31, full->_32,
                     full->_33, 0, full->_41, full->_42, full->_43, 1});
}

TEST(g3d_Matrix, InversesUndoTheMatrix) {
    Matrix* m = affine();
    auto* inv = new Matrix();
    auto* product = new Matrix();
    inv->inverse3x4(m);
    product->multiply(m, inv);
    expectMatrix(product, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1e-12);

    Matrix* general = Matrix::L(values({2, 1, 0, 0.5, 1, 3, 1, 0, 0, 1, 4, 1, 1, 0, 2, 5}));
    inv->initInverse(general);
    product->multiply(inv, general);
    expectMatrix(product, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1e-12);
}

TEST(g3d_Matrix, SingularMatricesInvertToZero) {
    auto* inv = Matrix::I();
    // Third row twice the first: the 3 x 3 part is singular, whatever the translation.
    inv->inverse3x4(Matrix::L(values({1, 2, 3, 0, 0, 1, 0, 0, 2, 4, 6, 0, 5, 5, 5, 1})));
    expectMatrix(inv, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    inv->identity();
    inv->initInverse(Matrix::L(values({1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 0, 1})));
    expectMatrix(inv, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
}

TEST(g3d_Matrix, SaturationMinusOneGivesLuminance) {
    Matrix* m = Matrix::I();
    m->colorSaturate(-1);
    expectMatrix(m, {0.212671, 0.212671, 0.212671, 0, 0.71516, 0.71516, 0.71516, 0, 0.072169, 0.072169, 0.072169, 0,
                     0, 0, 0, 1});
    Matrix* same = Matrix::I();
    same->colorSaturate(0);
    expectMatrix(same, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

TEST(g3d_Matrix, HueRotatesAroundTheGreyAxis) {
    Matrix* m = Matrix::I();
    m->colorHue(0);
    expectMatrix(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 0);
    m->colorHue(2 * M_PI);
    expectMatrix(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1e-12);
    // A third of a turn sends red to where blue was, or the reverse, and keeps greys.
    m->colorHue(2 * M_PI / 3);
    double out[3];
    apply(m, 1, 0, 0, out);
    EXPECT_NEAR(out[0], 0, 1e-12);
    EXPECT_NEAR(out[1] + out[2], 1, 1e-12);
    EXPECT_NEAR(std::fabs(out[1] - out[2]), 1, 1e-12);
    apply(m, 0.3, 0.3, 0.3, out);
    for (double c : out) EXPECT_NEAR(c, 0.3, 1e-12);
}

TEST(g3d_Matrix, ContrastLightnessAndGainMoveColours) {
    Matrix* m = Matrix::I();
    m->colorContrast(1);
    expectMatrix(m, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, -0.5, -0.5, -0.5, 1});
    m->colorLightness(0.25);  // added after the contrast
    double out[3];
    apply(m, 0.5, 0.75, 0, out);
    EXPECT_NEAR(out[0], 0.75, 1e-12);
    EXPECT_NEAR(out[1], 1.25, 1e-12);
    EXPECT_NEAR(out[2], -0.25, 1e-12);

    Matrix* g = Matrix::I();
    g->colorGain(0xFF8000, 0.5);
    apply(g, 0, 0, 1, out);
    EXPECT_NEAR(out[0], 0.5, 1e-12);
    EXPECT_NEAR(out[1], 128 / 255.0 * 0.5, 1e-12);
    EXPECT_NEAR(out[2], 0.5, 1e-12);
}

TEST(g3d_Matrix, AdjustColorAppliesPartsInOrder) {
    g3d::ColorAdjust adj;
    adj.saturation = -1;
    adj.lightness = 0.1;
    adj.contrast = 1;
    Matrix* m = Matrix::I();
    EXPECT_EQ(m->adjustColor(adj), nullptr);  // no gain given
    Matrix* byHand = Matrix::I();
    byHand->colorSaturate(-1);
    byHand->colorContrast(1);
    byHand->colorLightness(0.1);
    expectMatrix(m, {byHand->_11, byHand->_12, byHand->_13, 0, byHand->_21, byHand->_22, byHand->_23, 0, byHand->_31,
                     byHand->_32, byHand->_33, 0, byHand->_41, byHand->_42, byHand->_43, 1});

    adj.gain = g3d::ColorAdjust::Gain{0xFFFFFF, 1};
    Matrix* white = Matrix::I();
    EXPECT_EQ(white->adjustColor(adj), white);
    double out[3];
    apply(white, 0.2, 0.4, 0.9, out);  // a full gain gives the gain colour
    for (double c : out) EXPECT_NEAR(c, 1, 1e-12);
}
