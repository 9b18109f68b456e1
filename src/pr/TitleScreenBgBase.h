#pragma once
// The animated picture behind the title menu. A root process of its own (no parent) that draws
// into a container its owner hands it (`wrapper`), from the title atlas the owner hands it
// (`titleLib`). The base gives both scenes what they share: two effect batches on the effect
// atlas (one additive, one alpha-blended), one pool of particles, a steady tick that spawns
// ambient effects, and a restart with a pre-warm of the effects whenever the screen size
// changes, so that the sky is never empty. The scenes themselves (ts::ClassicTitleScreenBg,
// ts::DlcPTitleScreenBg) add the pictures and say what an effect tick spawns.
//
// The scene's logical size is the frame size of `bg`; the owner scales and places `wrapper` so
// that the picture fills the screen. Particles advance at half the process's rate: a particle
// given one second of life lives two on screen.
#include <optional>

#include "libs/Process.h"
#include "rt/String.h"

namespace g2d {
class Object;
class Tile;
}  // namespace g2d
namespace libs::gfx {
class HParticle;
class ParticlePool;
}  // namespace libs::gfx
namespace libs::gfx::slib {
class HSprite;
class HSpriteBatch;
class SpriteLib;
}  // namespace libs::gfx::slib

namespace pr {

class TitleScreenBgBase : public libs::Process {
public:
    // -- life cycle --
    // The background of a title-screen type: the licensed pack's scene for type 1, the classic
    // scene for every other type.
    static TitleScreenBgBase* createForType(rt::Int titleScreen, g2d::Object* wrapper,
                                            libs::gfx::slib::SpriteLib* titleLib);
    // Builds the two effect batches (children of wrapper, in that order) and the pool. Pictures a
    // scene adds to wrapper after this call are drawn above the effects.
    virtual void initTitleScreen();
    // Removes the effect batches and releases the pool; each step is skipped when already done,
    // so it may run twice. The scene's pictures stay in the owner's wrapper.
    virtual void reset();

    // -- what the owner calls --
    // One set of ambient effects; nothing in the base.
    virtual void addFx() {}
    // One frame of the scene's own animation, once per frame from the owner; nothing in the base.
    virtual void updateTitleScreen() {}
    // The owner's blur and unblur; the two numbers are the owner's blur arguments, unread.
    virtual void blur(std::optional<rt::Float> first = std::nullopt, std::optional<rt::Float> gain = std::nullopt) {}
    virtual void unblur() {}

    // -- overridden --
    // Kills every particle, then runs 20 effect ticks' worth of addFx aged by 30 pool steps.
    void onResize() override;
    // reset().
    void onDispose() override;
    // The effect tick: addFx about every 0.06 s of process time, then one pool step of tmod / 2.
    void postUpdate() override;

    // -- scene size --
    // The untrimmed size of bg's current frame; 0 without one.
    rt::Float bgWidth() const;
    rt::Float bgHeight() const;

    libs::gfx::slib::HSprite* bg = nullptr;     // the full picture; its frame size is the scene's size
    libs::gfx::slib::HSprite* front = nullptr;  // the foreground picture
    libs::gfx::slib::HSpriteBatch* fxSbAdd = nullptr;     // effects drawn additively
    libs::gfx::slib::HSpriteBatch* fxSbNormal = nullptr;  // effects drawn with alpha blending
    libs::gfx::ParticlePool* pool = nullptr;              // the particles of both batches
    g2d::Object* wrapper = nullptr;                       // the owner's container
    libs::gfx::slib::SpriteLib* titleLib = nullptr;       // the owner's title atlas

    static constexpr rt::Int POOL_SIZE = 2048;
    static constexpr rt::Float FX_TICK_S = 0.06;

protected:
    TitleScreenBgBase* construct(g2d::Object* wrapper, libs::gfx::slib::SpriteLib* titleLib);

    // -- helpers of the scenes --
    // The one page of a library as a tile; a library of several pages cannot say which.
    static g2d::Tile* singlePageTile(libs::gfx::slib::SpriteLib* lib);
    // The frame count of a group; "Unknown group " + name when it has none.
    static rt::Int frameCount(libs::gfx::slib::SpriteLib* lib, const rt::String& group);
    // A particle of the pool on batch sb, drawing a random frame of the effect atlas's group.
    libs::gfx::HParticle* allocFx(libs::gfx::slib::HSpriteBatch* sb, const rt::String& group, rt::Float x,
                                  rt::Float y);
    // The lens-dust pair both scenes spawn on fxSbNormal, anywhere over the picture and a
    // margin of 100 pixels: a large soft lens speck when lensAlpha > 0 and a dust mote when
    // dustAlpha > 0, each coloured and dimmed by its arguments.
    void lensDust(rt::Int lensColor, rt::Int dustColor, rt::Float lensAlpha, rt::Float dustAlpha);
    // Multiplies a sprite's colour by 0xRRGGBB, alpha kept at 1.
    static void tint(libs::gfx::slib::HSprite* s, rt::Int color);

    // Draws on the general random source: a uniform number in [a, b), +1 or -1, an integer in
    // 0 .. n - 1 (0 when n < 1).
    static rt::Float rnd(rt::Float a, rt::Float b);
    static rt::Float sign();
    static rt::Int irand(rt::Int n);
};

}  // namespace pr
