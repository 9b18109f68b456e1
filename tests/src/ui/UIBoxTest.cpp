// Framed boxes and flow boxes: minimum sizes from the style's borders, frame sizes with their overhang,
// resizing, the secondary frame, the backgrounds, adjust, the logo and unknown styles.
#include "ui/UIBox.h"

#include <gtest/gtest.h>

#include "g2d/FlowProperties.h"
#include "g2d/Graphics.h"
#include "g2d/Interactive.h"
#include "g2d/Mask.h"
#include "g2d/ScaleGrid.h"
#include "g3d/Vector.h"
#include "src/ui/UiFixture.h"
#include "ui/FlowBox.h"

namespace {

class ui_UIBox : public uitest::UiTest {
protected:
    // Styles the sample atlas does not draw, cut from its page so that every style has a tile.
    void addStyle(const char16_t* name) {
        Assets::ui->sliceCustom(rt::String::fromUnits(name), 0, 0, 0, 0, 64, 64, 0, 0, 64, 64);
    }
};

std::string errorOf(void (*f)()) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.message().toStdString();
    }
    return "no error";
}

}  // namespace

TEST_F(ui_UIBox, SizesNeverGoBelowTheBordersAtScreenScale) {
    rootAt(3);
    ui::UIBox* b = ui::UIBox::drawBoxMain(0, 0);
    EXPECT_EQ(b->wid, 18);
    EXPECT_EQ(b->hei, 18);
    EXPECT_EQ(b->sg->get_width(), 10) << "6 + 2 x 2";
    EXPECT_EQ(b->sg->get_height(), 18) << "6 + 2 x 6";
    EXPECT_EQ(b->get_scaleX(), 3);
    EXPECT_EQ(b->parent, nullptr);

    Main::ME->pixelScale = 1;
    addStyle(u"boxLegendary");
    ui::UIBox* l = ui::UIBox::drawBoxLegendaryOutline(100, 100);
    EXPECT_EQ(l->wid, 112);
    EXPECT_EQ(l->hei, 112);
    ui::UIBox* big = ui::UIBox::drawBoxMain(40.5, 30.4, 0, 0);
    EXPECT_EQ(big->wid, 41) << "rounded half away from zero";
    EXPECT_EQ(big->hei, 30);
}

TEST_F(ui_UIBox, ResizingToTheSameRoundedSizeDoesNothing) {
    rootAt(2);
    addStyle(u"boxInfo");
    ui::UIBox* b = ui::UIBox::drawBoxInfo(40, 20, 2, 6, 0x102030, 0.8);
    ASSERT_NE(b->bg, nullptr);
    Main::ME->pixelScale = 3;  // a real resize would take the new scale
    b->onResize(40.4, 19.6);
    EXPECT_EQ(b->get_scaleX(), 2) << "nothing happened";
    EXPECT_EQ(b->sg->get_width(), 24);
    b->onResize(60, 30);
    EXPECT_EQ(b->wid, 60);
    EXPECT_EQ(b->sg->get_width(), 24) << "60 / 3 + 4";
    EXPECT_EQ(b->sg->get_height(), 22) << "30 / 3 + 12";
    EXPECT_EQ(b->get_scaleX(), 3);
    EXPECT_EQ(b->colorBG, 0x102030);
}

TEST_F(ui_UIBox, TheDialogsSecondFrameIsTwoUnitsTaller) {
    addStyle(u"boxDialog");
    ui::UIBox* b = ui::UIBox::drawBoxDialog(50, 50, 2, 6, 0x336699);
    ASSERT_NE(b->secondarySg, nullptr);
    EXPECT_EQ(b->getChildLayer(b->secondarySg), 3);
    EXPECT_EQ(b->getChildLayer(b->sg), 2);
    b->onResize(80, 40);
    EXPECT_EQ(b->secondarySg->get_height(), b->sg->get_height() + 2);
    EXPECT_EQ(b->secondarySg->get_width(), b->sg->get_width());
    EXPECT_NEAR(b->sg->color->x, 0x33 / 255.0, 1e-9);
    EXPECT_NEAR(b->sg->color->z, 0x99 / 255.0, 1e-9);
}

TEST_F(ui_UIBox, AdjustMovesTheOverhangOutsideAndSurvivesResizes) {
    rootAt(2);
    ui::UIBox* b = ui::UIBox::drawBoxMain(30, 30, 3, 5, 0x151E3D, true);
    EXPECT_TRUE(b->isAdjusted);
    EXPECT_EQ(b->get_x(), -6);
    EXPECT_EQ(b->get_y(), -10);
    b->setPosition(0, 0);
    b->onResize(50, 50);
    EXPECT_EQ(b->get_x(), -6);
}

