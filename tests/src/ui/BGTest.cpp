// The menu background: its layers in drawing order, the default opacities outside a run, the
// lines and band placed by the paddings (and the band's alternative), the logo in the corner,
// a background without lines, and the two-tone wash drawn over the stage.
#include "ui/BG.h"

#include <cmath>

#include "g2d/Graphics.h"
#include "libs/gfx/slib/HSprite.h"
#include "mobile/Utils.h"
#include "src/ui/ScreenFixture.h"

namespace {

class ui_BG : public uitest::ScreenTest {
protected:
    ui::Process* screen() {
        ui::Process* p = ui::Process::create(Main::ME);
        p->createRoot();
        return p;
    }
};

}  // namespace

TEST_F(ui_BG, LayersAndDefaultOpacitiesOutsideARun) {
    ui::BG* bg = ui::BG::create(screen());
    ASSERT_EQ(bg->numChildren(), 6);
    g2d::Object* order[] = {bg->bgBlack, bg->bgColor, bg->logo, bg->botGradient, bg->topLine, bg->botLine};
    for (int i = 0; i < 6; i++) EXPECT_EQ(bg->getChildAt(i), order[i]) << i;
    EXPECT_NEAR(bg->bgBlack->alpha, 0.5, 1e-12);
    EXPECT_NEAR(bg->bgColor->alpha, 0.75, 1e-12);
    EXPECT_NEAR(bg->botGradient->alpha, 0.2, 1e-12);
    EXPECT_NEAR(bg->topLine->alpha, 0.2, 1e-12);
    EXPECT_EQ(bg->parent, nullptr);
}

TEST_F(ui_BG, LinesAndBandFollowThePaddingsOfTheStageHeight) {
    stage(1600, 1000);
    Main::ME->pixelScale = 2;
    rt::Int notch = mobile::Utils::hasNotch() ? 14 : 0;
    ui::BG* bg = ui::BG::create(screen());
    EXPECT_DOUBLE_EQ(bg->bgBlack->get_scaleX(), 1600);
    EXPECT_DOUBLE_EQ(bg->bgBlack->get_scaleY(), 1000);
    EXPECT_DOUBLE_EQ(bg->topLine->get_y(), 100);
    EXPECT_DOUBLE_EQ(bg->topLine->get_x(), 30);
    EXPECT_DOUBLE_EQ(bg->topLine->get_scaleX(), 1600 - 60);
    EXPECT_DOUBLE_EQ(bg->topLine->get_scaleY(), 2);
    EXPECT_DOUBLE_EQ(bg->botGradient->get_y(), 880 - notch);
    EXPECT_DOUBLE_EQ(bg->botLine->get_y(), 880 - notch);
    EXPECT_DOUBLE_EQ(bg->botLine->get_scaleX(), 1600 - 60);
    // The band is turned upright: its 4-pixel height spans the stage's width.
    EXPECT_DOUBLE_EQ(bg->botGradient->get_scaleY(), 1600 / 4.0);
    EXPECT_DOUBLE_EQ(bg->botGradient->get_scaleX(), 2);
    EXPECT_DOUBLE_EQ(bg->logo->get_x(), 1600);
    EXPECT_DOUBLE_EQ(bg->logo->get_y(), 1000);
    EXPECT_DOUBLE_EQ(bg->logo->get_scaleX(), 2);

    bg->topBotSame = true;
    bg->onResize();
    EXPECT_DOUBLE_EQ(bg->botGradient->get_y(), 900 - notch) << "as far from the bottom as the line from the top";
    EXPECT_DOUBLE_EQ(bg->topLine->get_y(), 100);
    bg->exceptionDeMerde = true;
    bg->onResize();
    EXPECT_DOUBLE_EQ(bg->topLine->get_y(), 120);

    stage(800, 500);  // a resize lays it out again
    bg->onResize();
    EXPECT_DOUBLE_EQ(bg->bgBlack->get_scaleX(), 800);
    EXPECT_DOUBLE_EQ(bg->logo->get_y(), 500);
}

TEST_F(ui_BG, WithoutLinesTheLayoutSkipsThem) {
    ui::BG* bg = ui::BG::create(screen(), false);
    EXPECT_EQ(bg->topLine, nullptr);
    EXPECT_EQ(bg->botLine, nullptr);
    EXPECT_EQ(bg->numChildren(), 4);
    stage(640, 360);
    bg->onResize();
    EXPECT_DOUBLE_EQ(bg->botGradient->get_y(), 360 - 0.12 * 360 - (mobile::Utils::hasNotch() ? 7 : 0));
}

TEST_F(ui_BG, TheWashGlowsLightInTwoCornersOverTheVeil) {
    stage(64, 64);
    ui::BG* bg = ui::BG::create(screen());
    bg->bgBlack->alpha = 1;
    bg->bgColor->alpha = 1;
    bg->botGradient->set_visible(false);
    bg->logo->set_visible(false);
    scene->addChild(bg);
    gcore::Pixels* s = shot();
    auto rgb = [&](int x, int y) {
        auto p = gltest::at(s, x, y);
        return (static_cast<int>(p.r) << 16) | (static_cast<int>(p.g) << 8) | static_cast<int>(p.b);
    };
    // co_colorBGLight at the top-left and bottom-right, co_colorBGDark in the middle.
    auto near = [](int got, int want) {
        for (int sh : {16, 8, 0})
            if (std::abs(((got >> sh) & 0xFF) - ((want >> sh) & 0xFF)) > 24) return false;
        return true;
    };
    EXPECT_TRUE(near(rgb(0, 0), 2767984)) << std::hex << rgb(0, 0);
    EXPECT_TRUE(near(rgb(63, 63), 2767984)) << std::hex << rgb(63, 63);
    EXPECT_TRUE(near(rgb(32, 32), 1054252)) << std::hex << rgb(32, 32);
}
