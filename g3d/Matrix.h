#pragma once
// A 4 x 4 matrix, row-major, row vectors on the left (p' = p x M): the fourth row is the
// translation, and for colours the offset added to red, green and blue. A x B applies A first.
// Besides products and inverses it builds the colour matrices of the 2D scene (hue,
// saturation, contrast, lightness, gain), which compose in call order.
#include "g3d/ColorAdjust.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d {

class Matrix : public rt::Object {
public:
    // -- life cycle --
    Matrix() = default;  // all entries 0
    static Matrix* I();  // a new identity matrix
    static Matrix* L(rt::Array<rt::Float>* values);

    // -- filling --
    void zero();
    void identity();
    // _11 .. _44 in row order; entries beyond the array's length become 0.
    void loadValues(rt::Array<rt::Float>* values);

    // -- products and inverses (this may be an operand) --
    void multiply(const Matrix* a, const Matrix* b);
    // Affine product: the fourth columns are read as (0, 0, 0, 1).
    void multiply3x4(const Matrix* a, const Matrix* b);
    // Inverse of an affine matrix; a singular 3 x 3 part gives all zeros.
    void inverse3x4(const Matrix* m);
    // General inverse; a singular matrix gives all zeros.
    void initInverse(const Matrix* m);

    // -- colour matrices, each applied after what the matrix already does --
    void colorHue(rt::Float hue);  // radians: a rotation around the grey axis
    void colorSaturate(rt::Float sat);  // -1 grey (luminance), 0 unchanged
    void colorContrast(rt::Float contrast);  // scaling around mid-grey
    void colorLightness(rt::Float lightness);
    void colorGain(rt::Int color, rt::Float alpha);  // towards 0xRRGGBB by alpha
    // Hue, saturation, contrast, lightness, then gain, each when present. Returns this when a
    // gain was given, else null.
    Matrix* adjustColor(const ColorAdjust& adjust);

    // Scratch matrix of the colour operations.
    static Matrix* tmp;

    rt::Float _11 = 0, _12 = 0, _13 = 0, _14 = 0;
    rt::Float _21 = 0, _22 = 0, _23 = 0, _24 = 0;
    rt::Float _31 = 0, _32 = 0, _33 = 0, _34 = 0;
    rt::Float _41 = 0, _42 = 0, _43 = 0, _44 = 0;

private:
    // Sets tmp to a colour transform: the 3 x 3 rows and the translation row.
    static Matrix* colorTmp(rt::Float a11, rt::Float a12, rt::Float a13, rt::Float a21, rt::Float a22,
                            rt::Float a23, rt::Float a31, rt::Float a32, rt::Float a33, rt::Float t1,
                            rt::Float t2, rt::Float t3);
};

}  // namespace g3d
