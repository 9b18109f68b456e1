#include "libs/gfx/slib/SpriteLib.h"

#include <gtest/gtest.h>

#include <functional>

#include "g2d/BatchElement.h"
#include "g2d/SpriteBatch.h"
#include "libs/gfx/LogCapture.h"
#include "libs/gfx/slib/FakeSprite.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/gfx/slib/SlibFixture.h"
#include "tool/CPoint.h"

using libs::gfx::slib::FrameData;
using libs::gfx::slib::SLBError;
using libs::gfx::slib::SpriteLib;
using libs::gfx::slib::TileFlipMode;
using slibtest::message;

namespace {

// A frame trimmed out of a 40 x 20 picture: 30 x 18 at (5, 4) of the page, its untrimmed
// origin 3 pixels left of the trimmed rectangle.
SpriteLib* trimmed() {
    SpriteLib* l = slibtest::lib();
    l->sliceCustom(u"hero", 0, 0, 5, 4, 30, 18, -3, 0, 40, 20);
    return l;
}

}  // namespace

TEST(libs_gfx_slib_SpriteLib, SlicingGrowsGroupsAndScalesTheUntrimmedPicture) {
    SpriteLib* l = slibtest::lib(2);
    l->sliceCustom(u"walk", 0, 0, 0, 0, 10, 12, 0, 0, 10, 12);
    l->sliceCustom(u"walk", 1, 2, 20, 0, 14, 8, 0, 0, 14, 8);
    auto* g = l->groups->get(u"walk");
    EXPECT_EQ(g->frames->length(), 3);
    EXPECT_EQ(g->frames->get(1), nullptr) << "a skipped index holds nothing";
    EXPECT_EQ(g->page, 1) << "page of the frame added last";
    EXPECT_EQ(g->maxWid, 14);
    EXPECT_EQ(g->maxHei, 12);
    EXPECT_EQ(l->currentGroup, g);

    FrameData* fd = l->sliceCustom(u"tiny", 0, 0, 0, 0, 20, 14, -5, -3, 33, 21, 0.5);
    EXPECT_EQ(fd->realWid, 16);
    EXPECT_EQ(fd->realHei, 10);
    EXPECT_EQ(fd->realX, -2) << "truncated toward zero";
    EXPECT_EQ(fd->realY, -1);
    g2d::Tile* t = l->getTile(u"tiny");
    EXPECT_EQ(t->width, 10);
    EXPECT_EQ(t->height, 7);
    EXPECT_DOUBLE_EQ(t->u2, 20 / 100.0) << "samples the unscaled rectangle";
    EXPECT_DOUBLE_EQ(t->v2, 14 / 50.0);

    // Two groups may share one frame record.
    l->resliceCustom(u"walk2", 0, fd);
    EXPECT_EQ(l->groups->get(u"walk2")->frames->get(0), fd);
    EXPECT_EQ(l->groups->get(u"walk2")->maxWid, 20);
}

TEST(libs_gfx_slib_SpriteLib, GroupRegistrationErrors) {
    SpriteLib* l = slibtest::lib();
    l->createGroup(u"a");
    try {
        l->createGroup(u"a");
        FAIL() << "duplicate accepted";
    } catch (const rt::Error& e) {
        ASSERT_NE(SLBError::of(e), nullptr);
        EXPECT_EQ(SLBError::of(e)->kind, SLBError::Kind::GroupAlreadyExists);
        EXPECT_EQ(SLBError::of(e)->name, rt::String(u"a"));
    }
    // A registered group without frames cannot be sliced into: slicing tries to create it.
    EXPECT_THROW(l->sliceCustom(u"a", 0, 0, 0, 0, 1, 1, 0, 0, 1, 1), rt::Error);

    auto* current = l->currentGroup;
    l->createGroup(rt::String());
    EXPECT_TRUE(l->groups->exists(rt::String())) << "registered under the null key";
    EXPECT_EQ(l->currentGroup, current) << "and currentGroup unchanged";

    SpriteLib* empty = slibtest::lib();
    try {
        empty->__defineAnim(rt::String(), rt::Array<rt::Int>::of({0}));
        FAIL();
    } catch (const rt::Error& e) {
        ASSERT_NE(SLBError::of(e), nullptr);
        EXPECT_EQ(SLBError::of(e)->kind, SLBError::Kind::NoCurrentGroup);
    }
}

TEST(libs_gfx_slib_SpriteLib, PlayOrdersMustStayInsideTheFrames) {
    SpriteLib* l = slibtest::lib();
    slibtest::strip(l, u"walk", 5);
    try {
        l->__defineAnim(u"walk", rt::Array<rt::Int>::of({0, 5}));
        FAIL();
    } catch (const rt::Error& e) {
        SLBError* err = SLBError::of(e);
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(err->kind, SLBError::Kind::AnimFrameExceeds);
        EXPECT_EQ(err->name, rt::String(u"walk"));
        EXPECT_EQ(err->text, rt::String(u"[0,5] 5"));
        EXPECT_EQ(err->frame, 5);
    }
    auto* order = rt::Array<rt::Int>::of({4, 3});
    EXPECT_EQ(l->__defineAnim(rt::String(), order)->anim, order) << "null name: the current group, array kept";
}

