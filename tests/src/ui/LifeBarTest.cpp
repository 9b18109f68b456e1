#include "ui/LifeBar.h"

#include "g2d/Tile.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "src/ui/HudPiecesFixture.h"

namespace {

using libs::gfx::slib::HSpriteBE;

class ui_LifeBar : public uitest::HudPieces {
protected:
    static double width(HSpriteBE* e) { return e->scaleX * e->t->width; }
    static double height(HSpriteBE* e) { return e->scaleY * e->t->height; }
};

TEST_F(ui_LifeBar, FifteenByFiveHasAThirteenByThreeInside) {
    auto* b = new ui::LifeBar(0xFF0000, 15, 5, sb);
    EXPECT_DOUBLE_EQ(width(b->outline), 15);
    EXPECT_DOUBLE_EQ(height(b->outline), 5);
    for (HSpriteBE* e : {b->bg, b->bar}) {
        EXPECT_DOUBLE_EQ(width(e), 13);
        EXPECT_DOUBLE_EQ(height(e), 3);
    }
    EXPECT_DOUBLE_EQ(width(b->lastMax), 0);
    b->set_x(10);
    b->set_y(20);
    EXPECT_EQ(b->outline->x, 10);
    EXPECT_EQ(b->bar->x, 11);
    EXPECT_EQ(b->bg->y, 21);
}

TEST_F(ui_LifeBar, ValueIsClampedToTheBar) {
    struct Case {
        double v, width;
    };
    for (Case c : {Case{5, 6.5}, Case{20, 13}, Case{-3, 0}, Case{10, 13}}) {
        auto* b = new ui::LifeBar(0xFF0000, 15, 5, sb);
        b->init(10);
        b->set_v(c.v);
        EXPECT_DOUBLE_EQ(width(b->bar), c.width) << c.v;
    }
}

TEST_F(ui_LifeBar, TrailSlidesFromTheTwelfthFrame) {
    auto* b = new ui::LifeBar(0xFF0000, 15, 5, sb);
    b->init(10);
    b->set_v(10);
    b->set_v(5);
    double full = b->bar->scaleX * 2;  // the bar's scale before the hit
    EXPECT_DOUBLE_EQ(b->lastMax->scaleX, full);
    for (int f = 0; f < 11; f++) b->update(1);
    EXPECT_DOUBLE_EQ(b->lastMax->scaleX, full);
    b->update(1);
    EXPECT_DOUBLE_EQ(b->lastMax->scaleX, full - 0.08);
    // The same value again does not restart the pause.
    b->set_v(5);
    b->update(1);
    EXPECT_DOUBLE_EQ(b->lastMax->scaleX, full - 0.16);
    for (int f = 0; f < 200; f++) b->update(1);
    EXPECT_DOUBLE_EQ(b->lastMax->scaleX, b->bar->scaleX);
}

TEST_F(ui_LifeBar, BackgroundKeepsTheHueAtAThirdOfTheValue) {
    EXPECT_EQ(ui::LifeBar::bgColor(0xFF0000), 0x4D0000);
    for (rt::Int grey : {0x000000, 0xFFFFFF, 0x808080}) EXPECT_EQ(ui::LifeBar::bgColor(grey), 0x4D4D4D) << grey;
}

TEST_F(ui_LifeBar, DestroyEmptiesTheBatch) {
    auto* b = new ui::LifeBar(0x00FF00, 15, 5, sb);
    HSpriteBE* outline = b->outline;
    b->destroy();
    EXPECT_TRUE(outline->get_destroyed());
    EXPECT_EQ(b->bar, nullptr);
    b->set_v(3);  // harmless once destroyed
    b->update(1);
}

}  // namespace
