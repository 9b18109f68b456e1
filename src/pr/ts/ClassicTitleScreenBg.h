#pragma once
// The default picture behind the title menu: a painted landscape with the sea, a boat and its
// reflection on the water, swaying leaves, flocks of distant birds, flights of crows crossing
// now and then, a strip of grass in front, and ambient effects (glints on the water, leaf
// flakes, warm fog, light rays, dust). Positions are pixels of the background's frame.
#include "pr/TitleScreenBgBase.h"
#include "rt/Array.h"

namespace pr::ts {

class ClassicTitleScreenBg : public TitleScreenBgBase {
public:
    // A foliage sprite at its rest position.
    struct Leaf : rt::Object {
        libs::gfx::slib::HSprite* e = nullptr;
        rt::Float x = 0;
        rt::Float y = 0;
    };
    // A hovering bird: the anchor of its flock and its own offset from it.
    struct Bird : rt::Object {
        libs::gfx::slib::HSprite* e = nullptr;
        rt::Float x = 0;
        rt::Float y = 0;
        rt::Float ox = 0;
        rt::Float oy = 0;
    };
    // A grass tuft at rest: oy is from the bottom of the background; s is the signed horizontal
    // scale, r the rotation, dr the sway of the rotation, alpha the opacity.
    struct Grass : rt::Object {
        libs::gfx::slib::HSprite* e = nullptr;
        rt::Float ox = 0;
        rt::Float oy = 0;
        rt::Float r = 0;
        rt::Float s = 1;
        rt::Float dr = 0;
        rt::Float alpha = 1;
    };

    // -- life cycle --
    // Builds the scene in wrapper from the title atlas, animated and pre-warmed.
    static ClassicTitleScreenBg* create(g2d::Object* wrapper, libs::gfx::slib::SpriteLib* titleLib) {
        return (new ClassicTitleScreenBg())->construct(wrapper, titleLib);
    }
    // The base's batches and pool, then leaves, birds, the crows' container, boat, reflection
    // and grass, in that drawing order.
    void initTitleScreen() override;

    // -- per frame --
    void addFx() override;
    void updateTitleScreen() override;
    // Grass fully opaque behind a menu; each tuft's own opacity back.
    void blur(std::optional<rt::Float> first = std::nullopt, std::optional<rt::Float> gain = std::nullopt) override;
    void unblur() override;

    // -- crows and effects --
    // One crow as a child process; dir +1 flies right, -1 left; depth in [0, 1) makes it smaller
    // and slower; slowStart starts it at 35 % of its speed.
    libs::Process* addCrow(rt::Int color, rt::Int dir, bool slowStart, rt::Float x, rt::Float y, rt::Float climb,
                           rt::Float depth);
    void oceanFx();
    void leavesFx();
    void fogFx();
    void godLights();
    void dustFx();
    // One lens particle when lensAlpha > 0, one dust particle when dustAlpha > 0.
    void dustParticlesFX(rt::Int lensColor, rt::Int dustColor, rt::Float lensAlpha, rt::Float dustAlpha);

    libs::gfx::slib::HSprite* boat = nullptr;
    libs::gfx::slib::HSprite* reflection = nullptr;
    rt::Array<Leaf*>* leaves = nullptr;
    rt::Array<Bird*>* birds = nullptr;
    rt::Array<Grass*>* grass = nullptr;
    g2d::Object* crowWrapper = nullptr;

    static constexpr rt::Int GRASS_COUNT = 140;

protected:
    ClassicTitleScreenBg* construct(g2d::Object* wrapper, libs::gfx::slib::SpriteLib* titleLib);

private:
    libs::gfx::slib::HSprite* makeBird(const rt::String& group, rt::Int color);
    void startCrowFlight();
};

}  // namespace pr::ts