TEST(libs_gfx_slib_SpriteLib, TilesPlaceThePivotOfTheUntrimmedPicture) {
    struct Case {
        const char* what;
        rt::Float px, py;
        TileFlipMode flip;
        rt::Int dx, dy;
        bool uSwapped, vSwapped;
    };
    // realX -3, realWid 40, wid 30; realY 0, realHei 20, hei 18.
    for (Case c : {Case{"no pivot", 0, 0, TileFlipMode::None, 3, 0, false, false},
                   Case{"bottom middle", 0.5, 1.0, TileFlipMode::None, -17, -20, false, false},
                   Case{"mirrored", 0.5, 1.0, TileFlipMode::FlipX, -13, -20, true, false},
                   Case{"upside down", 0.5, 1.0, TileFlipMode::FlipY, -17, -18, false, true},
                   Case{"both", 0.5, 1.0, TileFlipMode::FlipXY, -13, -18, true, true}}) {
        g2d::Tile* t = trimmed()->getTile(u"hero", 0, c.px, c.py, c.flip);
        EXPECT_EQ(t->dx, c.dx) << c.what;
        EXPECT_EQ(t->dy, c.dy) << c.what;
        EXPECT_EQ(t->x, 5) << c.what;
        EXPECT_EQ(t->width, 30) << c.what;
        EXPECT_DOUBLE_EQ(c.uSwapped ? t->u2 : t->u, 0.05) << c.what;
        EXPECT_DOUBLE_EQ(c.vSwapped ? t->v2 : t->v, 0.08) << c.what;
    }
    // updTile keeps the tile's texture and only moves the rectangle.
    SpriteLib* l = trimmed();
    auto* own = new g2d::Tile(slibtest::texture(200, 100), 0, 0, 1, 1);
    EXPECT_EQ(l->updTile(own, u"hero"), own);
    EXPECT_DOUBLE_EQ(own->u2, 35 / 200.0);
}

TEST(libs_gfx_slib_SpriteLib, UnknownGroupsAndFramesAreNamed) {
    SpriteLib* l = slibtest::lib();
    l->sliceCustom(u"walk", 0, 0, 0, 0, 4, 4, 0, 0, 4, 4);
    l->sliceCustom(u"walk", 0, 2, 4, 0, 4, 4, 0, 0, 4, 4);
    EXPECT_EQ(message([&] { l->getTile(u"walk", 1); }), "Unknown group walk#1!");
    EXPECT_EQ(message([&] { l->getTile(u"walk", 3); }), "Unknown group walk#3!");
    EXPECT_EQ(message([&] { l->getTile(u"walk", -1); }), "Unknown group walk#-1!");
    EXPECT_EQ(message([&] { l->getTile(u"run"); }), "Unknown group run#0!");
    EXPECT_EQ(message([&] { l->getTileRandom(rt::String()); }), "Unknown group null");
    EXPECT_EQ(message([&] { l->getTileRandom(u"run"); }), "Unknown group run");
    // A null name for getTile means the current group.
    EXPECT_EQ(l->getTile(rt::String(), 2)->x, 4);
}

TEST(libs_gfx_slib_SpriteLib, RandomTilesDrawAmongTheGroupsFrames) {
    SpriteLib* l = slibtest::lib();
    slibtest::strip(l, u"rock", 4);
    rt::Int asked = -1;
    g2d::Tile* t = l->getTileRandom(u"rock", 0, 0, [&](rt::Int n) {
        asked = n;
        return 2;
    });
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(t->x, 20);
    for (rt::Int i = 0; i < 20; i++) {
        rt::Int x = l->getTileRandom(u"rock")->x;
        EXPECT_TRUE(x == 0 || x == 10 || x == 20 || x == 30) << x;
    }
    EXPECT_EQ(SpriteLib::defaultRandom(0), 0);
}

TEST(libs_gfx_slib_SpriteLib, BatchElementsTakeThePivotOnTheDrawnSize) {
    SpriteLib* l = trimmed();
    auto* batch = new g2d::SpriteBatch(l->pages->get(0));
    auto* first = batch->alloc(l->pages->get(0));
    g2d::BatchElement* e = l->be_get(batch, u"hero", 0, 0.5, 1.0);
    EXPECT_EQ(e->t->dx, -15) << "half of 30, trim offsets ignored";
    EXPECT_EQ(e->t->dy, -18);
    EXPECT_EQ(e->batch, batch);
    EXPECT_EQ(first->next, e) << "appended";
}

