#pragma once
// Particles: sprite-batch elements that move, scale, turn, fade, change colour and play
// sprite-library animations by themselves, step by step, until their life runs out. A particle
// belongs to a ParticlePool, which makes it once and lends it out again and again; it is never
// freed while the game runs.
//
// Units: a particle counts in frames of its own `fps`. Speeds are per frame, accelerations per
// frame squared, lives and delays in frames; a step is given `tmod`, the number of such frames
// that passed (1 at exactly `fps`).
#include <limits>

#include "g2d/BatchElement.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace g2d {
class SpriteBatch;
class Tile;
namespace col {
class Bounds;
}
}  // namespace g2d

namespace libs::gfx {

class ParticlePool;
class SpriteBatchGroup;
namespace slib {
class LibGroup;
class SpriteLib;
}
namespace _HParticle {
class HParticleNode;
}

class HParticle : public g2d::BatchElement {
public:
    // -- life cycle --
    // A killed, invisible particle in no batch, drawing `tile` from now on (the tile becomes the
    // particle's own). Pools make their particles with this; `poolIdx` is set by the pool.
    HParticle(ParticlePool* pool, g2d::Tile* tile, rt::Int fps, rt::Float x = 0, rt::Float y = 0);
    // A fresh life at (x, y) in batch sb, drawing a copy of `tile` when one is given. Moves the
    // particle to sb only when it is in another batch, so a particle that stays keeps its place in
    // the drawing order; a new batch draws it on top of its elements.
    void reset(g2d::SpriteBatch* sb, g2d::Tile* tile, rt::Float x = 0, rt::Float y = 0, rt::Float gravityFactor = 1);
    // Ends the life at once: onKill (cleared first) runs, the particle becomes invisible in its batch
    // and goes back to its pool. Nothing for a particle already killed.
    void kill();
    // The killed state without callback and without going back to the pool.
    void initAsKilled();
    // Detaches the particle for good: out of its batch, no pool.
    void dispose();
    bool isAlive() const { return rLifeF > 0; }
    // A copy of the particle's own state (tile and bounds copied) that belongs to no pool and no
    // batch; libraries, batch groups, callbacks and user data are shared with the original.
    HParticle* clone();
    rt::String toString() const;

    // -- per step --
    // One step of tmod frames: delay, animation, motion, ground, rotation, scale, colour, alpha
    // and life, then death or onUpdate.
    void updatePart(rt::Float tmod);

    // -- animation: a group of a sprite library played on the particle's own tile --
    // Each throws "Unknown group " + name when the library has no frames under that name.
    void playAnimAndKill(slib::SpriteLib* lib, rt::String group, rt::Float spd = 1);
    void playAnimLoop(slib::SpriteLib* lib, rt::String group, rt::Float spd = 1);
    void playAnimAndStop(slib::SpriteLib* lib, rt::String group, rt::Float spd = 1);
    // Shows the frame under the cursor without advancing.
    void applyAnimFrame();
    void resetAnimCursor() { animCursor = 0; }
    HParticle* setAnimSpeed(rt::Float spd) {
        animSpd = spd;
        return this;
    }
    // Plays the group's frames over s seconds, counted at 30 frames a second. Throws
    // "Unknown group " + name for a group missing or without frames.
    HParticle* setAnimDuration(rt::Float s);
    // The batches to move to when an animation frame lies on another texture.
    void setBatchGroup(SpriteBatchGroup* g) { batchGroup = g; }

    // -- placing --
    void setScale(rt::Float s) { scaleX = scaleY = s; }
    void setPosition(rt::Float x, rt::Float y) {
        this->x = x;
        this->y = y;
    }
    // The pivot as ratios of the tile; later animation frames keep it.
    void setCenterRatio(rt::Float xr, rt::Float yr);

    // -- colour and alpha --
    // Tints towards c (0xRRGGBB): ratio 0 leaves white, 1 gives c.
    void colorize(rt::Int c, rt::Float ratio = 1);
    void uncolorize() { r = g = b = 1; }
    // Goes from one colour to the other in `seconds`.
    void colorAnimS(rt::Int from, rt::Int to, rt::Float seconds);
    // Fades in to target at a tenth of it per frame (times inMul), out at the same rate (times outMul).
    void fade(rt::Float target, rt::Float inMul = 1, rt::Float outMul = 1);
    // Fades in over inS seconds (at once for 0) and out over outS seconds after the life (in one
    // frame for 0).
    void setFadeS(rt::Float target, rt::Float inS, rt::Float outS);
    void fadeIn(rt::Float target, rt::Float spd);

    // -- life and motion --
    void mulLife(rt::Float f) { rLifeF *= f; }
    void moveAng(rt::Float ang, rt::Float spd);
    void moveTo(rt::Float x, rt::Float y, rt::Float spd);
    void moveAwayFrom(rt::Float x, rt::Float y, rt::Float spd);
    rt::Float getMoveAng() const;
    rt::Float getSpeed() const;

    // -- properties (conversions at the particle's fps) --
    rt::Float get_delayS() const { return delayF / fps; }
    void set_delayS(rt::Float s);
    void set_delayF(rt::Float f);
    void set_lifeS(rt::Float s);
    void set_lifeF(rt::Float f);
    rt::Float get_remainingLifeS() const { return rLifeF / fps; }
    rt::Float get_curLifeRatio() const { return 1 - rLifeF / maxLifeF; }
    // Lowers alpha to the new ceiling when it is above it.
    void set_maxAlpha(rt::Float v);
    rt::Float get_frict() const { return (frictX + frictY) * 0.5; }
    void set_frict(rt::Float f) { frictX = frictY = f; }

