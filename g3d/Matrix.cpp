#include "g3d/Matrix.h"

#include <cmath>

namespace g3d {

Matrix* Matrix::tmp = nullptr;

Matrix* Matrix::I() {
    auto* m = new Matrix();
    m->identity();
    return m;
}

Matrix* Matrix::L(rt::Array<rt::Float>* values) {
    auto* m = new Matrix();
    m->loadValues(values);
    return m;
}

void Matrix::zero() {
    _11 = _12 = _13 = _14 = 0;
    _21 = _22 = _23 = _24 = 0;
    _31 = _32 = _33 = _34 = 0;
    _41 = _42 = _43 = _44 = 0;
}

void Matrix::identity() {
    zero();
    _11 = _22 = _33 = _44 = 1;
}

void Matrix::loadValues(rt::Array<rt::Float>* v) {
    rt::Float* e[16] = {&_11, &_12, &_13, &_14, &_21, &_22, &_23, &_24,
                        &_31, &_32, &_33, &_34, &_41, &_42, &_43, &_44};
    for (rt::Int i = 0; i < 16; i++) *e[i] = v->get(i);
}

void Matrix::multiply(const Matrix* a, const Matrix* b) {
    rt::Float a11 = a->_11, a12 = a->_12, a13 = a->_13, a14 = a->_14;
    rt::Float a21 = a->_21, a22 = a->_22, a23 = a->_23, a24 = a->_24;
    rt::Float a31 = a->_31, a32 = a->_32, a33 = a->_33, a34 = a->_34;
    rt::Float a41 = a->_41, a42 = a->_42, a43 = a->_43, a44 = a->_44;
    rt::Float b11 = b->_11, b12 = b->_12, b13 = b->_13, b14 = b->_14;
    rt::Float b21 = b->_21, b22 = b->_22, b23 = b->_23, b24 = b->_24;
    rt::Float b31 = b->_31, b32 = b->_32, b33 = b->_33, b34 = b->_34;
    rt::Float b41 = b->_41, b42 = b->_42, b43 = b->_43, b44 = b->_44;
    _11 = a11 * b11 + a12 * b21 + a13 * b31 + a14 * b41;
    _12 = a11 * b12 + a12 * b22 + a13 * b32 + a14 * b42;
    _13 = a11 * b13 + a12 * b23 + a13 * b33 + a14 * b43;
    _14 = a11 * b14 + a12 * b24 + a13 * b34 + a14 * b44;
    _21 = a21 * b11 + a22 * b21 + a23 * b31 + a24 * b41;
    _22 = a21 * b12 + a22 * b22 + a23 * b32 + a24 * b42;
    _23 = a21 * b13 + a22 * b23 + a23 * b33 + a24 * b43;
    _24 = a21 * b14 + a22 * b24 + a23 * b34 + a24 * b44;
    _31 = a31 * b11 + a32 * b21 + a33 * b31 + a34 * b41;
    _32 = a31 * b12 + a32 * b22 + a33 * b32 + a34 * b42;
    _33 = a31 * b13 + a32 * b23 + a33 * b33 + a34 * b43;
    _34 = a31 * b14 + a32 * b24 + a33 * b34 + a34 * b44;
    _41 = a41 * b11 + a42 * b21 + a43 * b31 + a44 * b41;
    _42 = a41 * b12 + a42 * b22 + a43 * b32 + a44 * b42;
    _43 = a41 * b13 + a42 * b23 + a43 * b33 + a44 * b43;
    _44 = a41 * b14 + a42 * b24 + a43 * b34 + a44 * b44;
}

void Matrix::multiply3x4(const Matrix* a, const Matrix* b) {
    rt::Float a11 = a->_11, a12 = a->_12, a13 = a->_13;
    rt::Float a21 = a->_21, a22 = a->_22, a23 = a->_23;
    rt::Float a31 = a->_31, a32 = a->_32, a33 = a->_33;
    rt::Float a41 = a->_41, a42 = a->_42, a43 = a->_43;
    rt::Float b11 = b->_11, b12 = b->_12, b13 = b->_13;
    rt::Float b21 = b->_21, b22 = b->_22, b23 = b->_23;
    rt::Float b31 = b->_31, b32 = b->_32, b33 = b->_33;
    rt::Float b41 = b->_41, b42 = b->_42, b43 = b->_43;
    _11 = a11 * b11 + a12 * b21 + a13 * b31;
    _12 = a11 * b12 + a12 * b22 + a13 * b32;
    _13 = a11 * b13 + a12 * b23 + a13 * b33;
    _14 = 0;
    _21 = a21 * b11 + a22 * b21 + a23 * b31;
    _22 = a21 * b12 + a22 * b22 + a23 * b32;
    _23 = a21 * b13 + a22 * b23 + a23 * b33;
    _24 = 0;
    _31 = a31 * b11 + a32 * b21 + a33 * b31;
    _32 = a31 * b12 + a32 * b22 + a33 * b32;
    _33 = a31 * b13 + a32 * b23 + a33 * b33;
    _34 = 0;
    _41 = a41 * b11 + a42 * b21 + a43 * b31 + b41;
    _42 = a41 * b12 + a42 * b22 + a43 * b32 + b42;
    _43 = a41 * b13 + a42 * b23 + a43 * b33 + b43;
    _44 = 1;
}

void Matrix::inverse3x4(const Matrix* m) {
    rt::Float m11 = m->_11, m12 = m->_12, m13 = m->_13;
    rt::Float m21 = m->_21, m22 = m->_22, m23 = m->_23;
    rt::Float m31 = m->_31, m32 = m->_32, m33 = m->_33;
    rt::Float m41 = m->_41, m42 = m->_42, m43 = m->_43;
    rt::Float c11 = m22 * m33 - m23 * m32;
    rt::Float c21 = m23 * m31 - m21 * m33;
    rt::Float c31 = m21 * m32 - m22 * m31;
    rt::Float det = m11 * c11 + m12 * c21 + m13 * c31;
    if (std::fabs(det) < 1e-10) {
        zero();
        return;
    }
    rt::Float k = 1.0 / det;
    _11 = c11 * k;
    _12 = (m13 * m32 - m12 * m33) * k;
    _13 = (m12 * m23 - m13 * m22) * k;
    _14 = 0;
    _21 = c21 * k;
    _22 = (m11 * m33 - m13 * m31) * k;
    _23 = (m13 * m21 - m11 * m23) * k;
    _24 = 0;
    _31 = c31 * k;
    _32 = (m12 * m31 - m11 * m32) * k;
    _33 = (m11 * m22 - m12 * m21) * k;
    _34 = 0;
    rt::Float t1 = -(m41 * _11 + m42 * _21 + m43 * _31);
    rt::Float t2 = -(m41 * _12 + m42 * _22 + m43 * _32);
    rt::Float t3 = -(m41 * _13 + m42 * _23 + m43 * _33);
    _41 = t1;
    _42 = t2;
    _43 = t3;
    _44 = 1;
}

void Matrix::initInverse(const Matrix* mat) {
    // Adjugate over determinant, on the entries in row order; the formula is the same for the
    // transpose, so it holds for row vectors too.
    rt::Float m[16] = {mat->_11, mat->_12, mat->_13, mat->_14, mat->_21, mat->_22, mat->_23, mat->_24,
                       mat->_31, mat->_32, mat->_33, mat->_34, mat->_41, mat->_42, mat->_43, mat->_44};
    rt::Float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    rt::Float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (std::fabs(det) < 1e-10) {
        zero();
        return;
    }
    det = 1.0 / det;
    rt::Float* e[16] = {&_11, &_12, &_13, &_14, &_21, &_22, &_23, &_24,
                        &_31, &_32, &_33, &_34, &_41, &_42, &_43, &_44};
    for (rt::Int i = 0; i < 16; i++) *e[i] = inv[i] * det;
}

Matrix* Matrix::colorTmp(rt::Float a11, rt::Float a12, rt::Float a13, rt::Float a21, rt::Float a22,
                         rt::Float a23, rt::Float a31, rt::Float a32, rt::Float a33, rt::Float t1, rt::Float t2,
                         rt::Float t3) {
    if (!tmp) tmp = new Matrix();
    Matrix* m = tmp;
    m->_11 = a11, m->_12 = a12, m->_13 = a13, m->_14 = 0;
    m->_21 = a21, m->_22 = a22, m->_23 = a23, m->_24 = 0;
    m->_31 = a31, m->_32 = a32, m->_33 = a33, m->_34 = 0;
    m->_41 = t1, m->_42 = t2, m->_43 = t3, m->_44 = 1;
    return m;
}

void Matrix::colorHue(rt::Float hue) {
    if (hue == 0) return;
    rt::Float c = std::cos(-hue);
    rt::Float s = std::sin(-hue);
    rt::Float k = (1 - c) / 3;
    rt::Float q = s * 0.5773502691896257;  // sqrt(1/3)
    multiply3x4(this, colorTmp(c + k, k - q, k + q, k + q, c + k, k - q, k - q, k + q, c + k, 0, 0, 0));
}

void Matrix::colorSaturate(rt::Float sat) {
    // Luminance weights of red, green and blue.
    constexpr rt::Float r = 0.212671, g = 0.71516, b = 0.072169;
    rt::Float x = sat + 1;
    rt::Float y = 1 - x;
    multiply3x4(this, colorTmp(x + y * r, y * r, y * r, y * g, x + y * g, y * g, y * b, y * b, x + y * b, 0, 0, 0));
}

void Matrix::colorContrast(rt::Float contrast) {
    rt::Float v = contrast + 1;
    rt::Float t = -contrast * 0.5;
    multiply3x4(this, colorTmp(v, 0, 0, 0, v, 0, 0, 0, v, t, t, t));
}

void Matrix::colorLightness(rt::Float lightness) {
    _41 += lightness;
    _42 += lightness;
    _43 += lightness;
}

void Matrix::colorGain(rt::Int color, rt::Float alpha) {
    rt::Float r = ((color >> 16) & 0xFF) / 255.0;
    rt::Float g = ((color >> 8) & 0xFF) / 255.0;
    rt::Float b = (color & 0xFF) / 255.0;
    rt::Float d = 1 - alpha;
    multiply3x4(this, colorTmp(d, 0, 0, 0, d, 0, 0, 0, d, r * alpha, g * alpha, b * alpha));
}

Matrix* Matrix::adjustColor(const ColorAdjust& adjust) {
    if (adjust.hue) colorHue(*adjust.hue);
    if (adjust.saturation) colorSaturate(*adjust.saturation);
    if (adjust.contrast) colorContrast(*adjust.contrast);
    if (adjust.lightness) colorLightness(*adjust.lightness);
    if (!adjust.gain) return nullptr;
    colorGain(adjust.gain->color, adjust.gain->alpha);
    return this;
}

}  // namespace g3d
