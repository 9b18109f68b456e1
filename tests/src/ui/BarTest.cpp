// Progress bars: which end caps a fill shows and where, the layout at a pixel scale, the text
// centred on the fill area, the lock symbols, and the bar as drawn.
#include "ui/Bar.h"

#include <gtest/gtest.h>

#include "g2d/ScaleGrid.h"
#include "libs/gfx/slib/HSprite.h"
#include "src/ui/UiFixture.h"
#include "ui/Text.h"

namespace {

class ui_Bar : public uitest::UiTest {};

std::string errorOf(ui::Bar* b, void (ui::Bar::*f)()) {
    try {
        (b->*f)();
    } catch (const rt::Error& e) {
        return e.message().toStdString();
    }
    return "no error";
}

}  // namespace

TEST_F(ui_Bar, CapsShowOnlyWhereTheFillMeetsAnEndOfTheBar) {
    struct Case {
        double from, to;
        bool left, right;
    };
    ui::Bar* b = ui::Bar::create();
    for (Case c : {Case{0, 1, true, true}, Case{0, 0, false, false}, Case{0.25, 1, false, true},
                   Case{0, 0.5, true, false}, Case{0.25, 0.75, false, false}, Case{1, 1, false, false}}) {
        b->updatePrimary(c.from, c.to);
        EXPECT_EQ(b->primaryLeft->visible, c.left) << c.from << ".." << c.to;
        EXPECT_EQ(b->primaryRight->visible, c.right) << c.from << ".." << c.to;
        EXPECT_DOUBLE_EQ(b->primary->get_x(), 3 + 200 * c.from) << c.from;
        EXPECT_DOUBLE_EQ(b->primary->get_scaleX(), 200 * (c.to - c.from)) << c.from << ".." << c.to;
        b->updateSecondary(c.from, c.to);
        EXPECT_EQ(b->secondaryLeft->visible, c.left) << "secondary " << c.from << ".." << c.to;
        EXPECT_EQ(b->secondaryRight->visible, c.right) << "secondary " << c.from << ".." << c.to;
    }
    EXPECT_DOUBLE_EQ(b->primaryPos.from, 1);
    EXPECT_DOUBLE_EQ(b->secondaryPos.to, 1);
}

TEST_F(ui_Bar, AFillUpdateMovesItsCapsToTheNewEnds) {
    // Built empty, then filled: the right cap must sit at the bar's right end, not where the
    // empty fill ended.
    ui::Bar* b = ui::Bar::create();
    b->updatePrimary(0, 1);
    EXPECT_DOUBLE_EQ(b->primaryRight->get_x(), 203);
    EXPECT_DOUBLE_EQ(b->primaryLeft->get_x(), 3);
    b->updateSecondary(0.5, 1);
    EXPECT_DOUBLE_EQ(b->secondaryRight->get_x(), 203);
    EXPECT_DOUBLE_EQ(b->secondaryLeft->get_x(), 103);
}

TEST_F(ui_Bar, LaysOutAtThePixelScale) {
    rootAt(2);
    ui::Bar* b = ui::Bar::create();
    b->updatePrimary(0, 0.5);
    b->setInnerSize(200, 20);
    EXPECT_EQ(b->padX, 6);
    EXPECT_EQ(b->padY, 6);
    EXPECT_EQ(b->outerWid, 212);
    EXPECT_EQ(b->outerHei, 32);
    EXPECT_EQ(b->bg->get_width(), 106);
    EXPECT_EQ(b->bg->get_height(), 16);
    EXPECT_DOUBLE_EQ(b->bg->get_scaleX(), 2);
    // The sample fill is 4 texels high: stretched to the 20-pixel fill area.
    EXPECT_DOUBLE_EQ(b->primary->get_scaleY(), 5);
    EXPECT_DOUBLE_EQ(b->primary->get_y(), 6);
    EXPECT_DOUBLE_EQ(b->primaryLeft->get_scaleX(), 2);
    EXPECT_DOUBLE_EQ(b->primaryRight->get_x(), 106);
    EXPECT_DOUBLE_EQ(b->icon->get_x(), 106);
    EXPECT_DOUBLE_EQ(b->icon->get_y(), 16);
    // At scale 2.5 the padding is truncated.
    Main::ME->pixelScale = 2.5;
    b->setInnerSize(101, 11);
    EXPECT_EQ(b->padX, 7);
    EXPECT_EQ(b->outerWid, 115);
    EXPECT_EQ(b->bg->get_width(), 46);
    EXPECT_EQ(b->bg->get_height(), 10);
    EXPECT_DOUBLE_EQ(b->icon->get_x(), 57);
}

