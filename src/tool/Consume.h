#pragma once
// Makes a sprite look eaten away. A hidden mask scene, white at first, holds up to 32 bite
// particles laid on a relaxed Voronoi pattern and drawn by multiplication; every frame it is
// rendered into a texture the sprite's consume shader uses as its alpha mask, so the sprite
// vanishes where the bites grow. The pattern is the same every time for a given size and count.
#include "rt/Array.h"
#include "rt/Types.h"
#include "tool/ConsumeDir.h"

namespace g2d {
class Object;
}
namespace g2d::col {
class Point;
}
namespace g3d::mat {
class Texture;
}
namespace libs {
class Rand;
}
namespace libs::gfx {
class ParticlePool;
}
namespace libs::gfx::slib {
class HSprite;
class HSpriteBatch;
}  // namespace libs::gfx::slib

namespace tool {

class Consume : public rt::Object {
public:
    static constexpr rt::Int PARTICLES = 32;
    static constexpr rt::Int FPS = 30;
    static constexpr rt::Int SHADER_PRIORITY = 30;

    // -- life cycle --
    // Prepares the mask at the size of the sprite's current frame and puts a consume shader on
    // the sprite (replacing one already there). Throws "Cannot access tile when there is
    // multiple pages" when the effects library has more than one page.
    Consume(libs::gfx::slib::HSprite* spr, bool useGlow);
    // Frees the mask texture and the particles, and takes the mask scene away; the shader stays.
    void dispose();

    // -- eating --
    // count bites, starting one after another over `spread` seconds, each growing in
    // total - spread seconds: the sprite is eaten within `total` seconds. Restarts any eating.
    void consume(rt::Int count, rt::Float spread, rt::Float total);
    // Once a frame: the bites advance at half speed and the mask is rendered.
    void update(rt::Float tmod);

    // The bite centres: the centroids of a relaxed Voronoi diagram over the frame (sites drawn
    // in its inner 80 %), ordered by dir.
    static rt::Array<g2d::col::Point*>* genPoints(rt::Int wid, rt::Int hei, rt::Int count, ConsumeDir dir,
                                                  libs::Rand* rnd);

    g2d::Object* root = nullptr;                  // the hidden mask scene
    libs::gfx::ParticlePool* parts = nullptr;
    libs::gfx::slib::HSpriteBatch* batch = nullptr;
    g3d::mat::Texture* map = nullptr;             // the mask, the frame's size
    rt::Int wid = 0;                              // pixels
    rt::Int hei = 0;
};

}  // namespace tool
