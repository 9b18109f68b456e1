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
#include "tool/HookChainTimeKeeper.h"

namespace {

using tool::HookChainTimeKeeper;

class tool_HookChainTimeKeeper : public testing::Test {
protected:
    void SetUp() override {
        saved = Assets::gameElements;
        Assets::gameElements = fixture::hookSprites();
        w.solidRow(11);
        owner = w.mob(5, 10);
    }
    // The chains are root processes here (no game runs): end them with the test.
    void TearDown() override {
        for (libs::Process* p : *made) p->disposeImmediately();
        Assets::gameElements = saved;
    }
    rt::Array<libs::Process*>* made = new rt::Array<libs::Process*>();
    HookChainTimeKeeper* hook(rt::Float reach) {
        auto* h = HookChainTimeKeeper::create(owner, u"link", u"hook", [this] { return targets; }, 0x7CEB76, reach);
        made->push(h);
        h->onReachNothing = [this] { reached++; };
        h->onRetractComplete = [this](bool someone) { completed++, lastSomeone = someone; };
        return h;
    }
    void step(HookChainTimeKeeper* h) {
        h->cd->update(h->tmod);
        h->update();
        h->postUpdate();
    }
    libs::gfx::slib::SpriteLib* saved = nullptr;
    fixture::HelperLevel w{400, 12};
    en::Mob* owner = nullptr;
    rt::Array<Entity*>* targets = new rt::Array<Entity*>();
    rt::Int reached = 0, completed = 0;
    bool lastSomeone = true;
};

}  // namespace

TEST_F(tool_HookChainTimeKeeper, AtTheEndOfItsReachItHoldsThenComesBack) {
    HookChainTimeKeeper* h = hook(100);
    h->launch(AttackData::createFromMob(owner, 10), 0);
    rt::Int frames = 0;
    while (h->isExtending() && frames < 60) step(h), frames++;
    EXPECT_EQ(reached, 1);
    EXPECT_GE(h->wx - owner->shootXHook(), 100);
    for (rt::Int i = 0; i < 30 && !h->isBack; i++) step(h);
    EXPECT_TRUE(h->isBack);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(lastSomeone);
    for (auto* l : *h->parts) EXPECT_FALSE(std::isnan(l->get_x()) || std::isnan(l->get_rotation()));
}

TEST_F(tool_HookChainTimeKeeper, AFlightThatRunsOutLeavesTheHookHanging) {
    HookChainTimeKeeper* h = hook(9000);
    h->launch(AttackData::createFromMob(owner, 10), 0);
    rt::Float speedAt1 = 0;
    for (rt::Int i = 0; i < 31; i++) {
        step(h);
        if (i == 0) speedAt1 = h->dx;
    }
    EXPECT_FALSE(h->isExtending());
    EXPECT_GT(h->dx, speedAt1 * 10) << "the throw accelerates by 1.1 a frame";
    rt::Float x = h->wx;
    for (rt::Int i = 0; i < 30; i++) step(h);
    EXPECT_EQ(h->wx, x);
    EXPECT_FALSE(h->isBack);
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(completed, 0);
}

TEST_F(tool_HookChainTimeKeeper, AWallStopsItHalfwayBack) {
    for (rt::Int y = 0; y < 11; y++) w.setColl(12, y, 3);
    HookChainTimeKeeper* h = hook(2000);
    h->launch(AttackData::createFromMob(owner, 10), 0);
    for (rt::Int i = 0; i < 30 && h->isExtending(); i++) step(h);
    EXPECT_FALSE(h->isExtending());
    EXPECT_LT(h->wx, 12 * 24 + 24);
    EXPECT_EQ(reached, 0);
}
