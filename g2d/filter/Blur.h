#pragma once
// Blurs the picture of a node's subtree with the screen blur pass. The blur spreads a picture
// by twice its radius, so the filter grows the node's area by that much on every side before
// the area is measured; the result is the input texture itself, blurred in place.
#include <optional>

#include "g2d/filter/Filter.h"

namespace g3d::pass {
class Blur;
}

namespace g2d::filter {

class Blur : public Filter {
public:
    // linear absent: the pass's own default.
    explicit Blur(rt::Float radius = 1.0, rt::Float gain = 1.0, rt::Float quality = 1.0,
                  std::optional<rt::Float> linear = std::nullopt);

    void sync(RenderContext* ctx, g2d::Object* node) override;
    Tile* draw(RenderContext* ctx, Tile* input) override;

    g3d::pass::Blur* pass = nullptr;
};

}  // namespace g2d::filter
