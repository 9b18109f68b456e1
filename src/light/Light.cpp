#include "light/Light.h"

#include "g3d/Vector.h"
#include "light/LightGraphics.h"

namespace light {

void Light::setColor(rt::Int rgb) {
    color->set(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1);
}

Light* Light::construct(g2d::Object* parent) {
    DeferredSprite::construct(parent);
    groups = GROUP;
    color = new g3d::Vector(0.5, 0.5, 0.5, 1);
    volume = LightGraphics::create(this);
    volume->blendMode = g2d::BlendMode::Add;
    return this;
}

}  // namespace light