TEST(libs_gfx_slib_SpriteLib, SizesOfFrames) {
    SpriteLib* l = slibtest::lib();
    l->sliceCustom(u"walk", 0, 0, 0, 0, 4, 4, 0, 0, 6, 7);
    l->sliceCustom(u"walk", 0, 2, 0, 0, 4, 4, 0, 0, 8, 9);
    struct Case {
        const char16_t* name;
        rt::Int frame, cx, cy;
    };
    for (Case c : {Case{u"walk", 0, 6, 7}, Case{u"walk", 1, 0, 0}, Case{u"walk", 2, 8, 9}, Case{u"walk", 3, 0, 0},
                   Case{u"walk", -1, 0, 0}, Case{u"run", 0, 0, 0}, Case{nullptr, 0, 0, 0}}) {
        rt::String name = c.name ? rt::String::fromUnits(c.name) : rt::String();
        tool::CPoint* p = l->getTileSize(name, c.frame);
        EXPECT_EQ(p->cx, c.cx) << c.frame;
        EXPECT_EQ(p->cy, c.cy) << c.frame;
    }
    auto* all = l->getAllFramesSize(u"walk");
    ASSERT_EQ(all->length(), 3);
    EXPECT_EQ(all->get(1), nullptr);
    EXPECT_EQ(all->get(2)->cx, 8);
    EXPECT_EQ(l->getAllFramesSize(u"run")->length(), 0);
    EXPECT_EQ(l->getAllFramesSize(rt::String())->length(), 0);
    gfxtest::LogCapture log;
    EXPECT_EQ(l->getNormalMapFromGroup(u"walk"), nullptr);
    EXPECT_EQ(log.take(), "") << "a known group has no normal map either, silently";
    EXPECT_EQ(l->getNormalMapFromGroup(u"run"), nullptr);
    EXPECT_NE(log.take().find("No group named run found."), std::string::npos);
}

TEST(libs_gfx_slib_SpriteLib, TextListsGroupsSorted) {
    SpriteLib* l = slibtest::lib();
    slibtest::strip(l, u"walk", 3, 10, 12);
    l->sliceCustom(u"door", 0, 0, 0, 0, 24, 32, 0, 0, 24, 32);
    l->__defineAnim(u"door", rt::Array<rt::Int>::of({0}));
    l->groups->set(u"alias", l->groups->get(u"walk"));
    EXPECT_EQ(l->toString().toStdString(),
              "| alias (10x12) 3f animated(3f)\n| door (24x32)\n| walk (10x12) 3f animated(3f)");
}

TEST(libs_gfx_slib_SpriteLib, TextureHousekeeping) {
    SpriteLib* l = slibtest::lib(2);
    l->normalPages->set(1, g2d::Tile::fromTexture(slibtest::texture()));
    l->preventAutoDispose();
    EXPECT_EQ(l->pages->get(0)->innerTex->lastFrame, 0x7FFFFFFF);
    EXPECT_EQ(l->normalPages->get(1)->innerTex->lastFrame, 0x7FFFFFFF);

    rt::Int reallocated = 0;
    l->pages->get(1)->innerTex->realloc = [&] { reallocated++; };
    l->ensureTexturesAllocated();
    EXPECT_EQ(reallocated, 1) << "only the page that lost its copy and can come back";

    EXPECT_FALSE(l->isDestroyed());
    auto* page = l->pages->get(0);
    l->destroy();
    EXPECT_TRUE(l->isDestroyed());
    EXPECT_EQ(page->innerTex, nullptr);
    EXPECT_EQ(l->normalPages, nullptr);
    EXPECT_TRUE((new SpriteLib(new rt::Array<g2d::Tile*>()))->isDestroyed());
}

TEST(libs_gfx_slib_SpriteLib, TeardownRemovesEverySprite) {
    SpriteLib* l = slibtest::lib();
    slibtest::strip(l, u"walk", 2);
    // These sprites leave no list when removed: teardown must still end, removing each once.
    auto* a = new slibtest::FakeSprite(l);
    auto* b = new slibtest::FakeSprite(l);
    l->addChild(a);
    l->addChild(b);
    l->destroy();
    EXPECT_EQ(a->removed, 1);
    EXPECT_EQ(b->removed, 1);
    EXPECT_TRUE(l->children->isEmpty());
}

TEST(libs_gfx_slib_SpritePivot, CopiesOnlyThePairInForce) {
    libs::gfx::slib::SpritePivot a, b;
    a.setCoord(1, 2);
    a.copyFrom(&b);
    EXPECT_EQ(a.coordX, 1) << "an undefined pivot copies nothing";
    b.setCenterRatio(0.5, 1);
    a.copyFrom(&b);
    EXPECT_TRUE(a.usingFactor);
    EXPECT_FALSE(a.isUndefined);
    EXPECT_EQ(a.centerFactorY, 1);
    EXPECT_EQ(a.coordY, 2) << "the other pair keeps its values";
}
