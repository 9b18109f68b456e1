#include "pr/ts/ClassicTitleScreenBg.h"

#include <gtest/gtest.h>

#include <cmath>

#include "g3d/Vector.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "rt/Error.h"
#include "src/pr/TitleBgFixture.h"

namespace {

using pr::ts::ClassicTitleScreenBg;
using libs::gfx::slib::HSprite;

constexpr rt::Int CD_CROW = libs::Cooldown::key(u"crow");

class pr_ts_ClassicTitleScreenBg : public titlebg::TitleBgTest {
protected:
    ClassicTitleScreenBg* make() {
        ClassicTitleScreenBg* bg = ClassicTitleScreenBg::create(wrapper, titleLib);
        bg->front->set_y(bg->bgHeight());  // as the title screen lays it out
        return bg;
    }
    // The crows flying now: the background's child processes.
    static rt::Int crows(ClassicTitleScreenBg* bg) { return bg->children->length(); }
};

}  // namespace

TEST_F(pr_ts_ClassicTitleScreenBg, SceneIsBuiltInItsDrawingOrderFromTheAtlases) {
    ClassicTitleScreenBg* bg = make();
    EXPECT_EQ(bg->bgWidth(), 800);
    EXPECT_EQ(bg->bgHeight(), 480);
    rt::Array<g2d::Object*>* order = wrapper->children;
    ASSERT_EQ(order->length(), 2 + 2 + 2 + 15 + 1 + 2 + ClassicTitleScreenBg::GRASS_COUNT);
    EXPECT_EQ(order->get(0), bg->bg);
    EXPECT_EQ(order->get(1), bg->front);
    EXPECT_EQ(order->get(2), bg->fxSbAdd) << "effects above the background and the land";
    EXPECT_EQ(order->get(3), bg->fxSbNormal);
    EXPECT_EQ(order->get(4), bg->leaves->get(0)->e) << "leaves, birds and the rest above the effects";
    EXPECT_EQ(order->get(6), bg->birds->get(0)->e);
    EXPECT_EQ(order->get(21), bg->crowWrapper);
    EXPECT_EQ(order->get(22), bg->boat);
    EXPECT_EQ(order->get(23), bg->reflection);
    EXPECT_EQ(order->get(24), bg->grass->get(0)->e);
    EXPECT_EQ(bg->fxSbAdd->blendMode, g2d::BlendMode::Add);
    EXPECT_EQ(bg->fxSbNormal->blendMode, g2d::BlendMode::Alpha);
    EXPECT_DOUBLE_EQ(bg->front->pivot->centerFactorY, 1) << "the land stands on the bottom edge";

    struct Flock {
        rt::Int from, to;
        const char16_t* group;
        rt::Int color;
        rt::Float scale, x, y;
    } flocks[] = {{0, 3, u"smallBird", 0x89282C, 1, 726, 312},
                  {4, 6, u"bird", 0x4A2B40, 1, 382, 258},
                  {7, 14, u"smallBird", 0xE6804F, 0.75, 545, 67}};
    for (const Flock& f : flocks)
        for (rt::Int i = f.from; i <= f.to; i++) {
            ClassicTitleScreenBg::Bird* b = bg->birds->get(i);
            EXPECT_EQ(b->e->groupName, rt::String::fromUnits(f.group)) << i;
            EXPECT_EQ(b->e->lib, Assets::gameElements);
            // Each bird flaps on its own: the group loops at its own slow speed.
            EXPECT_EQ(b->e->get_anim()->getCurrentGroup(), rt::String::fromUnits(f.group));
            EXPECT_GE(b->e->get_anim()->stack->get(0)->speed, 0.15);
            EXPECT_LT(b->e->get_anim()->stack->get(0)->speed, 0.2);
            EXPECT_NEAR(b->e->color->x * 255, (f.color >> 16) & 0xFF, 1e-6) << i;
            EXPECT_NEAR(b->e->color->z * 255, f.color & 0xFF, 1e-6) << i;
            EXPECT_EQ(b->e->get_scaleX(), f.scale) << i;
            EXPECT_EQ(b->x, f.x);
            EXPECT_EQ(b->y, f.y);
            EXPECT_LE(std::abs(b->ox), 13);
        }
    for (ClassicTitleScreenBg::Grass* g : *bg->grass) {
        EXPECT_EQ(g->e->groupName, rt::String(u"titleFrontGrass"));
        EXPECT_GE(g->e->alpha, 0.75);
        EXPECT_LT(g->e->alpha, 0.9);
        EXPECT_EQ(g->alpha, g->e->alpha);
        EXPECT_LT(g->oy, -12 + 26);
        EXPECT_GE(g->oy, -16);
    }
}

