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
#include "tool/HookChain.h"

namespace {

using tool::HookChain;

class tool_HookChain : public testing::Test {
protected:
    void SetUp() override {
        saved = Assets::gameElements;
        Assets::gameElements = fixture::hookSprites();
        w.solidRow(11);
        owner = w.entity(5, 10);
        owner->set_dir(1);
    }
    // The chains are root processes here (no game runs): end them with the test.
    void TearDown() override {
        for (libs::Process* p : *made) p->disposeImmediately();
        Assets::gameElements = saved;
    }
    rt::Array<libs::Process*>* made = new rt::Array<libs::Process*>();

    HookChain* chain(rt::Float length) {
        auto* c = HookChain::create(owner, u"link", u"hook", [this] { return targets; }, length);
        made->push(c);
        c->audible = false;
        c->onReachNothing = [this] { reached++; };
        c->onRetractStart = [this] { started++; };
        c->onRetractComplete = [this](bool someone) { completed++, lastSomeone = someone; };
        c->onReachWall = [this] { walls++; };
        return c;
    }
    // One frame of the process: its timers, then its update.
    void step(HookChain* c) {
        c->cd->update(c->tmod);
        c->update();
    }

    libs::gfx::slib::SpriteLib* saved = nullptr;
    fixture::HelperLevel w{30, 12};
    Entity* owner = nullptr;
    rt::Array<Entity*>* targets = new rt::Array<Entity*>();
    rt::Int reached = 0, started = 0, completed = 0, walls = 0;
    bool lastSomeone = true;
};

}  // namespace

TEST_F(tool_HookChain, AThrowThatMeetsNothingUnrollsHoldsAndRetracts) {
    HookChain* c = chain(120);
    EXPECT_EQ(c->parts->length(), 11);  // the fewest 10-pixel links covering 120 - 10
    c->launch(AttackData::createFromMob(owner, 10));
    rt::Int frames = 0;
    while (c->isExtending() && frames < 100) step(c), frames++;
    EXPECT_NEAR(frames, 12, 1);
    EXPECT_GE(c->ratio, 0.9);
    rt::Float held = c->ratio;
    for (rt::Int i = 0; i < 10; i++) step(c);
    EXPECT_DOUBLE_EQ(c->ratio, held);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(started, 0);
    for (rt::Int i = 0; i < 60; i++) step(c);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(lastSomeone);
    EXPECT_EQ(c->ratio, 0);
    EXPECT_EQ(reached, 1);
}

TEST_F(tool_HookChain, AWallStopsTheTipAtItsOpenFace) {
    // Wall cells from column 9 on: their left neighbour is open.
    for (rt::Int x = 9; x < 12; x++) w.setColl(x, 9, 3);
    HookChain* c = chain(240);
    c->launch(AttackData::createFromMob(owner, 10));
    for (rt::Int i = 0; i < 12 && !walls; i++) step(c);
    ASSERT_EQ(walls, 1);
    EXPECT_NEAR(c->tipX(), (9 + 0.2) * 24, 1e-9);
    EXPECT_FALSE(c->isExtending());
}

TEST_F(tool_HookChain, ASingleLinkIsDrawnAtTheTip) {
    HookChain* c = chain(15);  // one 10-pixel link for the 5 pixels before the head
    ASSERT_EQ(c->parts->length(), 1);
    c->launch(AttackData::createFromMob(owner, 10));
    for (rt::Int i = 0; i < 12; i++) step(c);
    c->postUpdate();
    libs::gfx::slib::HSprite* link = (*c->parts)[0];
    EXPECT_FALSE(std::isnan(link->get_x()) || std::isnan(link->get_rotation()));
    EXPECT_NEAR(link->get_x(), 15 * c->ratio - 10, 1e-9);
}

TEST_F(tool_HookChain, AHitWithoutDamageBlocksTheTip) {
    Entity* victim = w.entity(8, 10);
    victim->initLife(100);
    victim->hei = 48;  // tall enough for the throw at shooting height
    victim->_team = w.level->teamMob;
    owner->_team = w.level->teamHero;
    targets->push(victim);
    HookChain* c = chain(240);
    rt::Int blocked = 0;
    c->onBlockedBy = [&blocked](Entity*) { blocked++; };
    c->launch(AttackData::createFromMob(owner, 0));
    for (rt::Int i = 0; i < 12 && !blocked; i++) step(c);
    ASSERT_EQ(blocked, 1);
    EXPECT_EQ(c->hooked, nullptr);
    EXPECT_FALSE(c->isExtending());
    EXPECT_NEAR(c->cd->getF(libs::Cooldown::key(u"maintaining")), 0.06 * 60, 0.002);  // kept in thousandths of a frame
}

TEST_F(tool_HookChain, AStunnedOwnerDropsItsCatch) {
    Entity* victim = w.entity(8, 10);
    HookChain* c = chain(240);
    c->launch(AttackData::createFromMob(owner, 10));
    step(c);
    c->hooked = victim;
    c->hookedSomeone = true;
    owner->setAffectS(Affect::Stun, 1, true);
    step(c);
    EXPECT_EQ(c->hooked, nullptr);
    EXPECT_FALSE(c->hookedSomeone);
}
