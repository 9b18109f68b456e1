#include "tool/attack/TeleJump.h"

#include <gtest/gtest.h>

#include <cmath>

#include "en/Mob.h"
#include "src/SaveBlobFixture.h"
#include "src/tool/HelpersFixture.h"
#include "tool/CPoint.h"
#include "tool/Cooldown.h"
#include "tool/FPoint.h"
#include "tool/Team.h"
#include "tool/attack/TeleJumpData.h"

using tool::Cooldown;
using tool::attack::TeleJump;
using tool::attack::TeleJumpData;

namespace {

constexpr rt::Int CD_TELE_JUMPING = Cooldown::key(u"teleJumping");

void join(Entity* e, tool::Team* t) {
    e->_team = t;
    e->_targetable = true;
    t->addMember(e);
}

// A teleport jump of a monster at (cx, cy) whose row carries these properties.
TeleJump* jumper(fixture::HelperLevel& h, rt::Int cx, rt::Int cy, rt::DynRecord* props) {
    en::Mob* m = h.mob(cx, cy);
    m->_infos = new rt::DynRecord();
    auto* row = new rt::DynRecord();
    row->set(u"id", rt::Dyn(rt::String(u"teleJump")));
    row->set(u"props", rt::Dyn(props));
    row->set(u"lockAiAfter", rt::Dyn(0.5));
    TeleJump* t = TeleJump::create(u"teleJump", m);
    t->useMobSkillInfos(row);
    t->initWithInfo(row);
    t->setTeleJumpData(new TeleJumpData());
    return t;
}

rt::DynRecord* props(std::initializer_list<std::pair<const char16_t*, rt::Dyn>> values) {
    auto* p = new rt::DynRecord();
    for (const auto& [k, v] : values) p->set(rt::String::fromUnits(k), v);
    return p;
}

en::Mob* ownerOf(TeleJump* t) { return static_cast<en::Mob*>(t->owner); }

}  // namespace

// A standing spot has its own cell and the one above free and ground below.
TEST(tool_attack_TeleJump, DestinationMustBeAStandingSpot) {
    for (bool ceiling : {true, false}) {
        fixture::HelperLevel h;
        TeleJump* t = jumper(h, 5, 3, props({{u"distance", rt::Dyn(4)}}));
        h.setColl(3, 6, 3);  // ground under (3, 5)
        // A ceiling right above (3, 5): a column up to the map's top, so that nothing stands on it.
        if (ceiling)
            for (rt::Int y = 0; y <= 4; y++) h.setColl(3, y, 3);
        tool::CPoint* p = t->chooseDestination();
        if (ceiling) {
            EXPECT_EQ(p, nullptr);
        } else {
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->cx, 3);
            EXPECT_EQ(p->cy, 5);
        }
    }
}

TEST(tool_attack_TeleJump, PrefersSpotsSomeDistanceFromTheTarget) {
    fixture::HelperLevel h;
    TeleJump* t = jumper(h, 11, 3, props({{u"distance", rt::Dyn(5)}}));
    Entity* target = h.entity(10, 5);  // its middle (10.5, 5.5)
    ownerOf(t)->aTarget = target;
    h.setColl(7, 6, 3);   // spot (7, 5), 3 cells from the target
    h.setColl(15, 6, 3);  // spot (15, 5), 5 cells away
    for (int i = 0; i < 5; i++) {
        tool::CPoint* p = t->chooseDestination();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->cx, 15);
    }
}

TEST(tool_attack_TeleJump, ArcAndSpeedOfTheFlight) {
    fixture::HelperLevel h;
    TeleJump* t = jumper(h, 5, 5, props({{u"distance", rt::Dyn(4)}, {u"speed", rt::Dyn(0.1)}, {u"frict", rt::Dyn(1)},
                                         {u"height", rt::Dyn(30)}}));
    en::Mob* m = ownerOf(t);
    t->updateJump();  // no flight running: nothing moves
    EXPECT_EQ(t->jumpData->jumpRatio, -1);

    struct Case { double length; double gain; };
    for (Case c : {Case{96, 0.05}, Case{0, 0.1}}) {  // the reference length 4 cells = 96 px
        t->jumpData->jumpFrom = new tool::FPoint(48, 240);
        t->jumpData->jumpTo = new tool::FPoint(48 + c.length, 240);
        t->jumpData->jumpRatio = 0.5;
        t->jumpData->jumpSpeed = 0;
        m->cd->setS(CD_TELE_JUMPING, 99999);
        t->updateJump();
        EXPECT_NEAR((m->cx + m->xr) * 24, 48 + c.length / 2, 1e-6);
        EXPECT_NEAR((m->cy + m->yr) * 24, 240 - 30, 1e-6);  // height pixels above the line
        EXPECT_NEAR(t->jumpData->jumpSpeed, c.gain, 1e-12) << c.length;
        EXPECT_NEAR(t->jumpData->jumpRatio, 0.5 + c.gain * 0.5, 1e-12);
    }
}

