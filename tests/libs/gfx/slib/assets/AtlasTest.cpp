#include "libs/gfx/slib/assets/Atlas.h"

#include <gtest/gtest.h>

#include <functional>

#include "g2d/Tile.h"
#include "g3d/impl/GlTestSupport.h"
#include "gcore/Res.h"
#include "gcore/res/Atlas.h"
#include "libs/gfx/slib/SlibFixture.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "mobile/Res.h"
#include "rt/Trace.h"

using libs::gfx::slib::SpriteLib;
using libs::gfx::slib::assets::Atlas;

namespace {

// An atlas whose contents are given by hand: entry name -> frames.
class FakeAtlas {
public:
    FakeAtlas() : atlas(new gcore::res::Atlas(nullptr)) {
        atlas->contents = new rt::Map<rt::String, rt::Array<gcore::res::AtlasFrame*>*>();
    }
    // n frames of 8 x 8 (untrimmed w x h, offsets dx, dy) on the given texture.
    FakeAtlas& add(const rt::String& name, rt::Int n = 1, g3d::mat::Texture* tex = nullptr, rt::Int w = 8, rt::Int h = 8,
                   rt::Int dx = 0, rt::Int dy = 0) {
        if (!tex) tex = page0;
        auto* list = new rt::Array<gcore::res::AtlasFrame*>();
        for (rt::Int i = 0; i < n; i++) {
            auto* t = new g2d::Tile(tex, 8 * i, 0, 8, 8, dx, dy);
            list->push(new gcore::res::AtlasFrame(t, w, h));
        }
        atlas->contents->set(name, list);
        return *this;
    }
    SpriteLib* convert(std::initializer_list<const char16_t*> oneBased = {},
                       std::initializer_list<const char16_t*> tags = {}) {
        auto* set = new rt::Map<rt::String, bool>();
        for (auto* s : oneBased) set->set(rt::String::fromUnits(s), true);
        auto* prio = new rt::Map<rt::String, rt::Int>();
        rt::Int n = static_cast<rt::Int>(tags.size()), i = 0;
        for (auto* s : tags) prio->set(rt::String::fromUnits(s), n - 1 - i++);
        return Atlas::convertToSlib(atlas, set, prio, u"test.atlas");
    }
    gcore::res::Atlas* atlas;
    g3d::mat::Texture* page0 = slibtest::texture(256, 64);
};

rt::Int frames(SpriteLib* l, const rt::String& name) {
    auto* g = l->groups->get(name);
    return g ? g->frames->length() : -1;
}

// Trace lines written while f runs.
std::string traced(const std::function<void()>& f) {
    std::string out;
    auto saved = rt::Trace::output;
    rt::Trace::output = [&](const rt::String& line) { out += line.toStdString() + "\n"; };
    f();
    rt::Trace::output = saved;
    return out;
}

}  // namespace

TEST(libs_gfx_slib_assets_Atlas, ScaledEntriesKeepTheirShortNameAndScaleTheirPicture) {
    SpriteLib* l = FakeAtlas().add(u"hero_mobiScale@0.5", 1, nullptr, 64, 48, 4, 2).convert();
    ASSERT_EQ(frames(l, u"hero"), 1);
    EXPECT_FALSE(l->groups->exists(u"hero_mobiScale@0.5"));
    auto* fd = l->groups->get(u"hero")->frames->get(0);
    EXPECT_EQ(fd->realWid, 32);
    EXPECT_EQ(fd->realHei, 24);
    EXPECT_EQ(fd->realX, -2);
    EXPECT_EQ(fd->realY, -1);
    EXPECT_EQ(fd->scale, 0.5);
}

