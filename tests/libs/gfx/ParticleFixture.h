#pragma once
// What particle tests share: the player's options the pool reads (through a bare root process
// that lives for the test), tiles on textures that are never uploaded, and effect tiles.
#include "Main.h"
#include "Options.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/ParticlePool.h"
#include "rt/Random.h"
#include "tool/FxTile.h"

namespace particletest {

// Options for the pool while it lives; the root process is gone afterwards.
class WithOptions {
public:
    explicit WithOptions(rt::Int pass = 1, rt::Int block = 0) {
        auto* main = new Main();
        main->options = new Options();
        main->options->particleLimiterPass = pass;
        main->options->particleLimiterBlock = block;
        Main::ME = main;
        rt::Random::seed(7);
    }
    ~WithOptions() { Main::ME = nullptr; }
    Options* options() { return Main::ME->options; }
};

// A w x h tile at (x, y) on a 64 x 64 texture that is never uploaded.
inline g2d::Tile* tile(rt::Int x = 0, rt::Int y = 0, rt::Int w = 8, rt::Int h = 8, g3d::mat::Texture* tex = nullptr) {
    if (!tex) tex = new g3d::mat::Texture(64, 64, {g3d::mat::TextureFlags::NoAlloc});
    return new g2d::Tile(tex, x, y, w, h);
}

inline tool::FxTile* fx(rt::Int id, g2d::Tile* t = nullptr) { return new tool::FxTile(id, t ? t : tile()); }

}  // namespace particletest
