#include "pr/TitleScreenBgBase.h"

#include <gtest/gtest.h>

#include <cmath>

#include "g2d/Tile.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "pr/ts/ClassicTitleScreenBg.h"
#include "pr/ts/DlcPTitleScreenBg.h"
#include "rt/Error.h"
#include "src/pr/TitleBgFixture.h"

namespace {

// A background whose effect tick spawns one long-lived particle and notes the process time of
// each call; or, with spawn off, a background that adds nothing to the base.
struct ProbeBg : pr::TitleScreenBgBase {
    static ProbeBg* make(g2d::Object* wrapper, libs::gfx::slib::SpriteLib* lib, bool spawn) {
        auto* b = new ProbeBg();
        b->spawn = spawn;
        b->construct(wrapper, lib);
        if (spawn) {
            b->bg = libs::gfx::slib::HSprite::create(lib, u"titleScreen", 0, wrapper);
            b->bg->pivot->setCenterRatio(0, 0);
        }
        b->initTitleScreen();
        b->onResize();
        return b;
    }
    void addFx() override {
        if (!spawn) {
            TitleScreenBgBase::addFx();
            return;
        }
        calls->push(ftime);
        libs::gfx::HParticle* p = allocFx(fxSbNormal, u"fxDot", 10, 10);
        p->set_lifeS(100);
        parts->push(p);
    }
    bool spawn = true;
    rt::Array<rt::Float>* calls = new rt::Array<rt::Float>();
    rt::Array<libs::gfx::HParticle*>* parts = new rt::Array<libs::gfx::HParticle*>();
};

class pr_TitleScreenBgBase : public titlebg::TitleBgTest {};

}  // namespace

TEST_F(pr_TitleScreenBgBase, ConstructionAndEveryResizeShowTwentyTicksOfEffectsAgedThirtySteps) {
    ProbeBg* bg = ProbeBg::make(wrapper, titleLib, true);
    for (int round = 0; round < 4; round++) {
        if (round > 0) bg->onResize();
        // Killed first: a restart never piles effects on the previous ones.
        EXPECT_EQ(bg->pool->nalloc, 20) << round;
        EXPECT_EQ(bg->calls->length(), 20 * (round + 1));
        for (rt::Int i = bg->parts->length() - 20; i < bg->parts->length(); i++) {
            libs::gfx::HParticle* p = bg->parts->get(i);
            EXPECT_TRUE(p->isAlive());
            EXPECT_DOUBLE_EQ(p->maxLifeF - p->rLifeF, 30) << "aged by 30 pool steps of 1";
        }
    }
    EXPECT_EQ(bg->parent, nullptr) << "a root of the process forest";
    EXPECT_GE(libs::Process::ROOTS->indexOf(bg), 0);
}

TEST_F(pr_TitleScreenBgBase, EffectTickSpawnsEverySixHundredthsOfProcessTimeAndParticlesRunAtHalfRate) {
    for (rt::Float tmod : {1.0, 2.0}) {
        ProbeBg* bg = ProbeBg::make(wrapper, titleLib, true);
        bg->calls->clear();
        libs::gfx::HParticle* old = bg->parts->get(0);
        rt::Float life = old->rLifeF;
        framesWith(bg, 1, tmod);
        ASSERT_EQ(bg->calls->length(), 1) << "the first frame ticks";
        EXPECT_EQ(bg->calls->get(0), tmod);
        EXPECT_DOUBLE_EQ(life - old->rLifeF, 0.5 * tmod) << "a particle step is half the frame's";
        framesWith(bg, static_cast<rt::Int>(std::lround(120 / tmod)), tmod);
        // 0.06 s = 3.6 frames of process time between ticks, rounded up to the frame.
        ASSERT_GT(bg->calls->length(), 20) << tmod;
        for (rt::Int i = 1; i < bg->calls->length(); i++) {
            rt::Float gap = bg->calls->get(i) - bg->calls->get(i - 1);
            EXPECT_GE(gap, 3.6) << tmod;
            EXPECT_LT(gap, 3.6 + tmod) << tmod;
        }
        bg->disposeImmediately();
    }
}

