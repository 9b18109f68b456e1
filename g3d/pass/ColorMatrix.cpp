#include "g3d/pass/ColorMatrix.h"

#include "g2d/col/Matrix.h"
#include "g3d/Engine.h"
#include "g3d/Matrix.h"
#include "g3d/Vector.h"

namespace g3d::pass {

ColorMatrix::ColorMatrix(Matrix* m) {
    init(new ColorMatrixShader(), nullptr);
    ColorMatrixShader* s = get_shader();
    if (m)
        s->matrix__ = m;
    else
        s->matrix__->identity();
    s->maskPower__ = 1;
    s->maskChannel__->set(1, 0, 0, 0);
}

void ColorMatrix::apply(mat::Texture* src, mat::Texture* dst, mat::Texture* mask, g2d::col::Matrix* maskMatrix) {
    Engine* engine = get_engine();
    ColorMatrixShader* s = get_shader();
    engine->pushTarget(dst);
    s->texture__ = src;
    s->useMask__ = mask != nullptr;
    if (mask) {
        s->mask__ = mask;
        if (maskMatrix) {
            s->maskMatA__->set(maskMatrix->a, maskMatrix->c, maskMatrix->x, 1);
            s->maskMatB__->set(maskMatrix->b, maskMatrix->d, maskMatrix->y, 1);
        } else {
            s->maskMatA__->set(1, 0, 0, 1);
            s->maskMatB__->set(0, 1, 0, 1);
        }
    }
    render();
    engine->popTarget();
}

}  // namespace g3d::pass
