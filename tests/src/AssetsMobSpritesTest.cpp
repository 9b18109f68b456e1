// Stand-alone mob pictures made from the sample pack: their library, start group, pivot and
// resting animation, the kinds without a picture, the tinted flies, the light and the glow.
#include <gtest/gtest.h>

#include <string>

#include "Assets.h"
#include "Data.h"
#include "cdb/IndexId.h"
#include "g2d/Tile.h"
#include "g3d/Matrix.h"
#include "g3d/mat/Texture.h"
#include "g3d/Vector.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "shader/DirLighted.h"
#include "shader/GlowKey.h"
#include "src/AssetsPackFixture.h"
#include "support/Errors.h"

using libs::gfx::slib::HSprite;

namespace {

class AssetsMobSprites : public fixture::AssetsPack {
protected:
    void SetUp() override {
        fixture::AssetsPack::SetUp();
        ASSERT_TRUE(Assets::init());
    }
    static std::string pageOf(HSprite* s) { return s->lib->pages->get(0)->innerTex->name.toStdString(); }
    // The group the animation manager plays and whether it plays it in a loop; "" when idle.
    static std::string playing(HSprite* s, bool* looping) {
        auto* stack = s->get_anim()->stack;
        if (stack->isEmpty()) return "";
        *looping = stack->get(0)->plays > 1000;
        return stack->get(0)->group.toStdString();
    }
};

TEST_F(AssetsMobSprites, KindsShowTheirLibraryStartGroupPivotAndRestingLoop) {
    struct Case {
        const char16_t* id;
        const char* page;  // null: the shared game-elements library
        const char* group;
        double pivotY;
        const char* resting;  // the group played in a loop
    };
    const Case cases[] = {
        {u"Zombie", "atlas/zombie.png", "idle", 0, "idle"},
        {u"EliteSideKick", "atlas/zombie.png", "idle", 0, "idle"},
        // Starts inactive but a statue that has a resting animation plays it.
        {u"AxeStatue", "atlas/Statue4.png", "inactive", 0.5, "idle"},
        {u"Fly", "atlas/macFly.png", "fly", 0, "fly"},
        {u"BatDasher", nullptr, "brigitte", 0, ""},
        {u"BatDasherPurple", nullptr, "brigittePurple", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rt::String::fromUnits(c.id).toStdString());
        HSprite* s = nullptr;
        bool loaded = loads([&] { s = Assets::getSprMob(rt::String::fromUnits(c.id)); });
        ASSERT_NE(s, nullptr);
        if (c.page) {
            EXPECT_EQ(pageOf(s), c.page);
        } else {
            EXPECT_EQ(s->lib, Assets::gameElements);
            EXPECT_FALSE(loaded) << "no atlas of its own";
        }
        EXPECT_EQ(s->parent, nullptr);
        EXPECT_DOUBLE_EQ(s->pivot->centerFactorX, 0.5);
        EXPECT_DOUBLE_EQ(s->pivot->centerFactorY, c.pivotY);
        bool looping = false;
        std::string resting = playing(s, &looping);
        EXPECT_EQ(resting, c.resting);
        if (*c.resting) {
            EXPECT_TRUE(looping);
        } else {
            EXPECT_EQ(s->groupName.toStdString(), c.group) << "keeps its start group";
        }
        auto* lit = s->getShader<shader::DirLighted>();
        ASSERT_NE(lit, nullptr);
        EXPECT_EQ(lit->priority, 25);
        EXPECT_EQ(s->getShader<shader::GlowKey>(), nullptr) << "these rows have no glow colour";
    }
}

TEST_F(AssetsMobSprites, KindsShareOneLibraryThroughTheCache) {
    HSprite* a = Assets::getSprMob(u"Zombie");
    EXPECT_FALSE(loads([&] { EXPECT_EQ(Assets::getSprMob(u"EliteSideKick")->lib, a->lib); }));
    EXPECT_NE(a, Assets::getSprMob(u"Zombie"));
}

TEST_F(AssetsMobSprites, KindsWithoutPictureGiveNoneAndUnknownKindsFail) {
    for (const char16_t* id : {u"Giant", u"Beholder", u"BeholderTtcl", u"GenericEliteInfos", u"SewerTtcl", u"ShopMimic"})
        EXPECT_EQ(Assets::getSprMob(rt::String::fromUnits(id)), nullptr) << rt::String::fromUnits(id).toStdString();
    const rt::String tail = u" is not handle in this case because you forgot it or it's still in WIP section";
    struct Case {
        rt::String id;
        rt::String message;
    };
    // Ids are matched exactly: a different case is another kind.
    for (const Case& c : {Case{u"Queen", u"Queen" + tail}, Case{u"zombie", u"zombie" + tail},
                          Case{rt::String(), u"null" + tail}}) {
        EXPECT_EQ(vvtest::errorOf([&] { Assets::getSprMob(c.id); }), c.message.toStdString());
    }
}

TEST_F(AssetsMobSprites, InfectedFliesAreTintedWithTheirStrainColour) {
    struct Case {
        const char16_t* id;
        int r, g, b;
    };
    for (Case c : {Case{u"S_Fly", 53, 141, 141}, Case{u"S_ZombieFly", 176, 167, 102}}) {
        SCOPED_TRACE(rt::String::fromUnits(c.id).toStdString());
        HSprite* s = Assets::getSprMob(rt::String::fromUnits(c.id));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(pageOf(s), "atlas/macFly.png");
        double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0, a = 0.7;
        ASSERT_NE(s->color, nullptr);
        EXPECT_NEAR(s->color->x, r, 1e-6);
        EXPECT_NEAR(s->color->y, g, 1e-6);
        EXPECT_NEAR(s->color->z, b, 1e-6);
        EXPECT_NEAR(s->color->w, 178 / 255.0, 1e-6);
        g3d::Matrix* m = s->get_colorMatrix();
        ASSERT_NE(m, nullptr);
        const double expected[4][4] = {{0.3 + a * r, a * g, a * b, 0},
                                       {a * r, 0.3 + a * g, a * b, 0},
                                       {a * r, a * g, 0.3 + a * b, 0},
                                       {0, 0, 0, 1}};
        const double actual[4][4] = {{m->_11, m->_12, m->_13, m->_14},
                                     {m->_21, m->_22, m->_23, m->_24},
                                     {m->_31, m->_32, m->_33, m->_34},
                                     {m->_41, m->_42, m->_43, m->_44}};
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++) EXPECT_NEAR(actual[i][j], expected[i][j], 1e-6) << i << "," << j;
    }
    EXPECT_EQ(Assets::getSprMob(u"Fly")->get_colorMatrix(), nullptr) << "the plain fly is not tinted";
}

TEST_F(AssetsMobSprites, GlowFollowsTheMobRowUnlessTurnedOff) {
    rt::DynRecord* row = Data::mob->byId->get(u"Zombie");
    ASSERT_NE(row, nullptr);
    row->set(u"glowInnerColor", rt::Dyn(rt::Int{0x20C040}));
    row->set(u"glowOuterColor", rt::Dyn(rt::Int{0x104020}));

    auto* glow = Assets::getSprMob(u"Zombie")->getShader<shader::GlowKey>();
    ASSERT_NE(glow, nullptr);
    ASSERT_EQ(glow->getGlowDatas()->length(), 1);
    EXPECT_EQ(glow->getGlowData(0)->inner, 0x20C040);
    EXPECT_EQ(glow->getGlowData(0)->outer.value_or(-1), 0x104020);

    EXPECT_EQ(Assets::getSprMob(u"Zombie", false)->getShader<shader::GlowKey>(), nullptr);

    // Without an outer colour the glow sends the inner one.
    row->remove(u"glowOuterColor");
    glow = Assets::getSprMob(u"Zombie")->getShader<shader::GlowKey>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getGlowData(0)->outer.value_or(-1), 0x20C040);
}

}  // namespace
