#include "light/LightGraphics.h"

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

}  // namespace light
