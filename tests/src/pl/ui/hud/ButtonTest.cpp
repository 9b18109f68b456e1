// Touch HUD buttons: looks and their alphas, active and visible, the touch area and its drawing,
// sizes, the highlight, skill buttons around a HUD widget, and the virtual pad.
#include "pl/ui/hud/Button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "g2d/Bitmap.h"
#include "g2d/Graphics.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/ScaleGrid.h"
#include "gcore/Event.h"
#include "gcore/res/Image.h"
#include "libs/misc/Tweenie.h"
#include "pl/MobileRes.h"
#include "pl/ui/hud/ButtonSkill.h"
#include "pl/ui/hud/SkillWidget.h"
#include "pl/ui/hud/VirtualPad.h"
#include "src/ui/UiFixture.h"
#include "ui/Process.h"
#include "ui/UIBox.h"

namespace {

using pl::ui::hud::Button;

// The root process's own frame (start-up screens, the stage follows the window) stays out of it.
struct SceneMain : Main {
    void update() override {}
    void onResize() override {}
    static SceneMain* make(g2d::Object* scene, rt::Float ps) {
        auto* m = new SceneMain();
        m->libs::Process::construct(nullptr);
        m->options = new Options();
        m->pixelScale = ps;
        m->createRoot(scene);
        return m;
    }
};

// A stand-in for the HUD's skill slot: a white 10 x 10 square in its own layer.
struct FakeSkill : g2d::Object, pl::ui::hud::SkillWidget {
    static FakeSkill* make(g2d::Object* parent) {
        auto* s = new FakeSkill();
        s->construct(parent);
        g2d::Bitmap::create(g2d::Tile::fromColor(0xFFFFFF, 10, 10), s);
        return s;
    }
    g2d::Object* skillDisplay() override { return this; }
    rt::Float skillPixelScale() override { return ps; }
    bool skillHasMainBg() override { return mainBg; }
    bool skillHasItem() override { return item; }
    bool skillIsFlaskOrHomunculus() override { return flask; }
    void skillResize() override { resizes++; }
    rt::Float ps = 1;
    bool mainBg = true, item = true, flask = false;
    int resizes = 0;
};

class pl_ui_hud_Button : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Main::ME = SceneMain::make(scene, 1);
    }
    void TearDown() override {
        if (!Main::ME->isDisposed()) Main::ME->disposeImmediately();
        libs::Process::CUSTOM_STAGE_WIDTH = libs::Process::CUSTOM_STAGE_HEIGHT = -1;
        UiTest::TearDown();
    }
    static g2d::Tile* jump() { return pl::MobileRes::Button()->jump->toTile(); }
    Button* button() {
        Button* b = Button::create(true, Main::ME->root);
        b->setPosition(32, 32);
        return b;
    }
};

TEST_F(pl_ui_hud_Button, LooksSwitchWithThePressedStateKeepingTilesThatThePressedLookLacks) {
    Button* b = button();
    b->setBackground();
    b->setIcon(jump());
    b->setIconAlpha(1, 0.5);
    b->setBackgroundAlpha(0.75, 0.25);
    ASSERT_NE(b->background, nullptr);
    EXPECT_EQ(b->background->get_width(), 46);
    EXPECT_DOUBLE_EQ(b->background->get_x(), -23) << "the frame is centred";
    EXPECT_DOUBLE_EQ(b->icon->get_x(), -16) << "the 32-pixel picture is centred";
    gltest::expectNear(gltest::at(shot(), 32, 32), {0x40, 0xB0, 0x50, 255}, "the jump picture at rest");

    auto* icon = static_cast<g2d::Bitmap*>(b->icon);
    g2d::Tile* shown = icon->tile;
    b->set_pressed(true);
    EXPECT_EQ(icon->tile, shown) << "no pressed tile: the same picture";
    EXPECT_DOUBLE_EQ(icon->alpha, 0.5);
    EXPECT_DOUBLE_EQ(b->background->alpha, 0.25);
    gltest::Rgba half = gltest::at(shot(), 32, 32);
    EXPECT_NEAR(half.g, 0xB0 / 2, 4) << "the picture at half alpha over a clear scene";

    g2d::Tile* other = pl::MobileRes::Button()->action->toTile();
    b->setIcon(jump(), other);
    EXPECT_EQ(icon->tile, other) << "a pressed tile replaces the picture while pressed";
    b->set_pressed(false);
    EXPECT_NE(icon->tile, other);
    EXPECT_DOUBLE_EQ(b->background->alpha, 0.75);

    b->resetIconAndBGallStates();
    EXPECT_EQ(b->icon, nullptr);
    EXPECT_EQ(b->background, nullptr);
    EXPECT_LT(gltest::at(shot(), 32, 32).a, 5) << "nothing drawn";
}

