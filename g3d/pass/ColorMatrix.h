#pragma once
// Draws a texture's colours transformed by the shader's matrix into a destination,
// optionally through a mask that mixes the transformed colours with the plain ones (or a
// second matrix's). The caller sets matrix, useAlpha, matrix2, hasSecondMatrix and
// maskInvert on the shader beforehand.
#include "g3d/pass/ColorMatrixShader.h"
#include "g3d/pass/ScreenFx.h"

namespace g2d::col {
class Matrix;
}
namespace g3d {
class Matrix;
}
namespace g3d::mat {
class Texture;
}

namespace g3d::pass {

class ColorMatrix : public ScreenFxOf<ColorMatrixShader> {
public:
    // m absent: the identity.
    explicit ColorMatrix(Matrix* m = nullptr);

    // maskMatrix maps the destination's uv to the mask's: (a u + c v + x, b u + d v + y);
    // absent is the identity.
    void apply(mat::Texture* src, mat::Texture* dst, mat::Texture* mask = nullptr, g2d::col::Matrix* maskMatrix = nullptr);

    rt::String toString() const override { return u"g3d.pass.ColorMatrix"; }
};

}  // namespace g3d::pass
