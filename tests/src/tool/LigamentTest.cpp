#include "tool/Ligament.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Assets.h"
#include "g2d/SpriteBatch.h"
#include "g2d/Tile.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "src/AssetsPackFixture.h"

namespace {

using libs::gfx::slib::HSpriteBE;

class tool_Ligament : public fixture::AssetsPack {
protected:
    void SetUp() override {
        AssetsPack::SetUp();
        Assets::gameElements = libs::gfx::slib::assets::Atlas::load(u"atlas/gameElements.atlas");
        batch = g2d::SpriteBatch::create((*Assets::gameElements->pages)[0]);
    }
    rt::Fn<rt::Float()> clock() {
        return [this] { return now; };
    }
    // A link of n neck pieces that does not sway (sway phase 0: cos = 1, three pixels when taut).
    tool::HomunculusLigament* link(rt::Int n) {
        auto* l = new tool::HomunculusLigament(batch, n, std::nullopt, 1, clock());
        l->oscilSpd = 0;
        return l;
    }
    static HSpriteBE* part(tool::Ligament* l, rt::Int i) { return (*l->parts)[i]; }
    g2d::SpriteBatch* batch = nullptr;
    rt::Float now = 1000;
};

}  // namespace

TEST_F(tool_Ligament, TwoPiecesSpanTheWholeLinkAndOneIsNotPlaced) {
    tool::HomunculusLigament* one = link(1);
    part(one, 0)->x = 5;
    one->render(0, 0, 100, 0, 0);
    EXPECT_DOUBLE_EQ(part(one, 0)->x, 5);
    tool::HomunculusLigament* two = link(2);
    two->offX = 10;
    part(two, 1)->x = -1;
    two->render(0, 20, 50, 60, 0.5);
    HSpriteBE* first = part(two, 0);
    EXPECT_DOUBLE_EQ(first->x, 10);
    EXPECT_DOUBLE_EQ(first->y, 20);
    EXPECT_NEAR(first->rotation, std::atan2(40, 40), 1e-12);
    EXPECT_NEAR(first->scaleX, std::hypot(40, 40) / 8, 1e-12) << "the link piece is 8 pixels long";
    EXPECT_DOUBLE_EQ(part(two, 1)->x, -1) << "the last piece keeps its place";
}

// Three pieces: the middle point is a quarter of each end plus half the control height.
TEST_F(tool_Ligament, TheCurveSagsInOverNinetyFramesUnlessTaut) {
    struct Case {
        rt::Float elapsed, tension, timeOfRender;
        rt::Float control;  // relative to the mid height 50
    };
    tool::HomunculusLigament* l = link(3);
    for (Case c : {Case{0, 0, 0, 7}, Case{45, 0, 0, 40 + 7}, Case{90, 0, 0, 80 + 7}, Case{200, 0, 0, 80 + 7},
                   Case{90, 0.5, 0, 40 + 5}, Case{90, 1, 0, 3 + 8}}) {
        now = 1000 + c.elapsed;
        // The shiver is 8 cos(0.8 t): t a multiple of 2 pi / 0.8 gives 8.
        if (c.tension >= 1) {
            now = 2 * M_PI / 0.8 * 200;
            l->initTime = now - 90;
        } else {
            l->initTime = 1000;
        }
        l->render(0, 0, 100, 100, c.tension);
        rt::Float mid = 0.5 * (50 + c.control) + 0.25 * 100;
        EXPECT_NEAR(part(l, 1)->x, 50, 1e-9);
        EXPECT_NEAR(part(l, 1)->y, mid, 1e-6) << c.elapsed << " frames, tension " << c.tension;
    }
}

TEST_F(tool_Ligament, PiecesAndTheirLook) {
    auto* tinted = new tool::HomunculusLigament(batch, 4, 0x336699, 0.5, clock());
    ASSERT_EQ(tinted->parts->length(), 4);
    EXPECT_TRUE(tinted->visible);
    EXPECT_DOUBLE_EQ(tinted->initTime, 1000);
    EXPECT_GE(tinted->oscilSpd, 0.01);
    EXPECT_LT(tinted->oscilSpd, 0.02);
    for (HSpriteBE* p : *tinted->parts) {
        EXPECT_EQ(p->groupName, u"ceilTurretLink");
        EXPECT_DOUBLE_EQ(p->a, 0.5);
        EXPECT_NEAR(p->g, 0x66 / 255.0, 1e-12);
        EXPECT_GE(std::fabs(p->scaleY), 0.5);
        EXPECT_LT(std::fabs(p->scaleY), 1);
        EXPECT_DOUBLE_EQ(p->pivot->centerFactorX, 0);
        EXPECT_DOUBLE_EQ(p->pivot->centerFactorY, 0.5);
        EXPECT_EQ(p->batch, batch);
    }
    auto* bramble = new tool::BrambleLigament(batch, 6, 3, 1, clock());
    for (HSpriteBE* p : *bramble->parts) {
        rt::Int v = p->groupName.substring(15).parseInt().value_or(-1);
        EXPECT_TRUE(v >= 3 && v <= 6) << p->groupName.utf8();
    }
    bramble->dispose();
    tinted->dispose();
    EXPECT_EQ(batch->first, nullptr) << "every piece left the batch";
}

TEST_F(tool_Ligament, BrambleVariantsByType) {
    struct Case {
        rt::Int type;
        rt::Int variants[5];
    };
    for (Case c : {Case{1, {8, 7, 7, 7, 7}}, Case{2, {2, 1, 1, 1, 1}}, Case{3, {3, 4, 5, 6, 6}}, Case{0, {1, 1, 1, 1, 1}},
                   Case{9, {1, 1, 1, 1, 1}}})
        for (rt::Int k = 0; k < 5; k++) EXPECT_EQ(tool::BrambleLigament::variant(c.type, k), c.variants[k]) << c.type;
}