TEST_F(pl_ui_hud_Button, AnInactiveButtonStaysHiddenWithItsTouchArea) {
    Button* b = button();
    b->setBackground();
    b->setIcon(jump());
    b->set_active(false);
    EXPECT_FALSE(b->visible) << "turning inactive hides a visible button";
    b->set_visible(true);
    EXPECT_FALSE(b->visible);
    EXPECT_FALSE(b->icon->visible);
    EXPECT_FALSE(b->background->visible);
    EXPECT_FALSE(b->input->visible);
    b->showHighlight();
    EXPECT_EQ(b->boxHL, nullptr) << "no highlight on an inactive button";
    b->set_active(true);
    b->set_visible(true);
    EXPECT_TRUE(b->visible);
    EXPECT_TRUE(b->input->visible);
    EXPECT_TRUE(b->icon->visible);
}

TEST_F(pl_ui_hud_Button, TouchAreaKeepsItsCentreAndIsDrawnInItsColour) {
    Button* b = button();
    EXPECT_TRUE(b->input->propagateEvents);
    b->input->isEllipse = false;
    b->setInputSize(20, 10);
    EXPECT_DOUBLE_EQ(b->input->get_x(), -10);
    EXPECT_DOUBLE_EQ(b->input->get_y(), -5);
    b->setInputOffset(4, -6);  // centre at (4, -6)
    EXPECT_DOUBLE_EQ(b->input->get_x(), -6);
    EXPECT_DOUBLE_EQ(b->input->get_y(), -11);
    b->setInputSize(10, 30);  // around the same centre
    EXPECT_DOUBLE_EQ(b->input->get_x(), -1);
    EXPECT_DOUBLE_EQ(b->input->get_y(), -21);
    b->addInputOffset(-3, 1);
    EXPECT_DOUBLE_EQ(b->input->get_x(), -4);
    EXPECT_DOUBLE_EQ(b->input->get_y(), -20);

    b->set_touchAreaColor(0xFF0000);
    gcore::Pixels* p = shot();
    gltest::Rgba in = gltest::at(p, 32 - 4 + 5, 32 - 20 + 15);
    EXPECT_NEAR(in.r, 102, 4) << "red at alpha 0.4";
    EXPECT_LT(in.g, 5);
    EXPECT_LT(gltest::at(p, 32 - 6, 32).r, 5) << "left of the area";

    // An ellipse is a circle of half the height in the area's top-left square.
    b->input->isEllipse = true;
    b->setInputSize(20, 20);
    b->setInputOffset(0, 0);
    b->drawTouchArea();
    p = shot();
    EXPECT_NEAR(gltest::at(p, 32, 32).r, 102, 4) << "centre";
    EXPECT_LT(gltest::at(p, 32 - 9, 32 - 9).r, 5) << "corner outside the circle";
    b->showTouchArea(false);
    EXPECT_LT(gltest::at(shot(), 32, 32).r, 5);
}

TEST_F(pl_ui_hud_Button, VisualSizeScalesFrameAndPictureTogether) {
    Button* b = button();
    b->setBackground();
    b->setIcon(jump());
    b->setVisualSize(92, 92);  // the frame twice as large: the picture too
    EXPECT_EQ(b->get_bgWidth(), 92);
    EXPECT_EQ(b->get_iconWidth(), 64);
    EXPECT_DOUBLE_EQ(b->icon->get_x(), -32);
    EXPECT_DOUBLE_EQ(b->background->get_y(), -46);

    Button* bare = button();
    bare->setIcon(jump());
    bare->setVisualSize(20, 10);  // no frame: the picture takes the size
    EXPECT_EQ(bare->get_iconWidth(), 20);
    EXPECT_EQ(bare->get_iconHeight(), 10);
    EXPECT_EQ(bare->get_bgWidth(), 0);
}

