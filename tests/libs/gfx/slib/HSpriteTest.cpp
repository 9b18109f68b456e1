#include "libs/gfx/slib/HSprite.h"

#include <gtest/gtest.h>

#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "g3d/impl/GlTestSupport.h"
#include "gcore/Pixels.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SlibFixture.h"
#include "libs/gfx/slib/SpriteLib.h"

using gltest::at;
using gltest::expectNear;
using libs::gfx::slib::HSprite;
using libs::gfx::slib::HSpriteBatch;
using libs::gfx::slib::HSpriteBE;
using libs::gfx::slib::SpriteLib;

namespace {

constexpr rt::Int RED = static_cast<rt::Int>(0xFFFF0000u);
constexpr rt::Int GREEN = static_cast<rt::Int>(0xFF00FF00u);
constexpr rt::Int BLUE = static_cast<rt::Int>(0xFF0000FFu);
constexpr rt::Int YELLOW = static_cast<rt::Int>(0xFFFFFF00u);

// A page of the given colours, each an 8 x 8 square side by side; the last one is a 4 x 4
// square (a picture trimmed out of 8 x 8).
g3d::mat::Texture* page(std::initializer_list<rt::Int> colours, bool trimmedLast = false) {
    auto* p = gcore::Pixels::alloc(32, 8, gcore::PixelFormat::RGBA);
    rt::Int k = 0;
    for (rt::Int c : colours) {
        bool small = trimmedLast && k == static_cast<rt::Int>(colours.size()) - 1;
        for (rt::Int y = 0; y < (small ? 4 : 8); y++)
            for (rt::Int x = 0; x < (small ? 4 : 8); x++) p->setPixel(8 * k + x, y, c);
        k++;
    }
    return g3d::mat::Texture::fromPixels(p);
}

// walk: red, green on page 0, blue on page 1; trim: a yellow 4 x 4 in the middle of an 8 x 8
// picture; pair: red, green.
SpriteLib* twoPageLib() {
    auto* pages = new rt::Array<g2d::Tile*>();
    pages->push(g2d::Tile::fromTexture(page({RED, GREEN, YELLOW}, true)));
    pages->push(g2d::Tile::fromTexture(page({BLUE})));
    auto* l = new SpriteLib(pages, new rt::Array<g2d::Tile*>(2));
    l->sliceCustom(u"walk", 0, 0, 0, 0, 8, 8, 0, 0, 8, 8);
    l->sliceCustom(u"walk", 0, 1, 8, 0, 8, 8, 0, 0, 8, 8);
    l->sliceCustom(u"walk", 1, 2, 0, 0, 8, 8, 0, 0, 8, 8);
    l->__defineAnim(u"walk", rt::Array<rt::Int>::of({0, 1, 2}));
    l->sliceCustom(u"trim", 0, 0, 16, 0, 4, 4, -2, -2, 8, 8);
    l->__defineAnim(u"trim", rt::Array<rt::Int>::of({0}));
    return l;
}

SpriteLib* onePageLib() {
    auto* pages = new rt::Array<g2d::Tile*>();
    pages->push(g2d::Tile::fromTexture(page({RED, GREEN})));
    auto* l = new SpriteLib(pages, new rt::Array<g2d::Tile*>(1));
    slibtest::strip(l, u"pair", 2, 8, 8);
    return l;
}

class libs_gfx_slib_HSprite : public gltest::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        SpriteLib::TMOD = NAN;
        scene = new g2d::Scene();
        scene->setFixedSize(64, 64);
        scene->setElapsedTime(1 / 60.0);
        tex = target();
        sync();  // the scene goes on stage at its first synchronisation
    }
    void TearDown() override {
        SpriteLib::TMOD = NAN;
        GpuTest::TearDown();
    }
    void sync() {
        scene->ctx->start();
        scene->sync(scene->ctx);
    }
    gcore::Pixels* shot() {
        sync();
        tex->flags &= ~g3d::mat::flagBit(g3d::mat::TextureFlags::WasCleared);
        scene->drawTo(tex);
        return tex->capturePixels();
    }
    g2d::Scene* scene = nullptr;
    g3d::mat::Texture* tex = nullptr;
};

}  // namespace