TEST_F(pr_ts_ClassicTitleScreenBg, ReflectionFollowsTheBoatAndTheLeavesAreMirroredFromTheFirstFrame) {
    ClassicTitleScreenBg* bg = make();
    for (int frame = 0; frame < 90; frame++) {
        framesWith(bg, 1);
        HSprite* boat = bg->boat;
        HSprite* r = bg->reflection;
        EXPECT_EQ(boat->get_y(), 431);
        EXPECT_EQ(r->get_x(), boat->get_x());
        EXPECT_EQ(r->get_y(), boat->get_y());
        EXPECT_EQ(r->get_rotation(), boat->get_rotation());
        EXPECT_EQ(r->get_scaleX(), boat->get_scaleX());
        EXPECT_DOUBLE_EQ(r->get_scaleY(), -0.7 * boat->get_scaleY()) << "upside down, flattened";
        EXPECT_DOUBLE_EQ(r->alpha, 0.18);
        EXPECT_NEAR(boat->get_x(), 429, 5);
        for (ClassicTitleScreenBg::Leaf* l : *bg->leaves) {
            EXPECT_LT(l->e->get_scaleX(), 0);
            EXPECT_DOUBLE_EQ(l->e->alpha, 0.8);
            EXPECT_NEAR(l->e->get_x(), 545, 0.5);
        }
        if (frame == 0) {
            EXPECT_EQ(bg->grass->get(0)->e->get_y(), bg->grass->get(0)->oy + 480) << "tufts hang from the bottom edge";
        }
    }
}

TEST_F(pr_ts_ClassicTitleScreenBg, CrowFlightsComeOneToThreeSecondsInThenEveryEightToFifteenWithinAFlightOfThirtyFrames) {
    for (rt::UInt seed : {1u, 2u, 3u}) {
        rt::Random::seed(seed);
        ClassicTitleScreenBg* bg = make();
        rt::Int frame = 0, lastStart = -1, starts = 0, sprites = 0;
        rt::Float prev = bg->cd->getF(CD_CROW);
        EXPECT_GE(prev, 60) << seed;
        EXPECT_LE(prev, 180) << seed;
        for (frame = 1; frame <= 60 * 40; frame++) {
            rt::Int before = bg->crowWrapper->children->length();
            framesWith(bg, 1);
            rt::Float now = bg->cd->getF(CD_CROW);
            if (now > prev + 1) {
                // A flight starts: the next one is 8 to 15 s away.
                EXPECT_GE(now, 8 * 60 - 1) << seed;
                EXPECT_LE(now, 15 * 60) << seed;
                if (lastStart < 0) {
                    EXPECT_GE(frame, 60) << seed;
                    EXPECT_LE(frame, 181) << seed;
                }
                lastStart = frame;
                starts++;
            }
            prev = now;
            rt::Int added = bg->crowWrapper->children->length() - before;
            if (added > 0 && lastStart > 0) {
                EXPECT_LE(frame - lastStart, 19) << "every crow of a flight within 0.3 s of its start";
                sprites += added;
            }
        }
        EXPECT_GE(starts, 3) << seed;
        EXPECT_GE(sprites, 4 * starts - 8) << "4 to 8 crows a flight, some of them gone at once";
        bg->disposeImmediately();
        EXPECT_TRUE(bg->crowWrapper->children->isEmpty()) << "disposal removes every crow";
    }
}