TEST_F(pl_ui_hud_Button, HighlightBouncesFromOneOhFiveToOnePointThreeAndStartsAgain) {
    Button* empty = button();
    empty->showHighlight();
    EXPECT_EQ(empty->boxHL, nullptr) << "nothing to highlight";

    Button* b = button();
    b->setBackground();
    b->showHighlight();
    ASSERT_NE(b->boxHL, nullptr);
    EXPECT_EQ(b->boxHL->wid, static_cast<int>(std::round(46 * 1.05)));
    for (int i = 0; i < 29; i++) Main::ME->tw->update(1);
    EXPECT_GT(b->hlScale, 1.25);
    EXPECT_GT(b->boxHL->wid, 56);
    Main::ME->tw->update(1);
    Main::ME->tw->update(1);
    EXPECT_LT(b->hlScale, 1.2) << "a new bounce from 1.05";
    EXPECT_DOUBLE_EQ(b->boxHL->get_x(), -b->boxHL->wid / 2.0);
    b->hideHighlight();
    EXPECT_EQ(b->boxHL, nullptr);
    rt::Float s = b->hlScale;
    for (int i = 0; i < 10; i++) Main::ME->tw->update(1);
    EXPECT_DOUBLE_EQ(b->hlScale, s) << "the bounce ended with the highlight";
}

TEST_F(pl_ui_hud_Button, SkillButtonCentresTheWidgetInItsOwnLayerAndFramesIt) {
    auto* hudLayer = g2d::Layers::create(Main::ME->root);
    hudLayer->setPosition(5, 7);
    FakeSkill* w = FakeSkill::make(hudLayer);
    auto* b = pl::ui::hud::ButtonSkill::create(true, Main::ME->root);
    b->setBackground();
    b->setIconAlpha(0.75, 0.5);
    b->setBackgroundAlpha(0.75, 0.5);
    b->setCenterPosition(30, 40);
    b->setSkill(w);
    // With its main frame a slot is 32 x 42 units; the frame adds 3 units each side.
    EXPECT_EQ(b->get_iconWidth(), 32);
    EXPECT_EQ(b->get_iconHeight(), 42);
    EXPECT_EQ(b->background->get_width(), 38);
    EXPECT_EQ(b->background->get_height(), 48);
    EXPECT_DOUBLE_EQ(w->get_x(), 30 - 5 - 16);
    EXPECT_DOUBLE_EQ(w->get_y(), 40 - 7 - 21);
    EXPECT_EQ(w->parent, hudLayer) << "the widget stays in the HUD";
    EXPECT_GT(w->resizes, 0);

    struct Case { bool item, flask, pressed; double iconAlpha, bgAlpha; };
    for (Case c : {Case{true, false, true, 0.5, 0.5}, Case{true, false, false, 0.75, 0.75},
                   Case{false, false, true, 0.75, 0.75}, Case{false, true, true, 0.5, 0.5}}) {
        w->item = c.item;
        w->flask = c.flask;
        b->set_pressed(!c.pressed);
        b->set_pressed(c.pressed);
        EXPECT_DOUBLE_EQ(w->alpha, c.iconAlpha) << c.item << c.flask << c.pressed;
        if (c.item || c.flask) {
            EXPECT_DOUBLE_EQ(b->background->alpha, c.bgAlpha) << c.item << c.flask << c.pressed;
        }
    }
    b->set_visible(false);
    EXPECT_FALSE(w->visible) << "hidden with its button";
    b->setIcon(jump());
    EXPECT_EQ(b->icon, w) << "no picture of its own";
    w->mainBg = false;
    w->ps = 2;
    EXPECT_EQ(b->get_iconWidth(), 60);
}

// The joystick's display on a 400 x 300 stage, its base picture 64 pixels high.
class pl_ui_hud_VirtualPad : public pl_ui_hud_Button {
protected:
    void SetUp() override {
        pl_ui_hud_Button::SetUp();
        libs::Process::CUSTOM_STAGE_WIDTH = 400;
        libs::Process::CUSTOM_STAGE_HEIGHT = 300;
        pad = pl::ui::hud::VirtualPad::create(0.6, Main::ME->root);
        pad->joystickInput->onPush = [this](gcore::Event* e) { pushes.push_back({e->relX, e->relY}); };
    }
    pl::ui::hud::VirtualPad* pad = nullptr;
    struct Pt { rt::Float x, y; };
    std::vector<Pt> pushes;
    static gcore::Event* at(rt::Float x, rt::Float y) {
        auto* e = new gcore::Event(gcore::EventKind::EPush, x, y, 3);
        e->relX = x;
        e->relY = y;
        return e;
    }
};