TEST_F(libs_gfx_slib_HSprite, WithoutLibraryItShowsThePlaceholder) {
    HSprite* s = HSprite::create(nullptr, rt::String(), 0, scene);
    s->setPosition(10, 10);
    gcore::Pixels* p = shot();
    expectNear(at(p, 10, 10), {0x80, 0xFF, 0, 255}, "placeholder corner");
    expectNear(at(p, 13, 13), {0x80, 0xFF, 0, 255}, "placeholder, far corner");
    expectNear(at(p, 14, 13), {0, 0, 0, 0}, "right of the placeholder");
    // A pivot in factors centres the placeholder too.
    s->pivot->setCenterRatio(0.5, 0.5);
    p = shot();
    expectNear(at(p, 8, 8), {0x80, 0xFF, 0, 255}, "centred");
    expectNear(at(p, 12, 12), {0, 0, 0, 0}, "past the centred placeholder");
    EXPECT_EQ(s->toString(), rt::String(u"HSprite_null[0]"));
}

TEST_F(libs_gfx_slib_HSprite, TheSpriteIsCutFromItsPageAndPlacedByItsPivot) {
    SpriteLib* l = twoPageLib();
    HSprite* s = HSprite::create(l, u"trim", 0, scene);
    s->pivot->setCenterRatio(0.5, 0.5);
    s->setPosition(20, 20);
    HSprite* w = HSprite::create(l, u"walk", 1, scene);
    w->setPosition(40, 4);
    gcore::Pixels* p = shot();
    // The 8 x 8 picture centred on (20, 20): its trimmed 4 x 4 middle covers 18 .. 21.
    expectNear(at(p, 18, 18), {255, 255, 0, 255}, "trimmed picture, first pixel");
    expectNear(at(p, 21, 21), {255, 255, 0, 255}, "trimmed picture, last pixel");
    expectNear(at(p, 17, 18), {0, 0, 0, 0}, "left of it");
    expectNear(at(p, 22, 21), {0, 0, 0, 0}, "right of it");
    expectNear(at(p, 40, 4), {0, 255, 0, 255}, "frame 1 of walk");
    expectNear(at(p, 47, 11), {0, 255, 0, 255}, "frame 1 of walk, far corner");
    w->setFrame(2);
    p = shot();
    expectNear(at(p, 44, 8), {0, 0, 255, 255}, "frame 2 is on the second page");

    auto* b = s->getBounds(scene);
    EXPECT_EQ(b->xMin, 18);
    EXPECT_EQ(b->xMax, 22);
    // Pixel pivots truncate.
    s->pivot->setCoord(2.6, 0);
    p = shot();
    expectNear(at(p, 20, 22), {255, 255, 0, 255}, "dx = -trunc(2.6 - 2) = 0");
    expectNear(at(p, 19, 22), {0, 0, 0, 0}, "nothing left of the sprite's position");
}

TEST_F(libs_gfx_slib_HSprite, BindingChecksLibraryGroupAndFrame) {
    SpriteLib* l = twoPageLib();
    auto* empty = new SpriteLib(new rt::Array<g2d::Tile*>());
    EXPECT_EQ(slibtest::message([&] { HSprite::create(empty, u"walk"); }),
              "sprite sheet has no backing texture, please generate one");
    HSprite* s = HSprite::create(l, u"walk", 0, scene);
    EXPECT_EQ(slibtest::message([&] { s->set(l, u"trim", 2); }), "Unknown frame: trim(2)");
    EXPECT_EQ(s->frameData, nullptr);
    EXPECT_EQ(s->groupName, rt::String(u"trim"));
    EXPECT_EQ(slibtest::message([&] { s->setFrame(7); }), "Unknown frame: trim(7)");
    EXPECT_EQ(slibtest::message([&] { s->set(nullptr, u"run"); }), "Unknown frame: run(0)");
    s->set(nullptr, u"walk", 1);
    EXPECT_EQ(s->totalFrames(), 3);
    EXPECT_EQ(s->toString(), rt::String(u"HSprite_walk[1]"));

    // An undefined pivot takes the library's default factors at the first binding; a defined
    // one is kept.
    l->defaultCenterX = 0.5;
    l->defaultCenterY = 1;
    HSprite* a = HSprite::create(l, u"walk");
    EXPECT_TRUE(a->pivot->usingFactor);
    EXPECT_EQ(a->pivot->centerFactorY, 1);
    auto* c = new HSprite();
    c->pivot->setCoord(3, 4);
    c->set(l, u"walk");
    EXPECT_FALSE(c->pivot->usingFactor);
    EXPECT_EQ(c->pivot->coordX, 3);
}