TEST_F(ui_Bar, TheTextIsCentredOnTheFillArea) {
    ui::Bar* b = ui::Bar::create();
    b->setText(u"ABC");
    ui::Text* t = b->text;
    ASSERT_GT(t->get_textWidth(), 0);
    EXPECT_EQ(t->get_x(), (200 - static_cast<int>(t->get_textWidth() * t->get_scaleX())) * 0.5 + 3);
    EXPECT_EQ(t->get_y(), (20 - static_cast<int>(t->get_textHeight() * t->get_scaleY())) * 0.5 + 3);
    b->setInnerSize(100, 30);
    EXPECT_EQ(t->get_x(), (100 - static_cast<int>(t->get_textWidth() * t->get_scaleX())) * 0.5 + 3);
}

TEST_F(ui_Bar, ALockSymbolReplacesTheBarUntilTheNextFillUpdate) {
    ui::Bar* b = ui::Bar::create();
    EXPECT_FALSE(b->icon->visible);
    b->showLock();
    EXPECT_FALSE(b->wrapperBar->visible);
    EXPECT_TRUE(b->icon->visible);
    EXPECT_EQ(b->icon->groupName.toStdString(), "locked");
    EXPECT_DOUBLE_EQ(b->icon->get_x(), 103);
    EXPECT_DOUBLE_EQ(b->icon->get_y(), 13);
    b->showUnlock();
    EXPECT_EQ(b->icon->groupName.toStdString(), "unlocked");
    b->updateSecondary(0, 0.5);
    EXPECT_TRUE(b->wrapperBar->visible);
    EXPECT_FALSE(b->icon->visible);
}

TEST_F(ui_Bar, AKindTheLibraryLacksFailsAtBuildAndAMissingSymbolAtShow) {
    try {
        ui::Bar::create(u"nope");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message().toStdString().rfind("Unknown frame: nopeStartEnd", 0), 0u) << e.message().toStdString();
    }
    ui::Bar* b = ui::Bar::create();
    Assets::ui->groups->remove(u"locked");
    EXPECT_EQ(errorOf(b, &ui::Bar::showLock).rfind("Unknown frame: locked", 0), 0u);
}

TEST_F(ui_Bar, DrawsFrameFillsCapsAndTheLock) {
    ui::Bar* b = ui::Bar::create(u"cell", scene);
    b->setPosition(4, 4);
    b->setInnerSize(40, 8);  // fill area x 7..46, y 7..14
    b->updatePrimary(0, 0.5);
    b->updateSecondary(0.75, 1);
    gcore::Pixels* p = shot();
    const gltest::Rgba green{0x40, 0xB0, 0x50, 255}, red{0xD0, 0x30, 0x40, 255};
    gltest::expectNear(gltest::at(p, 6, 10), green, "left cap in the padding");
    gltest::expectNear(gltest::at(p, 20, 10), green, "primary fill");
    gltest::expectNear(gltest::at(p, 40, 10), red, "secondary fill");
    gltest::expectNear(gltest::at(p, 48, 10), red, "secondary right cap in the padding");
    gltest::Rgba empty = gltest::at(p, 32, 10);
    EXPECT_LT(empty.g, 0x40) << "no fill between the two";
    EXPECT_LT(gltest::at(p, 28, 10).g, 0x40) << "no right cap on a fill ending inside the bar";

    b->showLock();
    p = shot();
    gltest::expectNear(gltest::at(p, 4 + 23, 4 + 7), {0xE8, 0xB8, 0x30, 255}, "lock at the centre");
    EXPECT_LT(gltest::at(p, 6, 10).g, 0x40) << "the bar is hidden";
}