TEST_F(pl_ui_hud_VirtualPad, SizeFollowsThePadScaleAndTheStickRestsHidden) {
    EXPECT_NEAR(pad->radius, 33.6, 1e-9);
    EXPECT_NEAR(pad->baseDisplay->get_scaleX(), 67.2 / 64, 1e-9);
    EXPECT_NEAR(pad->joystickInput->width, 67.2, 1e-9);
    EXPECT_TRUE(pad->joystickInput->isEllipse);
    EXPECT_DOUBLE_EQ(pad->baseDisplay->alpha, 0.6);
    EXPECT_FALSE(pad->stickDisplay->visible);
    pad->setPosition(100, 200);
    EXPECT_NEAR(pad->get_x(), 100, 1e-9);
    EXPECT_NEAR(pad->baseDisplay->get_x(), 100 - 33.6, 1e-9);
    EXPECT_NEAR(pad->joystickInput->get_y(), 200 - 33.6, 1e-9);

    struct Case { rt::Float x, y; bool shown; };
    for (Case c : {Case{0, 0, false}, Case{0.08, 0.05, false}, Case{0.1, 0.01, true}, Case{1, 0, true}}) {
        pad->syncStick(c.x, c.y);
        EXPECT_EQ(pad->stickDisplay->visible, c.shown) << c.x << "," << c.y;
    }
    // Stick centre at the pad's centre + radius × reading.
    rt::Float half = pad->stickDisplay->tile->width * pad->stickDisplay->get_scaleX() / 2;
    pad->syncStick(1, 0);
    EXPECT_NEAR(pad->stickDisplay->get_x() + half, 100 + 33.6, 1e-9);

    Main::ME->pixelScale = 2;
    pad->set_alpha(1);
    EXPECT_NEAR(pad->radius, 67.2, 1e-9);
    EXPECT_NEAR(pad->get_x(), 100, 1e-9) << "the centre stays";
    EXPECT_DOUBLE_EQ(pad->stickDisplay->alpha, 1);
}

TEST_F(pl_ui_hud_VirtualPad, AFixedPadHandsThePushOnInTheStickAreasCoordinates) {
    pad->setPosition(100, 200);
    pad->setInputSize(200, 150);
    pad->setInputPos(100, 200);
    EXPECT_DOUBLE_EQ(pad->padAreaInput->get_x(), 0);
    EXPECT_DOUBLE_EQ(pad->padAreaInput->get_y(), 125);
    pad->syncStick(1, 0);
    pad->padAreaInput->onPush(at(180, 20));  // screen (180, 145): outside the stick area
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_NEAR(pushes[0].x, 180 - (100 - 33.6), 1e-9);
    EXPECT_NEAR(pushes[0].y, 145 - (200 - 33.6), 1e-9);
    EXPECT_FALSE(pad->stickDisplay->visible);
    EXPECT_NEAR(pad->get_x(), 100, 1e-9) << "a fixed pad does not move";

    pad->set_visible(false);
    pad->padAreaInput->onPush(at(10, 10));
    EXPECT_EQ(pushes.size(), 1u) << "ignored while hidden";
    EXPECT_FALSE(pad->padAreaInput->visible);
    EXPECT_FALSE(pad->joystickInput->visible);
}

TEST_F(pl_ui_hud_VirtualPad, AFloatingPadComesUnderTheFingerWithinTheScreen) {
    Main::ME->options->floatingPad = true;
    pad->setInputSize(400, 300);
    pad->setInputPos(200, 150);
    struct Case { rt::Float x, y, cx, cy; };
    for (Case c : {Case{150, 100, 150, 100}, Case{0, 0, 33.6, 33.6}, Case{399, 299, 400 - 33.6, 300 - 33.6}}) {
        pushes.clear();
        pad->padAreaInput->onPush(at(c.x, c.y));
        EXPECT_NEAR(pad->get_x(), c.cx, 1e-9) << c.x;
        EXPECT_NEAR(pad->get_y(), c.cy, 1e-9) << c.y;
        ASSERT_EQ(pushes.size(), 1u);
        EXPECT_NEAR(pushes[0].x, 33.6, 1e-9) << "the stick area's centre";
        EXPECT_NEAR(pushes[0].y, 33.6, 1e-9);
    }
    pad->setPosition(-50, 500);
    pad->clampToScreen();
    EXPECT_NEAR(pad->get_x(), 33.6, 1e-9);
    EXPECT_NEAR(pad->get_y(), 300 - 33.6, 1e-9);

    pad->remove();
    EXPECT_EQ(pad->baseDisplay, nullptr);
    EXPECT_EQ(Main::ME->root->numChildren(), 0);
}

}  // namespace