TEST(libs_gfx_slib_assets_Atlas, EntryNamesGiveGroupsAndFrames) {
    FakeAtlas a;
    a.add(u"door_1").add(u"door_2").add(u"walk_3").add(u"fx/smoke", 5).add(u"ui/7").add(u"plain");
    for (rt::Int i = 0; i < 10; i++) a.add(u"coin" + rt::String::ofInt(i));
    SpriteLib* l = a.convert({u"door"});

    EXPECT_EQ(frames(l, u"door"), 2) << "one-based: door_1 and door_2 are frames 0 and 1";
    EXPECT_FALSE(l->groups->exists(u"door_1"));
    EXPECT_EQ(frames(l, u"walk"), 4) << "walk_3 is frame 3 of walk only";
    EXPECT_EQ(l->groups->get(u"walk")->frames->get(0), nullptr);
    EXPECT_FALSE(l->groups->exists(u"walk_3"));
    EXPECT_EQ(frames(l, u"coin"), 10);
    for (rt::Int i = 0; i < 10; i++) {
        rt::String n = u"coin" + rt::String::ofInt(i);
        ASSERT_EQ(frames(l, n), 1) << n.toStdString();
        EXPECT_EQ(l->groups->get(n)->frames->get(0), l->groups->get(u"coin")->frames->get(i)) << "the same record";
    }
    EXPECT_EQ(frames(l, u"smoke"), 5) << "a sequence drops its folder";
    EXPECT_FALSE(l->groups->exists(u"fx/smoke"));
    EXPECT_EQ(frames(l, u"ui/"), 8) << "ui/7 is frame 7 of ui/";
    EXPECT_EQ(frames(l, u"ui/7"), 1);
    EXPECT_FALSE(l->groups->exists(u"7")) << "no all-digit alias";
    EXPECT_FALSE(l->groups->exists(u"")) << "no empty alias";
    EXPECT_EQ(frames(l, u"plain"), 1);

    // Every group has its play order; equal lengths share one cached array.
    EXPECT_EQ(l->groups->get(u"door")->anim->length(), 2);
    EXPECT_EQ(l->groups->get(u"coin")->anim, Atlas::CACHE_ANIMS->get(10));
    EXPECT_EQ(l->groups->get(u"walk")->anim->get(3), 3);
    EXPECT_EQ(l->groups->get(u"coin3")->anim, l->groups->get(u"plain")->anim);
}

TEST(libs_gfx_slib_assets_Atlas, LongSequencesGetAPlayOrderOfTheirOwn) {
    SpriteLib* a = FakeAtlas().add(u"big", 300).add(u"twelve", 12).convert();
    SpriteLib* b = FakeAtlas().add(u"big", 300).add(u"dozen", 12).convert();
    EXPECT_EQ(a->groups->get(u"big")->anim->length(), 300);
    EXPECT_NE(a->groups->get(u"big")->anim, b->groups->get(u"big")->anim) << "above 255 frames: not cached";
    EXPECT_EQ(a->groups->get(u"twelve")->anim, b->groups->get(u"dozen")->anim);
}

TEST(libs_gfx_slib_assets_Atlas, FolderNamesGetShortAliases) {
    FakeAtlas a;
    a.add(u"ui/icons/sword").add(u"weapons/sword");
    SpriteLib* l = nullptr;
    std::string log = traced([&] { l = a.convert(); });
    ASSERT_TRUE(l->groups->exists(u"sword"));
    EXPECT_EQ(l->groups->get(u"sword"), l->groups->get(u"weapons/sword")) << "the group visited last";
    EXPECT_NE(log.find("Warning, duplicate short name: sword in test.atlas:weapons/sword"), std::string::npos) << log;
    EXPECT_NE(l->toString().toStdString().find("| sword (8x8)"), std::string::npos);
}

TEST(libs_gfx_slib_assets_Atlas, TagsChooseBetweenVariants) {
    // Without priorities a tagged name takes no part at all.
    SpriteLib* l = FakeAtlas().add(u"door.old").add(u"door.new").convert();
    EXPECT_EQ(l->groups->size(), 0);

    FakeAtlas a;
    auto* other = slibtest::texture(64, 64);
    a.add(u"door.old", 1, other).add(u"door.new").add(u"door.rare", 1, other);
    l = a.convert({}, {u"new", u"old"});
    ASSERT_EQ(frames(l, u"door"), 1);
    EXPECT_EQ(l->pages->get(l->groups->get(u"door")->frames->get(0)->page)->innerTex, a.page0) << "the most wanted tag";
    EXPECT_EQ(l->pages->length(), 2) << "pages of unchosen entries are still pages";
    EXPECT_EQ(l->normalPages->length(), 2);
    EXPECT_EQ(l->normalPages->get(1), nullptr);
}