TEST_F(ui_UIBox, ValidationBoxHasTheLogoAndTheTwoToneBackground) {
    ui::UIBox* b = ui::UIBox::drawBoxValidation(40, 30, 0, 0, true);
    ASSERT_NE(b->logoVH, nullptr);
    ASSERT_NE(b->bgDuo, nullptr);
    EXPECT_EQ(b->getChildLayer(b->maskLogo), 1);
    EXPECT_EQ(b->getChildLayer(b->bgDuo), 0);
    EXPECT_EQ(b->logoVH->get_x(), 38);
    b->onResize(50, 40);
    EXPECT_EQ(b->maskLogo->width, 50);
    EXPECT_EQ(b->logoVH->get_y(), 38);

    // Drawn: the frame's outer ring, the light corner of the background fading to dark, the
    // logo in the bottom-right corner.
    scene->addChild(b);
    b->setPosition(4, 4);
    gcore::Pixels* p = shot();
    gltest::expectNear(gltest::at(p, 4, 20), {0x8A, 0x9A, 0xBA, 255}, "frame ring");
    gltest::Rgba corner = gltest::at(p, 7, 7), edge = gltest::at(p, 30, 7);
    EXPECT_GT(corner.b, edge.b + 0x20) << "the light corner";
    EXPECT_EQ(edge.a, 255) << "opaque";
    gltest::expectNear(gltest::at(p, 50, 40), {0xE8, 0xB8, 0x30, 255}, "logo");
}

TEST_F(ui_UIBox, UnknownStylesFail) {
    EXPECT_EQ(errorOf([] { ui::UIBox::create(u"boxNope", 1, 1, 0, 0); }),
              "You forget to set BorderW & BorderH in UIBox for boxNope");
    EXPECT_EQ(errorOf([] { ui::UIBox::drawBoxMain(1, 1)->addSecondaryBox(u"boxCollecorDialog"); }),
              "You forget to set BorderW & BorderH in UIBox for boxCollecorDialog");
}

// -- flow boxes --

TEST_F(ui_UIBox, AFlowBoxPadsItsContentAndCentresItsFrameOnIt) {
    rootAt(2);
    ui::FlowBox* f = ui::FlowBox::createBoxMain(scene, 3, 4, 0x151E3D);
    f->padTop = 10;
    g2d::Object* content = g2d::Bitmap::create(g2d::Tile::fromColor(0xFFFFFF, 30, 20), f);
    ASSERT_NE(content, nullptr);
    f->reflow();
    EXPECT_EQ(f->paddingTop, 20);
    EXPECT_EQ(f->paddingBottom, 8);
    EXPECT_EQ(f->paddingLeft, 6);
    EXPECT_EQ(f->paddingRight, 6);
    EXPECT_EQ(f->calculatedWidth, 42);
    EXPECT_EQ(f->calculatedHeight, 48);
    EXPECT_EQ(f->box->wid, 42);
    EXPECT_EQ(f->box->hei, 48);
    EXPECT_EQ(f->box->get_x(), 0) << "a frame without overhang sits on the flow";
    EXPECT_EQ(f->interactive->width, 42);
    EXPECT_TRUE(f->interactive->propagateEvents);

    // Emptying the flow keeps the frame.
    f->removeChildren();
    EXPECT_EQ(f->box->parent, f);
    EXPECT_TRUE(f->getProperties(f->box)->isAbsolute);
}

TEST_F(ui_UIBox, AValidationFlowBoxOutsideALevelTakesTheDefaultOpacities) {
    rootAt(2);
    ui::FlowBox* f = ui::FlowBox::createBoxValidationWithBiomeParam(scene, 2, 2);
    ASSERT_NE(f->blackBG, nullptr);
    EXPECT_EQ(f->box->alpha, 0.75);
    EXPECT_EQ(f->blackBG->alpha, 0.5);
    g2d::Bitmap::create(g2d::Tile::fromColor(0xFFFFFF, 40, 40), f);
    f->reflow();
    EXPECT_EQ(f->calculatedWidth, 48);
    // The backdrop fills the frame inset by two units (4 pixels).
    EXPECT_EQ(f->blackBG->get_scaleX(), f->box->wid - 8);
    EXPECT_EQ(f->blackBG->get_x(), f->box->get_x() + 4);
    EXPECT_LT(f->children->indexOf(f->blackBG), f->children->indexOf(f->box)) << "under the frame";
}
