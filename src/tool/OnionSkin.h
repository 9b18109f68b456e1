#pragma once
// An afterimage: a fading copy of an entity's sprite frame left where the entity was (the trail
// of a dash, a dodge, a teleport). A level owns a fixed pool of them, built when it starts;
// showing one takes a free skin (or the oldest when all are busy), and the level's post-update
// pass ages every visible skin until it disappears. A skin is in use exactly while it is visible.
#include <optional>

#include "g2d/Bitmap.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Types.h"

class FxLevel;
namespace gsl {
class Shader;
}
namespace libs::gfx::slib {
class HSprite;
}

namespace tool {

class OnionSkin : public g2d::Bitmap {
public:
    // -- life cycle --
    // An empty skin in the level's lit layers, at the depth of the background effects.
    static OnionSkin* create(FxLevel* level) { return (new OnionSkin())->construct(level); }
    // Out of its layer, and no longer of the level.
    void dispose();

    // -- pool --
    // Builds the level's pool of count skins, disposing an earlier pool.
    static void alloc(FxLevel* level, rt::Int count);
    // The first free skin, else the one shown longest ago; none for an empty pool.
    static OnionSkin* getOne(FxLevel* level);
    // An afterimage of a sprite: its current frame (or `tile`) where the sprite stands, drifting
    // a little along the entity's velocity moveDx, moveDy (cells per fixed step) when randomMove,
    // shrinking. A colour tints it (additive), or with glow blends it towards the colour by
    // glowAlpha.
    static OnionSkin* fromEntity(FxLevel* level, libs::gfx::slib::HSprite* spr, rt::Float moveDx, rt::Float moveDy,
                                 g2d::Tile* tile = nullptr, std::optional<rt::Int> color = std::nullopt,
                                 rt::Float alpha = 0.3, rt::Float lifeS = 1, bool randomMove = true,
                                 bool glow = false, rt::Float glowAlpha = 1);

    // -- one afterimage --
    // Starts a new afterimage of the tile for lifeS seconds; keeps onKill and onUpdate.
    void init(g2d::Tile* tile, rt::Float lifeS);
    // Shaders of the current user, dropped at the next init.
    void cleanAdditionnalShaders();
    void addAdditionnalShader(gsl::Shader* s);
    gsl::Shader* addShader(gsl::Shader* s) override { return superAddShader(s); }
    gsl::Shader* superAddShader(gsl::Shader* s) { return g2d::Bitmap::addShader(s); }
    void offset(rt::Float dx, rt::Float dy) { setPosition(get_x() + dx, get_y() + dy); }
    // The tile's pivot at those fractions of its size.
    void setCenterRatio(rt::Float rx, rt::Float ry);
    // One frame of ageing (tmod frames of 1/60 s): fade, motion, scale, then the life.
    void update(rt::Float tmod);

    FxLevel* level = nullptr;
    rt::Float createTime = 0;  // clock seconds of the last init: the oldest skin is reused first
    rt::Float curLifeF = 0;    // frames of 1/60 s
    rt::Float maxLifeF = 0;
    rt::Float maxAlpha = 0;
    rt::Array<gsl::Shader*>* additionnalShaders = nullptr;
    rt::Float dx = 0;  // pixels per frame
    rt::Float dy = 0;
    rt::Float ds = 0;  // scale change per frame
    rt::Float frict = 0;
    rt::Fn<void()> onKill;
    rt::Fn<void()> onUpdate;

protected:
    OnionSkin* construct(FxLevel* level);
};

}  // namespace tool
