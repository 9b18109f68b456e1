#include "g2d/filter/Blur.h"

#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/Blur.h"

namespace g2d::filter {

Blur::Blur(rt::Float radius, rt::Float gain, rt::Float quality, std::optional<rt::Float> linear) {
    pass = new g3d::pass::Blur(radius, gain, linear ? *linear : 0.0, quality);
    smooth = true;
}

void Blur::sync(RenderContext*, g2d::Object*) { boundsExtend = pass->radius * 2; }

Tile* Blur::draw(RenderContext* ctx, Tile* input) {
    g3d::mat::Texture* t = input->innerTex;
    g3d::mat::Filter old = t->filter;
    t->set_filter(g3d::mat::Filter::Linear);
    pass->apply(ctx, t);
    t->set_filter(old);
    return input;
}

}  // namespace g2d::filter

