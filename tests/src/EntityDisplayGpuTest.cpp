// An entity's sprite as the lit layers draw it: a tint turns the sum of the picture's channels
// into the tint colour, a blink flashes toward its colour and gives the tint back.
#include "Assets.h"
#include "Entity.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "libs/misc/Tweenie.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "src/light/LitFixture.h"

namespace {

using namespace light::test;

class EntityDisplayGpu : public LitScene {
protected:
    void SetUp() override {
        LitScene::SetUp();
        Assets::gameElements = libs::gfx::slib::assets::Atlas::load(u"atlas/gameElements.atlas");
        pr::Game::ME = new pr::Game();
        level = pr::Level::create();
        level->scroller = lit;
        // Feet at (32, 48): a 16 x 16 picture over (24..40, 32..48).
        e = Entity::create(level, 1, 1);
        e->xr = 8.0 / 24;
        e->init();
        e->initSprite(Assets::gameElements, u"white");
        e->sprScaleX = e->sprScaleY = 4;
        e->isOutOfGame = false;
        for (int i = 0; i < 40; i++) e->spriteUpdate();  // the opacity has eased in
        square(0x000000, 0, 0, 64, 0, true);  // a black backdrop
    }
    void TearDown() override {
        pr::Game::ME = nullptr;
        Assets::gameElements = nullptr;
        LitScene::TearDown();
    }
    Rgba centre() { return px(shot(), 32, 40); }

    pr::Level* level = nullptr;
    Entity* e = nullptr;
};

TEST_F(EntityDisplayGpu, TintSumsTheChannelsIntoItsColour) {
    gltest::expectNear(centre(), {255, 255, 255, 255}, "white picture, no tint");
    e->colorize(0xFF0000);
    gltest::expectNear(centre(), {255, 0, 0, 255}, "tinted red");
    e->colorize(0x0000FF, 0.5);
    // Each channel: half its own value plus half the sum (3) times the tint: 0.5, 0.5, 2.
    gltest::expectNear(centre(), {128, 128, 255, 255}, "half a blue tint");
    e->uncolorize();
    gltest::expectNear(centre(), {255, 255, 255, 255}, "tint removed");
}

TEST_F(EntityDisplayGpu, BlinkFlashesTowardItsColourThenGivesTheTintBack) {
    e->colorize(0x00FF00);
    e->colorBlink(0x0000FF, 1, 0.1);
    level->tw->update(1);
    // The blend replaces the diagonal and adds the colour; the tint's other entries stay, so the
    // green of the tint still shows under the blue.
    Rgba flash = centre();
    EXPECT_GT(flash.b, 200) << "toward blue";
    EXPECT_LT(flash.r, 128);
    for (int i = 0; i < 10; i++) level->tw->update(1);
    gltest::expectNear(centre(), {0, 255, 0, 255}, "green tint again");
}

}  // namespace