TEST_F(pr_ts_ClassicTitleScreenBg, ACrowLeavesInTheUpdateThatTakesItOutOfTheBand) {
    ClassicTitleScreenBg* bg = make();
    struct Case {
        rt::Float x;
        rt::Int dir;
        bool gone;  // after its first update, at creation
    } cases[] = {{800 + 40, -1, true}, {800 + 10, -1, false}, {-15, -1, true}, {400, 1, false}, {800 + 15, 1, true}};
    for (const Case& c : cases) {
        libs::Process* crow = bg->addCrow(0x15101B, c.dir, false, c.x, 300, 0.2, 0);
        HSprite* s = static_cast<HSprite*>(bg->crowWrapper->children->get(bg->crowWrapper->children->length() - 1));
        EXPECT_EQ(crow->destroyed, c.gone) << c.x;
        EXPECT_EQ(s->get_scaleX() < 0, c.dir < 0) << "faces its way";
        libs::Process::updateAll(1);
        EXPECT_EQ(crow->isDisposed(), c.gone) << c.x;
        EXPECT_EQ(s->parent == nullptr, c.gone) << c.x;
    }
}

TEST_F(pr_ts_ClassicTitleScreenBg, RisingCrowsStartAtAThirdOfTheirSpeedAndCatchUpByAFortiethAFrame) {
    ClassicTitleScreenBg* bg = make();
    for (bool slow : {true, false}) {
        bg->addCrow(0x531A1E, 1, slow, 300, 380, 0.3, 0.4);
        HSprite* s = static_cast<HSprite*>(bg->crowWrapper->children->get(bg->crowWrapper->children->length() - 1));
        // Position after the creation step, and the process clock that step saw.
        rt::Float x0 = 300, x1 = s->get_x(), t1 = bg->ftime;
        rt::Float f = slow ? 0.35 : 1;
        rt::Float w1 = 0.9 + 0.1 * std::cos(0.03 * t1);
        rt::Float unit = (x1 - x0) / (f * w1);  // dx of this crow
        EXPECT_GT(unit, 0.8 * 5 - 1e-9);
        EXPECT_LT(unit, 0.8 * 7);
        for (int k = 1; k <= 30; k++) {
            f += (1 - f) * 0.025;
            rt::Float before = s->get_x();
            libs::Process::updateAll(1);
            rt::Float w = 0.9 + 0.1 * std::cos(0.03 * bg->ftime);
            EXPECT_NEAR(s->get_x() - before, f * unit * w, 1e-9) << slow << " " << k;
        }
        EXPECT_GT(s->alpha, 0.5) << "fades in";
    }
}

TEST_F(pr_ts_ClassicTitleScreenBg, BlurMakesTheGrassOpaqueAndUnblurGivesEachTuftItsOwnOpacity) {
    ClassicTitleScreenBg* bg = make();
    bg->unblur();
    for (ClassicTitleScreenBg::Grass* g : *bg->grass) EXPECT_EQ(g->e->alpha, g->alpha) << "unblur alone changes nothing";
    bg->blur(6.0, 1.0);
    for (ClassicTitleScreenBg::Grass* g : *bg->grass) EXPECT_EQ(g->e->alpha, 1);
    bg->unblur();
    for (ClassicTitleScreenBg::Grass* g : *bg->grass) {
        EXPECT_EQ(g->e->alpha, g->alpha);
        EXPECT_LT(g->e->alpha, 0.9);
    }
}

TEST_F(pr_ts_ClassicTitleScreenBg, AnAtlasWithoutGrassTuftsFails) {
    try {
        ClassicTitleScreenBg::create(wrapper, titleLibWithout(u"titleFrontGrass"));
        ADD_FAILURE() << "the tufts are required";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"Unknown group titleFrontGrass"));
    }
}

TEST_F(pr_ts_ClassicTitleScreenBg, DrawsAWarmSkyOverTheSunAndDarkLandInFront) {
    fitWrapper();
    ClassicTitleScreenBg* bg = make();
    framesWith(bg, 30);
    gcore::Pixels* p = shot();
    gltest::Rgba sky = gltest::at(p, 4, 2);  // top-left of the picture
    EXPECT_GT(sky.r, sky.b + 80) << "an evening sky";
    EXPECT_EQ(sky.a, 255);
    gltest::Rgba sun = gltest::at(p, 48, 29);  // (600, 362): the upper half of the sun
    EXPECT_GT(sun.r, 230);
    EXPECT_GT(sun.g, 200);
    gltest::Rgba land = gltest::at(p, 2, 37);  // (25, 462): the land in front, left
    EXPECT_LT(land.r, 110);
    EXPECT_LT(land.g, 90);
    gltest::Rgba below = gltest::at(p, 30, 50);  // beyond the picture: nothing drawn
    EXPECT_EQ(below.a, 0);
}
