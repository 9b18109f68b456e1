#pragma once
// A rectangle of a GPU texture with the offset at which it is drawn from its owner's origin.
// Atlases, fonts and sprite frames cut thousands of them; they are small values that share,
// and never own, their texture.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::mat {
class Texture;
}

namespace g2d {

class Tile : public rt::Object {
public:
    // -- life cycle --
    // Without a texture the coordinates stay 0 until one is set.
    Tile(g3d::mat::Texture* tex, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int dx = 0, rt::Int dy = 0);
    // The whole texture, drawn from the owner's origin.
    static Tile* fromTexture(g3d::mat::Texture* t);
    // One texel of the colour (0xRRGGBB) stretched over width x height pixels.
    static Tile* fromColor(rt::Int color, rt::Int width = 1, rt::Int height = 1, rt::Float alpha = 1.0);
    // A new tile with the same fields; coordinates are copied, so a flipped tile stays flipped.
    Tile* clone();
    // Frees the texture for every tile that shares it.
    void dispose();
    // No texture, or one that can neither draw nor be re-created.
    bool isDisposed();

    // -- the rectangle --
    // Takes the texture and recomputes the coordinates from the rectangle.
    void setTexture(g3d::mat::Texture* tex);
    // A new tile on the same texture, at (x, y) from this tile's corner; this tile's offsets are
    // not inherited.
    Tile* sub(rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int dx = 0, rt::Int dy = 0);
    // A new tile of the same rectangle drawn centred on the owner's origin.
    Tile* center();
    void setPosition(rt::Int x, rt::Int y);
    void setSize(rt::Int w, rt::Int h);
    // Changes the drawn size only: the same texels are stretched.
    void scaleToSize(rt::Int w, rt::Int h);
    // Mirror in place around the owner's vertical (flipX) or horizontal (flipY) axis.
    void flipX();
    void flipY();

    g3d::mat::Texture* innerTex = nullptr;  // shared, not owned
    rt::Float u = 0;  // texture coordinates of the top-left corner
    rt::Float v = 0;
    rt::Float u2 = 0;  // texture coordinates of the bottom-right corner
    rt::Float v2 = 0;
    rt::Int dx = 0;  // pixels from the owner's origin to the drawn rectangle
    rt::Int dy = 0;
    rt::Int x = 0;  // pixel rectangle in the texture
    rt::Int y = 0;
    rt::Int width = 0;  // drawn size in pixels (the rectangle's size unless scaled)
    rt::Int height = 0;
};

}  // namespace g2d