TEST_F(libs_gfx_slib_HSprite, PageAndFrameChangesAreAnnounced) {
    SpriteLib* l = twoPageLib();
    HSprite* s = HSprite::create(l, u"walk", 0, scene);
    rt::Int pages = 0, frames = 0;
    s->onPageChange = [&] { pages++; };
    s->onFrameChange = [&] { frames++; };
    s->setFrame(1);
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(frames, 1);
    s->setFrame(2);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(s->rawTile->innerTex, l->pages->get(1)->innerTex);
}

TEST_F(libs_gfx_slib_HSprite, AnimationAdvancesOnlyWhileVisibleAndUnpaused) {
    SpriteLib* l = twoPageLib();
    HSprite* s = HSprite::create(l, u"walk", 0, scene);
    rt::Int allocs = 0;
    s->onAnimManAlloc = [&](libs::gfx::slib::AnimManager* m) {
        allocs++;
        m->genSpeed = 1.0;
    };
    s->get_anim()->play(u"walk")->loop();
    EXPECT_EQ(allocs, 1);
    sync();
    sync();
    EXPECT_EQ(s->frame, 1) << "one frame per 1/60 s after the first";
    s->set_visible(false);
    sync();
    sync();
    EXPECT_EQ(s->frame, 1) << "invisible: not animated";
    s->set_visible(true);
    sync();
    EXPECT_EQ(s->frame, 2) << "resumes where it stopped";
    SpriteLib::TMOD = 0;
    sync();
    sync();
    EXPECT_EQ(s->frame, 2) << "paused game";
    SpriteLib::TMOD = 2.5;
    sync();
    EXPECT_EQ(s->frame, 2) << "budget 1 + 2.5: three frames in one update, around the loop";

    // Off stage the manager ends; back on stage a new one is made on the next read.
    auto* old = s->get_anim();
    s->remove();
    EXPECT_TRUE(s->destroyed);
    EXPECT_TRUE(old->destroyed);
    EXPECT_EQ(l->children->length(), 0);
    scene->addChild(s);
    EXPECT_FALSE(s->destroyed);
    EXPECT_EQ(s->_animManager, nullptr);
    EXPECT_NE(s->get_anim(), old);
    EXPECT_EQ(allocs, 2);
    EXPECT_EQ(l->children->length(), 1);
}

TEST_F(libs_gfx_slib_HSprite, ReloadRebindsSpritesAndDestroyRemovesThem) {
    SpriteLib* l = twoPageLib();
    HSprite* s = HSprite::create(l, u"walk", 2, scene);
    s->get_anim()->play(u"walk")->loop();
    HSprite* t = HSprite::create(l, u"trim", 0, scene);

    // The new art: walk has two frames only (green, red), trim stays.
    auto* pages = new rt::Array<g2d::Tile*>();
    pages->push(g2d::Tile::fromTexture(page({GREEN, RED, YELLOW}, true)));
    pages->push(g2d::Tile::fromTexture(page({BLUE})));
    auto* other = new SpriteLib(pages);
    other->sliceCustom(u"walk", 0, 0, 0, 0, 8, 8, 0, 0, 8, 8);
    other->sliceCustom(u"walk", 0, 1, 8, 0, 8, 8, 0, 0, 8, 8);
    other->__defineAnim(u"walk", rt::Array<rt::Int>::of({1, 0}));
    other->sliceCustom(u"trim", 0, 0, 16, 0, 4, 4, -2, -2, 8, 8);
    other->__defineAnim(u"trim", rt::Array<rt::Int>::of({0}));
    l->reloadUsing(other);
    EXPECT_EQ(l->groups, other->groups);
    EXPECT_EQ(l->pages->get(0)->innerTex, pages->get(0)->innerTex);
    EXPECT_EQ(s->frame, 0) << "frame 2 is gone: back to 0";
    EXPECT_EQ(s->get_anim()->stack->get(0)->frames, other->groups->get(u"walk")->anim);
    s->setPosition(0, 0);
    gcore::Pixels* p = shot();
    expectNear(at(p, 1, 1), {0, 255, 0, 255}, "the new art of frame 0");

    auto* lacking = new SpriteLib(pages);
    lacking->sliceCustom(u"walk", 0, 0, 0, 0, 8, 8, 0, 0, 8, 8);
    EXPECT_EQ(slibtest::message([&] { l->reloadUsing(lacking); }), "Group trim is missing from the target SLib");

    l->reloadUsing(other);
    l->destroy();
    EXPECT_EQ(s->parent, nullptr);
    EXPECT_EQ(t->parent, nullptr);
    EXPECT_TRUE(l->isDestroyed());
}

