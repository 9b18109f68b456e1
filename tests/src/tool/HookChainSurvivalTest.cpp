#include <gtest/gtest.h>

#include <cmath>

#include "Assets.h"
#include "AttackData.h"
#include "HelpersFixture.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "pr/Game.h"
#include "src/AttackFixture.h"
#include "tool/GameData.h"
#include "tool/HookChainSurvival.h"
#include "tool/Team.h"

namespace {

using en::mob::BallAtkType;
using tool::HookChainSurvival;

constexpr rt::Int K_HIT_BALL = tool::Cooldown::key(u"hitBallServante");

class tool_HookChainSurvival : public testing::Test {
protected:
    void SetUp() override {
        fixture::loadDatabase(fixture::ATTACK_DB);
        saved = Assets::gameElements;
        Assets::gameElements = fixture::hookSprites();
        w.solidRow(11);
        boss = w.mob(5, 10);
        boss->_team = w.level->teamMob;
    }
    void TearDown() override {
        for (libs::Process* p : *made) p->disposeImmediately();
        pr::Game::ME = nullptr;
        Assets::gameElements = saved;
    }
    HookChainSurvival* ball(rt::Float reach) {
        auto* b = HookChainSurvival::create(boss, u"link", u"ball", [this] { return targets; }, u"right", reach);
        made->push(b);
        b->handX = [this] { return (boss->cx + boss->xr) * 24 + 10; };
        b->handY = [this] { return (boss->cy + boss->yr) * 24 - 24; };
        b->pullBack = [this](BallAtkType) { pulls++; };
        b->onRetractComplete = [this] { completed++; };
        // The game exists once the chain is made: hits read the run's data.
        pr::Game::ME = new pr::Game();
        pr::Game::ME->data = new tool::GameData();
        return b;
    }
    Entity* victim(rt::Int cx) {
        Entity* e = w.entity(cx, 10);
        e->initLife(1000);
        e->hei = 48;
        e->_team = w.level->teamHero;
        targets->push(e);
        return e;
    }
    void step(HookChainSurvival* b) {
        b->cd->update(b->tmod);
        b->update();
        b->postUpdate();
    }
    libs::gfx::slib::SpriteLib* saved = nullptr;
    fixture::HelperLevel w{200, 12};
    en::Mob* boss = nullptr;
    rt::Array<Entity*>* targets = new rt::Array<Entity*>();
    rt::Array<libs::Process*>* made = new rt::Array<libs::Process*>();
    rt::Int pulls = 0, completed = 0;
};

}  // namespace

TEST_F(tool_HookChainSurvival, TheSampledPathStrikesEachTargetOnceAndComesBack) {
    HookChainSurvival* b = ball(312);
    Entity* near = victim(8);
    Entity* far = victim(14);
    near->radius = far->radius = 2;  // small targets a frame's move could jump over
    b->launch(AttackData::createFromMob(boss, 10), 0, BallAtkType::Front);
    rt::Float lastX = b->wx;
    rt::Int frames = 0;
    rt::Float longestMove = 0;
    while (b->isExtending() && frames < 60) {
        step(b);
        longestMove = std::fmax(longestMove, b->wx - lastX);
        lastX = b->wx;
        frames++;
    }
    EXPECT_GT(longestMove, 2 * (b->hookRadius + near->radius)) << "fast enough to jump over a target between two frames";
    for (Entity* e : {near, far}) {
        EXPECT_LT(e->life, 1000);
        EXPECT_TRUE(e->cd->has(K_HIT_BALL));
    }
    rt::Int lifeNear = near->life;
    for (rt::Int i = 0; i < 60 && !b->isBack; i++) step(b);
    EXPECT_TRUE(b->isBack);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(pulls, 1) << "a front throw pulls back when the return starts";
    EXPECT_EQ(near->life, lifeNear) << "spared while its half second runs";
}

TEST_F(tool_HookChainSurvival, ABlockPutsTheBallBackAndHoldsBriefly) {
    HookChainSurvival* b = ball(312);
    Entity* shield = victim(9);
    shield->setAffectS(Affect::BlockBullets, 5, true);
    b->launch(AttackData::createFromMob(boss, 10), 0, BallAtkType::Front);
    for (rt::Int i = 0; i < 30 && b->isExtending(); i++) step(b);
    EXPECT_FALSE(b->isExtending());
    EXPECT_LT(b->wx, (9 + 0.5) * 24 + 16.8 + 12);
    EXPECT_NEAR(b->cd->getF(libs::Cooldown::key(u"maintaining")), 0.06 * 60 - 1, 1.01);
}

TEST_F(tool_HookChainSurvival, AWallStopsATopThrowAndPullsTheBossBack) {
    for (rt::Int y = 0; y < 11; y++) w.setColl(12, y, 3);
    HookChainSurvival* b = ball(312);
    b->launch(AttackData::createFromMob(boss, 10), 0, BallAtkType::Top);
    for (rt::Int i = 0; i < 30 && b->isExtending(); i++) step(b);
    EXPECT_LT(b->wx, 13 * 24);
    EXPECT_EQ(pulls, 1);
    for (auto* l : *b->parts) EXPECT_FALSE(std::isnan(l->get_x()) || std::isnan(l->get_rotation()));
}

TEST_F(tool_HookChainSurvival, TheMapEdgeDoesNotStopTheBall) {
    HookChainSurvival* b = ball(312);
    boss->cx = 195;
    b->launch(AttackData::createFromMob(boss, 10), 0, BallAtkType::Front);
    rt::Int reached = 0;
    b->onReachNothing = [&reached] { reached++; };
    for (rt::Int i = 0; i < 30 && b->isExtending(); i++) step(b);
    EXPECT_EQ(reached, 1);
    EXPECT_GT(b->wx, 200 * 24);
}
