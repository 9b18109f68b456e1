#include "light/LightGraphics.h"

#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "light/_LightGraphics/LightGraphicsContent.h"

namespace light {

LightGraphics::LightGraphics()
    : content(new _LightGraphics::LightGraphicsContent()), col(new g3d::Vector(1, 1, 1, 1)) {}

LightGraphics* LightGraphics::construct(g2d::Object* parent) {
    g2d::Drawable::construct(parent);
    tile = g2d::Tile::fromColor(0xFFFFFF);
    return this;
}

void LightGraphics::onRemove() {
    g2d::Drawable::onRemove();
    content->dispose();
}

void LightGraphics::sync(g2d::RenderContext* ctx) {
    g2d::Drawable::sync(ctx);
    content->flush();
}

void LightGraphics::draw(g2d::RenderContext* ctx) {
    if (ctx->beginDrawObject(this, tile->innerTex)) content->render(ctx->engine);
}

}  // namespace light