TEST(libs_gfx_slib_assets_Atlas, TheLoadingTickRunsBetweenSteps) {
    rt::Int ticks = 0;
    Atlas::LOADING_TICK_FUN = [&] { ticks++; };
    FakeAtlas a;
    a.add(u"a").add(u"b", 2, slibtest::texture());
    a.convert();
    Atlas::LOADING_TICK_FUN = nullptr;
    EXPECT_EQ(ticks, 2 + 2 * 2 + 2) << "contents, two per page, slicing done, the end";
}

namespace {
class libs_gfx_slib_assets_AtlasPack : public gltest::GpuTest {};
}  // namespace

TEST_F(libs_gfx_slib_assets_AtlasPack, TheSampleAtlasesBecomeLibraries) {
    mobile::Res::initPak(rt::String::fromUtf8(VV_CONTENT_DIR) + u"/res");
    SpriteLib* ui = Atlas::load(u"atlas/ui.atlas");
    SpriteLib* icons = Atlas::load(u"atlas/icons.atlas");
    gcore::Res::set_loader(nullptr);

    EXPECT_EQ(ui->pages->length(), 1);
    EXPECT_EQ(ui->pages->get(0)->width, 128);
    EXPECT_EQ(frames(ui, u"coin"), 4);
    EXPECT_EQ(ui->groups->get(u"coin")->anim->length(), 4);
    auto* pointer = ui->groups->get(u"pointer")->frames->get(0);
    EXPECT_EQ(pointer->wid, 7);
    EXPECT_EQ(pointer->realWid, 9);
    g2d::Tile* t = ui->getTile(u"pointer", 0, 0.5, 0.5);
    EXPECT_EQ(t->width, 7);
    EXPECT_EQ(ui->toString().toStdString(),
              "| arrowLight (5x7)\n| boxInfo (12x12)\n| boxLegendary (113x113)\n| boxLine (9x9)\n| boxMain (8x8)\n| boxSelect (17x17)\n"
              "| boxValidation (20x20)\n"
              "| btnA (12x12)\n| btnNone (12x12)\n| button (24x12)\n"
              "| cellFull (1x4)\n| cellStartEnd (2x4)\n| checkOff (8x8)\n| checkOn (8x8)\n"
              "| coin (8x8) 4f animated(4f)\n| gradientBot (12x4)\n| gradientCorner (12x12)\n| gradientTop (12x4)\n"
              "| hourglass (5x7)\n"
              "| iconAffix (12x12) 13f animated(13f)\n| iconAffix12 (12x12)\n"
              "| iconBrutality (5x5)\n| iconBrutalityBig (16x13)\n| iconNeutral (5x5)\n| iconSurvive (5x5)\n"
              "| iconSurviveBig (16x13)\n"
              "| iconSynergyFire (12x12) 13f animated(13f)\n| iconSynergyFire12 (12x12)\n"
              "| iconSynergyFireOn (12x12) 13f animated(13f)\n| iconSynergyFireOn12 (12x12)\n"
              "| iconTactic (5x5)\n| iconTacticBig (16x13)\n"
              "| key (12x12) 13f animated(13f)\n| key12 (12x12)\n"
              "| keyboardLeft (8x16)\n| keyboardRight (8x16)\n| keyboardTile (1x16)\n"
              "| leaderboardDeath (8x8)\n| leaderboardStar (8x8)\n| leaderboardTime (8x8)\n"
              "| lifeBossStartEnd (2x4)\n| lifeFullBoss (1x4)\n| locked (8x8)\n| logoVarnholt (12x8)\n"
              "| logoVarnholtSmall (6x6)\n"
              "| panel (12x12)\n| perkBg (8x8)\n| pointer (7x7)\n| ps4Cross (12x12)\n"
              "| radioButtonOff (8x8)\n| radioButtonOn (8x8)\n| scrollUpBg (8x8)\n| selectLeftRight (6x8)\n| sliderButtonOff (6x10)\n| unlocked (8x8)\n| walterWhite (1x1)");

    EXPECT_EQ(frames(icons, u"dot"), 2);
    EXPECT_EQ(icons->groups->get(u"dot")->frames->get(0)->realWid, 8);
    EXPECT_EQ(frames(icons, u"heart"), 1);
}