    // -- random draws on the general random source --
    // min + (max - min) x [0, 1), with a random sign when `isSigned`.
    static rt::Float rnd(rt::Float min, rt::Float max, bool isSigned = false);
    // An integer in min .. max (min when max < min), with a random sign when `isSigned`.
    static rt::Int irnd(rt::Int min, rt::Int max, bool isSigned = false);
    static rt::Int sign();
    // [0, max) in steps of 1/10000; 0 when max is below 1/10000.
    static rt::Float randFloat(rt::Float max);
    // v^p without the power function for the common factors 0 and 1 and for p = 1.
    static rt::Float optimPow(rt::Float v, rt::Float p);

    // Given to every particle by reset; none unless the game sets one.
    static inline g2d::col::Bounds* DEFAULT_BOUNDS = nullptr;

    ParticlePool* pool = nullptr;  // the owner; none after dispose
    _HParticle::HParticleNode* poolNode = nullptr;
    rt::Int poolIdx = -1;   // creation order in the pool
    rt::Float dx = 0;       // pixels per frame
    rt::Float dy = 0;
    rt::Float da = 0;       // alpha gained per frame while fading in
    rt::Float ds = 0;       // scale speed of both axes, per frame
    rt::Float dsX = 0;
    rt::Float dsY = 0;
    rt::Float dsFrict = 1;  // per-frame factor on ds, dsX and dsY
    rt::Float scaleMul = 1;  // per-frame scale factors
    rt::Float scaleXMul = 1;
    rt::Float scaleYMul = 1;
    rt::Float dr = 0;        // radians per frame
    rt::Float frictX = 1;    // per-frame velocity factors
    rt::Float frictY = 1;
    rt::Float gx = 0;        // pixels per frame squared
    rt::Float gy = 0;
    rt::Float bounceMul = 0.85;  // share of the vertical speed kept on a ground bounce
    g2d::col::Bounds* bounds = nullptr;  // the particle dies outside; none: anywhere
    rt::Float groundY = std::numeric_limits<rt::Float>::quiet_NaN();  // NaN: no ground
    rt::String groupId;
    rt::Float fadeOutSpeed = 0.1;  // alpha lost per frame once the life is over
    rt::Float maxAlpha = 1;        // ceiling of fade-in and flicker
    rt::Float alphaFlicker = 0;    // 0: no flicker
    rt::Float gravityFactor = 1;   // on gy only
    rt::Float rLifeF = 0;          // frames of life left
    rt::Float maxLifeF = 0;        // frames of life given last
    rt::Float delayF = 0;          // frames before the particle starts
    rt::Fn<void()> onStart;        // once, when the delay is over
    rt::Fn<void()> onBounce;
    rt::Fn<void(HParticle*)> onUpdate;  // after each complete step
    rt::Fn<void()> onKill;              // once, when killed or recycled
    bool pixel = false;                 // for callers only
    bool killOnLifeOut = false;         // no fade-out: dies when the life ends
    bool killed = false;                // back in the free list
    rt::Dyn userData;
    rt::Int fromColor = 0;  // 0xRRGGBB ends of the colour animation
    rt::Int toColor = 0;
    rt::Float dColor = std::numeric_limits<rt::Float>::quiet_NaN();  // colour ratio per frame
    rt::Float rColor = std::numeric_limits<rt::Float>::quiet_NaN();  // 0 .. 1; NaN: no colour animation
    rt::Float data0 = std::numeric_limits<rt::Float>::quiet_NaN();   // free slots for callers
    rt::Float data1 = std::numeric_limits<rt::Float>::quiet_NaN();
    rt::Float data2 = std::numeric_limits<rt::Float>::quiet_NaN();
    rt::Float data3 = std::numeric_limits<rt::Float>::quiet_NaN();
    rt::Float data4 = std::numeric_limits<rt::Float>::quiet_NaN();
    rt::Float data5 = std::numeric_limits<rt::Float>::quiet_NaN();
    rt::Float data6 = std::numeric_limits<rt::Float>::quiet_NaN();
    rt::Float data7 = std::numeric_limits<rt::Float>::quiet_NaN();
    rt::Int fps = 30;  // frames per second of the particle's units
    SpriteBatchGroup* batchGroup = nullptr;
    slib::SpriteLib* animLib = nullptr;
    rt::String animId;           // none: no animation
    rt::Float animCursor = 0;    // position in the group's play order
    rt::Float animXr = 0.5;      // pivot ratios of the frames
    rt::Float animYr = 0.5;
    bool animLoop = false;
    bool animStop = false;
    rt::Float animSpd = 1;       // play-order entries per frame

private:
    HParticle() : g2d::BatchElement(nullptr) {}
    void playAnim(slib::SpriteLib* lib, rt::String group, rt::Float spd, bool loop, bool stop);
    // Shows the frame at the cursor (onto another batch of the group when its texture differs).
    slib::LibGroup* showAnimFrame();
    void becomeKilled();
};

}  // namespace libs::gfx