TEST(tool_attack_TeleJump, SetTeleJumpDataResetsAFlight) {
    fixture::HelperLevel h;
    TeleJump* t = jumper(h, 5, 5, props({}));
    auto* d = new TeleJumpData();
    d->jumpRatio = 0.4;
    d->jumpFrom = new tool::FPoint(3, 4);
    t->setTeleJumpData(d);
    EXPECT_EQ(t->jumpData, d);
    EXPECT_EQ(d->jumpRatio, -1);
    EXPECT_EQ(d->jumpFrom->x, -1);
    EXPECT_EQ(d->jumpTo->y, -1);
}

TEST(tool_attack_TeleJump, WithoutASpotTheJumpAndItsCooldownAreCancelled) {
    fixture::HelperLevel h;
    TeleJump* t = jumper(h, 5, 3, props({{u"distance", rt::Dyn(2)}}));
    t->setTimers(0, 0.5, 3);
    t->interruptOnNoTarget = false;
    t->allowInAir = true;
    int cooled = 0;
    t->onCoolDownComplete = [&cooled] { cooled++; };
    t->prepare();
    EXPECT_EQ(t->point, nullptr);
    for (int i = 0; i < 30; i++) t->update();
    EXPECT_EQ(t->coolDownF, 0);
    EXPECT_EQ(cooled, 1);
    EXPECT_FALSE(ownerOf(t)->cd->has(CD_TELE_JUMPING));
}

TEST(tool_attack_TeleJump, TakesOffAndLandsBackOnTheGround) {
    fixture::HelperLevel h;
    TeleJump* t = jumper(h, 5, 5, props({{u"distance", rt::Dyn(4)}, {u"speed", rt::Dyn(0.2)}, {u"frict", rt::Dyn(0.9)},
                                         {u"height", rt::Dyn(20)}}));
    t->setTimers(0.5, 0, 2);
    en::Mob* m = ownerOf(t);
    t->forceSetPoint(8, 5);
    t->execute();
    EXPECT_TRUE(m->cd->has(CD_TELE_JUMPING));
    EXPECT_EQ(m->collisionMode, CollisionMode::None);
    EXPECT_FALSE(m->hasGravity);
    EXPECT_EQ(t->jumpData->jumpTo->x, 8.5 * 24);
    EXPECT_EQ(t->jumpData->jumpRatio, 0);
    int steps = 0;
    while (m->cd->has(CD_TELE_JUMPING) && steps++ < 200) t->updateJump();
    EXPECT_EQ(m->cx, 8);
    EXPECT_TRUE(m->hasGravity);
    EXPECT_EQ(m->collisionMode, CollisionMode::Normal);
    EXPECT_EQ(t->coolDownF, 120);
    EXPECT_TRUE(m->aiLocked());
    EXPECT_TRUE(m->cd->has(Cooldown::key(u"land")));
}

// Landing stuns only for a row whose noContactAttack is explicitly false.
TEST(tool_attack_TeleJump, LandingStunsOnlyWhenNoContactAttackIsFalse) {
    struct Case { const char* name; rt::Dyn noContact; bool stunned; };
    for (const Case& c : {Case{"absent", rt::Dyn(), false}, Case{"true", rt::Dyn(true), false},
                          Case{"false", rt::Dyn(false), true}}) {
        fixture::HelperLevel h;
        h.level->initTeams();
        auto* p = props({{u"stunTime", rt::Dyn(1)}, {u"bump", rt::Dyn(0.3)}});
        if (!c.noContact.isNull()) p->set(u"noContactAttack", c.noContact);
        TeleJump* t = jumper(h, 5, 5, p);
        en::Mob* m = ownerOf(t);
        join(m, h.level->teamMob);
        Entity* near = h.entity(3, 5);
        Entity* far = h.entity(12, 5);
        join(near, h.level->teamHero);
        join(far, h.level->teamHero);
        t->jumpData->jumpTo = new tool::FPoint((m->cx + m->xr) * 24, (m->cy + m->yr) * 24);
        t->onJumpEnd();
        EXPECT_EQ(near->hasAffect(Affect::Stun), c.stunned) << c.name;
        EXPECT_FALSE(far->hasAffect(Affect::Stun)) << c.name;
        if (c.stunned) {
            EXPECT_LT(near->bdx, 0);  // pushed away, to the left
            EXPECT_LT(near->bdy, 0);
        }
    }
}

TEST(tool_attack_TeleJump, JumpDataIsSavedWithItsOwner) {
    fixture::useGameClasses();
    auto* d = new TeleJumpData();
    d->jumpFrom = new tool::FPoint(12, 240);
    d->jumpTo = new tool::FPoint(204, 238);
    d->jumpRatio = 0.25;
    d->jumpSpeed = 0.125;
    TeleJumpData* back = fixture::roundTrip(d);
    EXPECT_EQ(back->jumpFrom->x, 12);
    EXPECT_EQ(back->jumpTo->y, 238);
    EXPECT_EQ(back->jumpRatio, 0.25);
    EXPECT_EQ(back->jumpSpeed, 0.125);
}
