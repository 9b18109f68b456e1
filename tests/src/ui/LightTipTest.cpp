// Light tips over entities: made once and reused, placed above or below the entity's interface
// anchor, fading in after their delay, permanent ones shown at once and under every flag.
#include "ui/LightTip.h"

#include "g2d/Flow.h"
#include "Viewport.h"
#include "pr/Game.h"
#include "libs/Process.h"
#include "src/EntityFixture.h"
#include "ui/Text.h"

namespace {

class ui_LightTip : public entitytest::EntityOnLevel {
protected:
    void SetUp() override {
        EntityOnLevel::SetUp();
        // The level's frame tells entities whether the camera of the current level sees them:
        // the camera looks at the level's first 800 x 600 pixels, where the entity stands.
        pr::Game::ME->curLevel = level;
        level->viewport->wid = 800;
        level->viewport->hei = 600;
        level->viewport->goTo(400, 300, true);
        e->hasGravity = false;  // the level's fixed steps run: the entity stays where it is seen
        e->isOnScreen = true;
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) libs::Process::updateAll(1);
    }
};

TEST_F(ui_LightTip, MadeOnceAndReusedWhereItIs) {
    ui::LightTip* t = e->createLightTip();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pos, Direction::Down);
    t->addText(u"Open");
    EXPECT_EQ(t->texts->length(), 1);
    EXPECT_EQ(e->createLightTip(Direction::Up), t);
    EXPECT_EQ(t->pos, Direction::Down);  // the first placement stays
    EXPECT_EQ(t->texts->length(), 0);    // cleared for the caller's content
    EXPECT_TRUE(t->visible);
    e->removeLightTip();
    EXPECT_FALSE(t->visible);
    EXPECT_FALSE(t->destroyed);
}

TEST_F(ui_LightTip, ConsoleFlagHidesANewTipAtOnce) {
    setConsoleFlag(u"lightTip");
    ui::LightTip* t = e->createLightTip();
    EXPECT_FALSE(t->visible);
}

TEST_F(ui_LightTip, SitsBelowOrAboveTheAnchorAtThePixelScale) {
    ui::LightTip* below = ui::LightTip::create(e, Direction::Down);
    ui::LightTip* above = ui::LightTip::create(e, Direction::Up);
    for (ui::LightTip* t : {below, above}) t->get_pixelScale = [] { return 3.0; };
    above->distance = 4;
    frames(1);
    EXPECT_EQ(below->root->get_y(), e->get_globalUiY() + 24);
    EXPECT_EQ(above->root->get_y(), e->get_globalUiY() - 231 - 4);
    EXPECT_EQ(above->root->get_x(), e->get_globalUiX());
}

TEST_F(ui_LightTip, FadesInAfterItsDelay) {
    ui::LightTip* t = e->createLightTip();
    t->setDelayS(0.5);
    frames(29);
    EXPECT_EQ(t->f->alpha, 0);
    frames(2);
    EXPECT_GT(t->f->alpha, 0);
    frames(60);
    EXPECT_GT(t->f->alpha, 0.95);
    // Off screen: hidden at once, back at its opacity.
    level->viewport->goTo(5000, 5000, true);
    frames(1);
    EXPECT_FALSE(t->root->visible);
    level->viewport->goTo(400, 300, true);
    frames(2);  // the level sees the entity again, then the tip shows
    EXPECT_TRUE(t->root->visible);
    // Hidden: fades out, then the root goes.
    t->hide();
    frames(40);
    EXPECT_LE(t->f->alpha, 0.03);
    EXPECT_FALSE(t->root->visible);
}

TEST_F(ui_LightTip, PermanentTipIsOpaqueAtOnceAndIgnoresHideUi) {
    setConsoleFlag(ui::Console::HIDE_UI);
    ui::LightTip* t = e->setPermanentLightTip(u"Shop", 0xFFCC00);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isPermanent);
    EXPECT_EQ(e->pText->rawText, rt::String(u"Shop"));
    EXPECT_EQ(e->pText->textColor, 0xFFCC00);
    frames(3);
    EXPECT_EQ(t->f->alpha, 1);
    EXPECT_TRUE(t->root->visible);
    ui::LightTip* plain = e->createLightTip();
    frames(1);
    EXPECT_FALSE(plain->root->visible);  // an ordinary tip obeys the flag
    e->removePermanentLightTip();
    EXPECT_TRUE(t->destroyed);
    EXPECT_EQ(e->permanentLT, nullptr);
}

TEST_F(ui_LightTip, EndsWithItsEntityAndGoesWithItsGraphics) {
    ui::LightTip* t = e->createLightTip();
    e->setPermanentLightTip(u"x");
    ui::LightTip* p = e->permanentLT;
    e->disposeGfx();
    EXPECT_TRUE(t->destroyed);
    EXPECT_TRUE(p->destroyed);
    EXPECT_EQ(e->lightTip, nullptr);
    EXPECT_EQ(e->pText, nullptr);
    frames(1);
    EXPECT_EQ(level->uiProcesses->length(), 0);

    Entity* other = make(2, 2);
    ui::LightTip* o = other->createLightTip();
    other->destroyed = true;
    frames(1);
    EXPECT_TRUE(o->destroyed);
}

TEST_F(ui_LightTip, BlurWithoutTipsDoesNothing) {
    e->onBlur();
    EXPECT_EQ(e->lightTip, nullptr);
    e->hideUI();
}

}  // namespace