TEST_F(libs_gfx_slib_HSprite, BatchElementsAnimateInOneDrawCall) {
    SpriteLib* l = onePageLib();
    EXPECT_EQ(slibtest::message([&] { new HSpriteBE(nullptr, twoPageLib(), u"walk"); }),
              "Cannot access tile when there is multiple pages");
    HSpriteBatch* b = HSpriteBatch::create(l->pages->get(0), scene);
    auto* e1 = new HSpriteBE(b, l, u"pair", 0);
    auto* e2 = new HSpriteBE(b, l, u"pair", 1);
    e2->x = 20;
    EXPECT_TRUE(e1->allocated);
    EXPECT_EQ(l->children->length(), 2);
    EXPECT_EQ(e2->toString(), rt::String(u"HSpriteBE_pair[1]"));
    e1->get_anim()->play(u"pair")->loop();
    EXPECT_TRUE(b->hasUpdate) << "reading the manager makes the batch update its elements";
    gcore::Pixels* p = shot();
    EXPECT_EQ(engine->drawCalls, 1);
    expectNear(at(p, 3, 3), {255, 0, 0, 255}, "first element, frame 0");
    expectNear(at(p, 23, 3), {0, 255, 0, 255}, "second element, frame 1");
    p = shot();
    expectNear(at(p, 3, 3), {0, 255, 0, 255}, "first element advanced");

    b->set_visible(false);
    shot();
    shot();
    EXPECT_EQ(e1->frame, 1) << "an invisible batch does not animate";

    // Leaving the stage unlists the elements; removing one ends it.
    b->remove();
    EXPECT_FALSE(e1->allocated);
    EXPECT_EQ(l->children->length(), 0);
    scene->addChild(b);
    EXPECT_EQ(l->children->length(), 2);
    e2->remove();
    EXPECT_TRUE(e2->destroyed);
    EXPECT_EQ(e2->batch, nullptr);
    EXPECT_EQ(l->children->length(), 1);
    EXPECT_EQ(slibtest::message([&] { e1->set(nullptr, rt::String(), 5); }), "Unknown frame: pair(5)");

    // Moving to a library that lacks the old group, with a group it has.
    auto* pages = new rt::Array<g2d::Tile*>();
    pages->push(g2d::Tile::fromTexture(page({BLUE})));
    auto* other = new SpriteLib(pages);
    slibtest::strip(other, u"dot", 1, 8, 8);
    e1->set(other, u"dot", 0);
    EXPECT_EQ(e1->groupName, rt::String(u"dot"));
    EXPECT_NE(e1->frameData, nullptr);
    EXPECT_EQ(l->children->length(), 0);
    EXPECT_EQ(other->children->length(), 1);
}

TEST_F(libs_gfx_slib_HSprite, BatchElementPixelPivotsRoundAwayFromZero) {
    SpriteLib* l = onePageLib();
    auto* e = new HSpriteBE(nullptr, l, u"pair", 0);
    e->pivot->setCoord(-2.5, 0);
    e->updateTile();
    EXPECT_EQ(e->t->dx, 3);
    e->pivot->setCoord(2.6, 0);
    e->updateTile();
    EXPECT_EQ(e->t->dx, -3);
    e->pivot->setCoord(0, 0);
    e->updateTile();
    EXPECT_EQ(e->t->dx, 0);
    e->pivot->setCenterRatio(0.5, 1);
    e->updateTile();
    EXPECT_EQ(e->t->dx, -4);
    EXPECT_EQ(e->t->dy, -8);
    // Frame callbacks: setFrame calls back before the tile moves, and only for a new frame.
    rt::Int calls = 0;
    e->onFrameChange = [&] { calls++; };
    e->setFrame(0);
    EXPECT_EQ(calls, 0);
    e->setFrame(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e->t->x, 8);
}
