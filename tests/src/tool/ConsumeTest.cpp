#include "tool/Consume.h"

#include <gtest/gtest.h>

#include "Assets.h"
#include "Main.h"
#include "Options.h"
#include "g2d/SceneShot.h"
#include "g2d/Tile.h"
#include "g2d/col/Point.h"
#include "g3d/mat/Texture.h"
#include "gcore/Pixels.h"
#include "libs/Rand.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/_HParticle/HParticleList.h"
#include "libs/gfx/_HParticle/HParticleNode.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Bytes.h"
#include "rt/Error.h"
#include "shader/Consume.h"

namespace {

using g2d::col::Point;

// A 64 x 64 page: a 40 x 40 red body at (0, 0) and two 16 x 16 black bite frames at (40, 0)
// and (40, 16); the rest transparent.
g3d::mat::Texture* page() {
    auto* bytes = rt::Bytes::alloc(64 * 64 * 4);
    for (rt::Int y = 0; y < 64; y++)
        for (rt::Int x = 0; x < 64; x++) {
            rt::Int at = (x + y * 64) * 4;
            bool body = x < 40 && y < 40;
            bool bite = x >= 40 && x < 56 && y < 32;
            bytes->set(at, body ? 255 : 0);
            bytes->set(at + 3, body || bite ? 255 : 0);
        }
    auto* t = new g3d::mat::Texture(64, 64);
    t->uploadPixels(new gcore::Pixels(64, 64, bytes, gcore::PixelFormat::RGBA));
    return t;
}

libs::gfx::slib::SpriteLib* library(rt::Int pages) {
    auto* tex = page();
    auto* p = new rt::Array<g2d::Tile*>();
    for (rt::Int i = 0; i < pages; i++) p->push(g2d::Tile::fromTexture(tex));
    auto* lib = new libs::gfx::slib::SpriteLib(p);
    lib->sliceCustom(u"body", 0, 0, 0, 0, 40, 40, 0, 0, 40, 40);
    lib->sliceCustom(u"consumePart", 0, 0, 40, 0, 16, 16, 0, 0, 16, 16);
    lib->sliceCustom(u"consumePart", 0, 1, 40, 16, 16, 16, 0, 0, 16, 16);
    return lib;
}

class tool_Consume : public gltest::SceneShot {
protected:
    void SetUp() override {
        SceneShot::SetUp();
        Main::ME = new Main();
        Main::ME->options = new Options();
        Assets::fx = library(1);
        spr = libs::gfx::slib::HSprite::create(Assets::fx, u"body", 0, scene);
    }
    void TearDown() override {
        Main::ME = nullptr;
        Assets::fx = nullptr;
        SceneShot::TearDown();
    }
    libs::gfx::slib::HSprite* spr = nullptr;
};

// Every live bite, oldest first.
rt::Array<libs::gfx::HParticle*>* bites(tool::Consume* c) {
    auto* out = new rt::Array<libs::gfx::HParticle*>();
    for (auto* n = c->parts->busyList_Killable->first(); n->p; n = n->next) out->push(n->p);
    return out;
}

}  // namespace

TEST(tool_ConsumePoints, BitesLieInsideTheFrameInTheOrderOfTheDirection) {
    struct Case {
        tool::ConsumeDir dir;
        bool byX;
        bool descending;
    };
    for (Case c : {Case{tool::ConsumeDir::Left, true, true}, Case{tool::ConsumeDir::Right, true, false},
                   Case{tool::ConsumeDir::Down, false, false}, Case{tool::ConsumeDir::Up, false, true}}) {
        rt::Array<Point*>* pts = tool::Consume::genPoints(60, 40, 12, c.dir, new libs::Rand(0));
        rt::Array<Point*>* again = tool::Consume::genPoints(60, 40, 12, c.dir, new libs::Rand(0));
        ASSERT_EQ(pts->length(), 12);
        for (rt::Int i = 0; i < 12; i++) {
            Point* p = (*pts)[i];
            EXPECT_GT(p->x, 0);
            EXPECT_LT(p->x, 60);
            EXPECT_GT(p->y, 0);
            EXPECT_LT(p->y, 40);
            EXPECT_EQ(p->x, (*again)[i]->x) << "the same pattern every time";
            EXPECT_EQ(p->y, (*again)[i]->y);
            if (i == 0) continue;
            Point* q = (*pts)[i - 1];
            rt::Float a = c.byX ? q->x : q->y, b = c.byX ? p->x : p->y;
            if (c.descending)
                EXPECT_GE(a, b) << i;
            else
                EXPECT_LE(a, b) << i;
        }
    }
}