TEST_F(pr_TitleScreenBgBase, AfterResetNothingSpawnsOrMovesAndResetMayRunAgain) {
    ProbeBg* bg = ProbeBg::make(wrapper, titleLib, true);
    libs::gfx::slib::HSpriteBatch* add = bg->fxSbAdd;
    libs::gfx::slib::HSpriteBatch* normal = bg->fxSbNormal;
    libs::gfx::HParticle* p = bg->parts->get(0);
    EXPECT_EQ(wrapper->getChildIndex(add) + 1, wrapper->getChildIndex(normal)) << "additive first, both in wrapper";
    bg->reset();
    EXPECT_EQ(add->parent, nullptr);
    EXPECT_EQ(normal->parent, nullptr);
    EXPECT_EQ(bg->pool, nullptr);
    rt::Int calls = bg->calls->length();
    rt::Float life = p->rLifeF;
    framesWith(bg, 30);
    bg->onResize();
    EXPECT_EQ(bg->calls->length(), calls) << "no effect tick and no pre-warm after reset";
    EXPECT_EQ(p->rLifeF, life);
    bg->reset();
    EXPECT_EQ(bg->bg->parent, wrapper) << "the scene's pictures stay with the owner";

    // Disposal resets: the owner marks it destroyed, the forest disposes it at the end of the frame.
    ProbeBg* other = ProbeBg::make(wrapper, titleLib, true);
    libs::gfx::slib::HSpriteBatch* otherAdd = other->fxSbAdd;
    other->destroy();
    framesWith(other, 1);
    EXPECT_TRUE(other->isDisposed());
    EXPECT_EQ(other->pool, nullptr);
    EXPECT_EQ(otherAdd->parent, nullptr);
}

TEST_F(pr_TitleScreenBgBase, TheBaseAloneShowsNothing) {
    fitWrapper();
    gcore::Pixels* before = shot();
    ProbeBg* bg = ProbeBg::make(wrapper, titleLib, false);
    framesWith(bg, 20);
    bg->blur(6.0, 1.0);
    bg->unblur();
    EXPECT_EQ(bg->pool->nalloc, 0);
    EXPECT_EQ(bg->fxSbNormal->first, nullptr);
    gcore::Pixels* after = shot();
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 64; x += 7) {
            gltest::Rgba a = gltest::at(before, x, y), b = gltest::at(after, x, y);
            EXPECT_EQ(a.r, b.r);
            EXPECT_EQ(a.a, b.a);
        }
}

TEST_F(pr_TitleScreenBgBase, AnEffectAtlasOfSeveralPagesIsRefused) {
    Assets::fx = new libs::gfx::slib::SpriteLib(
        rt::Array<g2d::Tile*>::of({g2d::Tile::fromColor(0xFFFFFF, 4, 4), g2d::Tile::fromColor(0xFFFFFF, 4, 4)}));
    try {
        ProbeBg::make(wrapper, titleLib, false);
        ADD_FAILURE() << "two pages must be refused";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"Cannot access tile when there is multiple pages"));
    }
}

TEST_F(pr_TitleScreenBgBase, TheTitleScreenTypeChoosesTheScene) {
    struct Case {
        rt::Int type;
        bool dlcp;
    } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        pr::TitleScreenBgBase* bg = pr::TitleScreenBgBase::createForType(c.type, wrapper, titleLib);
        EXPECT_EQ(dynamic_cast<pr::ts::DlcPTitleScreenBg*>(bg) != nullptr, c.dlcp) << c.type;
        EXPECT_EQ(dynamic_cast<pr::ts::ClassicTitleScreenBg*>(bg) != nullptr, !c.dlcp) << c.type;
        bg->disposeImmediately();
    }
}
