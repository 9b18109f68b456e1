#pragma once
// The licensed content pack's picture behind the title menu, also shown by the pack's
// hero-death scenes: a night scene with a castle on a mountain, banks of cloud, rows of pine
// trees swaying in the wind, a rock and grass in front, a flickering castle window, a cloud of
// bats hovering in the distance, waves of bats crossing from the right, and ambient effects
// (smoke between the trees, light rays, dust). The layered pictures live in `layer` at fixed
// depths; the flying bats are drawn by a batch on the root process's display root, outside the
// owner's container. The game-over variant is darker and its (far denser) bat waves come only
// from its owner's `doBatWave` calls.
#include "pr/TitleScreenBgBase.h"
#include "rt/Array.h"

namespace g2d {
class Layers;
}
namespace libs::gfx::slib {
class HSpriteBE;
}

namespace pr::ts {

class DlcPTitleScreenBg : public TitleScreenBgBase {
public:
    // A picture that sways in the wind: rotation and stretch strengths, and a signed factor.
    struct Wind : rt::Object {
        libs::gfx::slib::HSprite* e = nullptr;
        rt::Float rotPow = 0;
        rt::Float sXPow = 0;
        rt::Float sYPow = 0;
        rt::Float r = 1;
    };
    // A hovering bat: the anchor of the cloud of bats and its own offset from it.
    struct Bird : rt::Object {
        libs::gfx::slib::HSprite* e = nullptr;
        rt::Float x = 0;
        rt::Float y = 0;
        rt::Float ox = 0;
        rt::Float oy = 0;
    };
    // A grass tuft, an element of sb_frontGrass; as the classic scene's tufts.
    struct Grass : rt::Object {
        libs::gfx::slib::HSpriteBE* e = nullptr;
        rt::Float ox = 0;
        rt::Float oy = 0;
        rt::Float r = 0;
        rt::Float s = 1;
        rt::Float dr = 0;
        rt::Float alpha = 1;
    };

    // -- life cycle --
    static DlcPTitleScreenBg* create(g2d::Object* wrapper, libs::gfx::slib::SpriteLib* titleLib,
                                     std::optional<bool> gameOverVersion = std::nullopt) {
        return (new DlcPTitleScreenBg())->construct(wrapper, titleLib, gameOverVersion);
    }
    // Removes layer from wrapper, then reset().
    void onDispose() override;
    // Smoke, bat and grass batches, the layered pictures, 30 hovering bats, 30 tufts, the wind
    // records, then the base's effect batches (drawn in front of everything layered).
    void initTitleScreen() override;
    // The base's reset, then the smoke, grass and flying-bat batches leave the scene.
    void reset() override;

    // -- per frame --
    void addFx() override;
    void updateTitleScreen() override;
    void blur(std::optional<rt::Float> first = std::nullopt, std::optional<rt::Float> gain = std::nullopt) override;
    void unblur() override;

    // -- bats and effects --
    // One wave of flying bats: 3 to 6 in the ordinary variant; 300 now, 900 after 0.4 s and 1800
    // after 0.8 s in the game-over variant.
    void doBatWave();
    libs::gfx::slib::HSprite* makeBird(const rt::String& group, rt::Int color);
    // count flying bats beyond the right edge.
    void createBatPack(rt::Int count, rt::Float width, rt::Float height);
    // One flying bat as a child process; dir -1 flies left.
    libs::Process* addBat(rt::Int color, rt::Int dir, rt::Float x, rt::Float y, rt::Float climb, rt::Float size);
    void fogFx();
    void godLights();
    void dustFx();
    void dustParticlesFX(rt::Int lensColor, rt::Int dustColor, rt::Float lensAlpha, rt::Float dustAlpha);

    bool gameOverVersion = false;
    libs::gfx::slib::HSpriteBatch* sb_fxSmoke = nullptr;
    libs::gfx::slib::HSpriteBatch* sb_frontGrass = nullptr;
    libs::gfx::slib::HSpriteBatch* sb_bats = nullptr;
    g2d::Layers* layer = nullptr;
    libs::gfx::slib::HSprite* frontRock = nullptr;
    libs::gfx::slib::HSprite* pineTreeFront1 = nullptr;
    libs::gfx::slib::HSprite* pineTreeFront2 = nullptr;
    libs::gfx::slib::HSprite* pineTreeFront3 = nullptr;
    libs::gfx::slib::HSprite* pineTreeMid1 = nullptr;
    libs::gfx::slib::HSprite* pineTreeMid2 = nullptr;
    libs::gfx::slib::HSprite* pineTreeBack1 = nullptr;
    libs::gfx::slib::HSprite* lightWindow = nullptr;
    libs::gfx::slib::HSprite* castle = nullptr;
    libs::gfx::slib::HSprite* mountainBG = nullptr;
    libs::gfx::slib::HSprite* lowCloudsBack = nullptr;
    libs::gfx::slib::HSprite* lowCloudsFront = nullptr;
    libs::gfx::slib::HSprite* topClouds = nullptr;
    rt::Array<Wind*>* windInfluenceObj = nullptr;
    rt::Array<Bird*>* birds = nullptr;
    rt::Array<Grass*>* grass = nullptr;

    static constexpr rt::Int BAT_COUNT = 30;
    static constexpr rt::Int GRASS_COUNT = 30;

protected:
    DlcPTitleScreenBg* construct(g2d::Object* wrapper, libs::gfx::slib::SpriteLib* titleLib,
                                 std::optional<bool> gameOverVersion);

private:
    // Every layered picture at its place for the current height of bg.
    void placePictures();
};

}  // namespace pr::ts
