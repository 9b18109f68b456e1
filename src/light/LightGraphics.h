#pragma once
// The volume of a point light: the triangles of the region the light reaches, as built by the
// visibility set, drawn with the light's shader. Every vertex takes the colour `col`, which a
// point light shares with its own colour.
#include "g2d/Drawable.h"

namespace g2d {
class Tile;
}
namespace g3d {
class Vector;
}
namespace light::_LightGraphics {
class LightGraphicsContent;
}

namespace light {

class LightGraphics : public g2d::Drawable {
public:
    // -- life cycle --
    LightGraphics();
    // Needs the engine: the white tile is an engine texture.
    static LightGraphics* create(g2d::Object* parent = nullptr) { return (new LightGraphics())->construct(parent); }
    // Frees the triangles' GPU buffers; the next draw uploads them again.
    void onRemove() override;

    // -- per frame --
    // Uploads a rebuilt region.
    void sync(g2d::RenderContext* ctx) override;
    // The triangles with the white tile's texture, when the context lets the volume draw.
    void draw(g2d::RenderContext* ctx) override;

    _LightGraphics::LightGraphicsContent* content = nullptr;
    g2d::Tile* tile = nullptr;     // 1 x 1 white
    g3d::Vector* col = nullptr;    // the vertex colour

protected:
    LightGraphics* construct(g2d::Object* parent);
};

}  // namespace light
