#include "g2d/filter/ColorMatrix.h"

#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "g3d/impl/TextureCache.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/ColorMatrix.h"
#include "g3d/pass/ColorMatrixShader.h"

namespace g2d::filter {

ColorMatrix::ColorMatrix(g3d::Matrix* m) {
    pass = new g3d::pass::ColorMatrix(m);
    pass->get_shader()->useAlpha__ = true;
}

Tile* ColorMatrix::draw(RenderContext* ctx, Tile* input) {
    g3d::mat::Texture* out = ctx->textures->allocTarget(u"colorMatrixOut", input->width, input->height, false);
    pass->apply(input->innerTex, out);
    return Tile::fromTexture(out);
}

}  // namespace g2d::filter

