#include "ui/StatusIcon.h"

#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "src/ui/HudPiecesFixture.h"

namespace {

using libs::gfx::slib::HSpriteBE;

class ui_StatusIcon : public uitest::HudPieces {
protected:
    ui::StatusIcon* icon(const char16_t* group = u"affectStun") {
        return new ui::StatusIcon(new HSpriteBE(sb, Assets::gameElements, rt::String::fromUnits(group), 0));
    }
    static bool red(ui::StatusIcon* i) { return i->icon->r == 1000 && i->icon->g == 0 && i->icon->b == 0; }
};

TEST_F(ui_StatusIcon, CentresItsSpriteAndSlowsItsAnimation) {
    auto* be = new HSpriteBE(sb, Assets::gameElements, u"affectStun", 0);
    be->get_anim()->play(u"affectStun", 99999);
    auto* i = new ui::StatusIcon(be);
    EXPECT_EQ(be->pivot->centerFactorX, 0.5);
    EXPECT_EQ(be->pivot->centerFactorY, 0.5);
    EXPECT_DOUBLE_EQ(be->get_anim()->stack->last()->speed, 0.2);
    EXPECT_TRUE(i->visible);
    EXPECT_FALSE(i->needToBlink());
}

TEST_F(ui_StatusIcon, BlinksRedForFourUpdatesThenWhiteForSix) {
    auto* i = icon();
    i->needToBlink = [] { return true; };
    std::string seen;
    for (int f = 0; f < 12; f++) {
        i->update(1);
        seen += red(i) ? 'R' : 'W';
    }
    EXPECT_EQ(seen, "RRRRWWWWWWRR");
}

TEST_F(ui_StatusIcon, WithoutBlinkKeepsItsColourAndFollowsItsOwner) {
    auto* i = icon();
    i->alpha = 0.4;
    i->update(1);
    EXPECT_FALSE(red(i));
    EXPECT_DOUBLE_EQ(i->icon->a, 0.4);
    i->set_visible(false);
    EXPECT_FALSE(i->icon->visible);
    i->update(1);
    EXPECT_FALSE(i->icon->visible);
    i->set_x(12);
    i->set_y(-3);
    EXPECT_EQ(i->icon->x, 12);
    EXPECT_EQ(i->icon->y, -3);
}

TEST_F(ui_StatusIcon, DisposeTakesTheSpriteOutOfTheBatch) {
    auto* i = icon();
    HSpriteBE* be = i->icon;
    i->dispose();
    EXPECT_EQ(i->icon, nullptr);
    EXPECT_TRUE(be->get_destroyed());
    i->update(1);  // harmless once disposed
}

}  // namespace