TEST_F(tool_Consume, TheMaskIsTheFramesSizeAndItsShaderReplacesAnOldOne) {
    auto* old = new shader::Consume(nullptr, false);
    spr->addShader(old);
    auto* c = new tool::Consume(spr, true);
    EXPECT_EQ(c->wid, 40);
    EXPECT_EQ(c->hei, 40);
    EXPECT_EQ(c->map->width, 40);
    EXPECT_EQ(c->map->height, 40);
    EXPECT_EQ(c->map->filter, g3d::mat::Filter::Nearest);
    EXPECT_EQ(c->parts->size, 32);
    EXPECT_FALSE(c->root->visible) << "the mask scene is shown only while it is rendered";
    auto* s = spr->getShader<shader::Consume>();
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s, old);
    EXPECT_EQ(s->map__, c->map);
    EXPECT_EQ(s->useGlow__, 1);
    EXPECT_EQ(s->priority, 30);
    rt::Int n = 0;
    for (gsl::ShaderList* l = spr->shaders; l; l = l->next) n += dynamic_cast<shader::Consume*>(l->s) ? 1 : 0;
    EXPECT_EQ(n, 1);
    EXPECT_EQ((new tool::Consume(spr, false), spr->getShader<shader::Consume>()->useGlow__), 0);
}

TEST_F(tool_Consume, AnEffectsLibraryOfTwoPagesIsRefused) {
    Assets::fx = library(2);
    try {
        new tool::Consume(spr, true);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message().toStdString(), "Cannot access tile when there is multiple pages");
    }
}

// The hero's corpse: 12 bites over 0.8 s, each growing in 0.7 s.
TEST_F(tool_Consume, BitesStartOneAfterAnotherOverTheSpread) {
    auto* c = new tool::Consume(spr, true);
    c->consume(12, 0.8, 1.5);
    rt::Array<libs::gfx::HParticle*>* b = bites(c);
    ASSERT_EQ(b->length(), 12);
    for (rt::Int i = 0; i < 12; i++) {
        libs::gfx::HParticle* p = (*b)[i];
        EXPECT_NEAR(p->delayF, (i + 1) / 12.0 * 0.8 * 30, 1e-9) << i;
        EXPECT_FALSE(p->visible) << "every bite waits for its turn";
        EXPECT_NEAR(p->animSpd, (2 / 30.0) / 0.7, 1e-12);
        EXPECT_DOUBLE_EQ(p->rLifeF, 999 * 30) << "a bite outlives the effect";
        EXPECT_EQ(p->t->dx, -8);
        EXPECT_EQ(p->t->dy, -8);
    }
    EXPECT_NEAR((*b)[11]->delayF, 24, 1e-9);
    // A second consumption starts afresh: the pool holds only the new bites.
    c->consume(3, 0.3, 1);
    EXPECT_EQ(c->parts->nalloc, 3);
    // More bites than the pool holds: the surplus gets none and the first ones stay.
    c->consume(40, 1, 2);
    EXPECT_EQ(c->parts->nalloc, 32);
    EXPECT_EQ(c->parts->excessAllocs, 0);
}

// One bite, started at once: once the scene has synchronised it (the mask scene lives in the
// sprite's scene), the mask is black under the bite and white elsewhere.
TEST_F(tool_Consume, TheMaskDarkensWhereTheBitesAre) {
    auto* c = new tool::Consume(spr, false);
    c->consume(1, 0, 1);
    c->update(1);
    shot();
    c->update(1);
    EXPECT_FALSE(c->root->visible);
    libs::gfx::HParticle* bite = (*bites(c))[0];
    rt::Int bx = static_cast<rt::Int>(bite->x), by = static_cast<rt::Int>(bite->y);
    ASSERT_TRUE(bx >= 4 && bx < 36 && by >= 4 && by < 36) << bx << "," << by;
    gcore::Pixels* p = c->map->capturePixels();
    // The bite is 16 pixels wide, centred on its position (and cut at the frame's edges).
    auto inFrame = [](rt::Int v) { return v < 0 ? 0 : v > 39 ? 39 : v; };
    for (auto [dx, dy] : {std::pair{0, 0}, std::pair{-7, -7}, std::pair{7, 7}, std::pair{-7, 7}}) {
        gltest::Rgba in = gltest::at(p, inFrame(bx + dx), inFrame(by + dy));
        EXPECT_LT(in.r, 20) << dx << "," << dy;
        EXPECT_LT(in.g, 20) << dx << "," << dy;
    }
    // Well away from it, in the farthest corner.
    rt::Int fx = bx < 20 ? 38 : 1, fy = by < 20 ? 38 : 1;
    gltest::Rgba far = gltest::at(p, fx, fy);
    EXPECT_GT(far.r, 235);
    EXPECT_GT(far.g, 235);
    c->dispose();
    EXPECT_EQ(c->map, nullptr);
    EXPECT_EQ(c->root, nullptr);
    EXPECT_NE(spr->getShader<shader::Consume>(), nullptr) << "the shader stays on the sprite";
}
