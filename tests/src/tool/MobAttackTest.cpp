#include "tool/MobAttack.h"

#include <gtest/gtest.h>

#include <vector>

#include "en/Mob.h"
#include "src/tool/HelpersFixture.h"
#include "tool/Area.h"
#include "tool/Cooldown.h"
#include "tool/Team.h"

using tool::Area;
using tool::Cooldown;
using tool::MobAttack;

namespace {

constexpr rt::Int CD_ON_GROUND_RECENT = Cooldown::key(u"onGroundRecent");

// A level with its teams, a monster at (5, 5) facing right and a target entity.
struct Arena {
    fixture::HelperLevel h{20, 12};
    en::Mob* mob;
    Entity* hero;
    Arena(rt::Int heroCx = 6, rt::Int heroCy = 5) {
        h.level->initTeams();
        mob = h.mob(5, 5);
        mob->_infos = new rt::DynRecord();
        join(mob, h.level->teamMob);
        hero = h.entity(heroCx, heroCy);
        join(hero, h.level->teamHero);
        mob->aTarget = hero;
        mob->cd->setS(CD_ON_GROUND_RECENT, 100);
    }
    static void join(Entity* e, tool::Team* t) {
        e->_team = t;
        e->_targetable = true;
        t->addMember(e);
    }
    MobAttack* attack(double chargeS = 1, double cooldownS = 2) {
        MobAttack* a = MobAttack::create(u"bite", mob);
        a->setTimers(0, chargeS, cooldownS);
        mob->skills->push(a);
        return a;
    }
};

}  // namespace

TEST(tool_MobAttack, AreaBuildersPlaceTheirShapesAroundTheOwner) {
    Arena w;
    w.mob->set_dir(-1);
    MobAttack* a = w.attack();
    double px = (w.mob->cx + w.mob->xr) * 24;
    double mid = (w.mob->cy + w.mob->yr) * 24 - w.mob->hei / 2;

    a->addFrontRect(2, 1);  // facing left: from px - 48 to px
    Area* r = a->getArea(0);
    EXPECT_EQ(r->getAnchorX() - r->widPx / 2, px - 48);
    EXPECT_EQ(r->getAnchorX() + r->widPx / 2, px);
    EXPECT_EQ(r->getAnchorY(), mid);
    EXPECT_EQ(r->heiPx, 24);

    a->removeAllAreas();
    a->addFrontCircle(1);
    EXPECT_EQ(a->areas->length(), 2);
    EXPECT_EQ(a->getArea(0)->getAnchorX(), px - 24);
    EXPECT_EQ(a->getArea(1)->getAnchorX(), px + 24);
    a->removeAllAreas();
    a->addFrontCircle(1, false);
    EXPECT_EQ(a->areas->length(), 1);
    EXPECT_EQ(a->getArea(1), nullptr);

    a->removeAllAreas();
    a->addSurroundingCircle(2, 10, 0);  // pixels, not cells
    EXPECT_EQ(a->getArea(0)->getAnchorX(), px - 10);
    EXPECT_EQ(a->getArea(0)->widPx, 96);

    a->removeAllAreas();
    a->addAboveRect(2, 2, 0, true);
    a->addBelowRect(2, 2, 1, 0, true);
    EXPECT_EQ(a->getArea(0)->getAnchorY(), mid - 24);
    EXPECT_EQ(a->getArea(1)->getAnchorY(), mid + 24);
    EXPECT_EQ(a->getArea(2)->getAnchorY(), mid + 24);
    EXPECT_EQ(a->getArea(2)->getAnchorX(), px - 24);
    EXPECT_EQ(a->getArea(3)->getAnchorY(), mid - 24);
}

// Lower bounds included, upper bounds excluded; circles against boxes count as 0.75 × radius.
TEST(tool_MobAttack, TouchTestByHitBoxAndShape) {
    fixture::HelperLevel h;
    Entity* e = h.entity(5, 5);
    e->xr = 0.5;  // exact pixel positions: the cases sit on the bounds
    e->yr = 1;
    e->hei = 24;
    e->radius = 10;
    const double px = (e->cx + e->xr) * 24, my = (e->cy + e->yr) * 24 - e->hei / 2, hh = e->hei / 2;
    struct Case { bool rectHitbox; bool circle; double ax; double ay; bool touches; };
    // A circle of radius 20 (0.75 r = 15) and a rectangle 40 x 20; the entity's radius 10.
    for (Case c : {Case{true, true, px - 10 - 15, my, true}, Case{true, true, px + 10 + 15, my, false},
                   Case{true, true, px, my + hh + 15 - 0.01, true}, Case{true, false, px - 10 - 20, my, true},
                   Case{true, false, px, my + hh + 10, false}, Case{false, true, px + 30, my, true},
                   Case{false, true, px + 30.01, my, false}, Case{false, false, px - 20 - 7.5, my, false},
                   Case{false, false, px + 20 + 7.5, my, true}}) {
        e->useRectHitbox = c.rectHitbox;
        Area a = c.circle ? Area(20) : Area(40, 20);
        a.setAbsolutePos(c.ax, c.ay);
        EXPECT_EQ(a.touches(e), c.touches) << c.rectHitbox << c.circle << " " << c.ax - px << "," << c.ay - my;
    }
}

TEST(tool_MobAttack, SightLineThroughTheCollisionGrid) {
    struct Case { rt::Int wall; bool touched; };
    for (Case c : {Case{0, true}, Case{1, false}, Case{5, true}}) {
        Arena w(9, 5);
        w.h.setColl(7, 5, c.wall);  // on the line between the two middle cells (row 5)
        MobAttack* a = w.attack();
        a->addFrontRect(6, 2);
        EXPECT_EQ(a->getTouchingAreaFor(w.hero) != nullptr, c.touched) << c.wall;
        a->canTriggerThroughWall = true;
        EXPECT_NE(a->getTouchingAreaFor(w.hero), nullptr);
    }
    // A target standing inside a wall is reached without any line.
    Arena w(9, 5);
    w.h.setColl(7, 5, 1);
    w.h.setColl(9, 5, 3);
    MobAttack* a = w.attack();
    a->addFrontRect(6, 2);
    EXPECT_NE(a->getTouchingAreaFor(w.hero), nullptr);
}

TEST(tool_MobAttack, OnlyBossesGoForAnInvisibleTarget) {
    for (rt::Int genTags : {0, 4}) {
        Arena w;
        w.mob->_infos->set(u"genTags", rt::Dyn(genTags));
        (*w.hero->affects)[static_cast<rt::Int>(Affect::Invisibility)] = 100;
        MobAttack* a = w.attack();
        a->addFrontCircle(1);
        EXPECT_EQ(a->getTouchingAreaFor(w.hero) != nullptr, genTags == 4);
        // A blow already charging reaches it anyway.
        auto* hits = new std::vector<Entity*>();
        a->onTouchEntity = [hits](Entity* e) { hits->push_back(e); };
        a->executeOnArea(a->getArea(0));
        EXPECT_EQ(hits->size(), 1u);
    }
}

TEST(tool_MobAttack, StartsByItselfHitsInTheChargeAreaAndPausesTheMonster) {
    Arena w;
    w.mob->multGlobalCD = 0.5;
    MobAttack* a = w.attack(10.0 / 60, 1);
    a->addFrontCircle(1, false);
    auto* hits = new std::vector<Entity*>();
    a->onTouchEntity = [hits](Entity* e) { hits->push_back(e); };
    a->update();
    ASSERT_TRUE(a->isCharging());
    EXPECT_EQ(a->chargeArea, a->getArea(0));
    for (int i = 0; i < 10; i++) a->update();
    EXPECT_EQ(*hits, std::vector<Entity*>{w.hero});
    EXPECT_EQ(a->chargeArea, nullptr);
    EXPECT_TRUE(w.mob->cd->has(Cooldown::key(u"globalAttackCD")));
    EXPECT_EQ(w.mob->cd->getF(Cooldown::key(u"globalAttackCD")), 30);
}

TEST(tool_MobAttack, TurnsBeforeStartingWhenTheTargetIsBehind) {
    Arena w(4, 5);
    MobAttack* a = w.attack();
    a->addFrontCircle(1);
    a->update();
    EXPECT_FALSE(a->isCharging());
    ASSERT_NE(w.mob->delayedVolte, nullptr);
    EXPECT_EQ(w.mob->delayedVolte->dir, -1);
    a->needFacing = [] { return false; };
    a->update();
    EXPECT_TRUE(a->isCharging());
}

TEST(tool_MobAttack, NoStartWithoutGroundTargetOrWhilePaused) {
    struct Case { const char* why; void (*set)(Arena&, MobAttack*); };
    for (Case c : {Case{"in the air", [](Arena& w, MobAttack*) { w.mob->cd->unset(CD_ON_GROUND_RECENT); }},
                   Case{"no target", [](Arena& w, MobAttack*) { w.mob->aTarget = nullptr; }},
                   Case{"global pause", [](Arena& w, MobAttack*) { w.mob->cd->setS(Cooldown::key(u"globalAttackCD"), 1); }},
                   Case{"manual", [](Arena&, MobAttack* a) { a->manual = true; }},
                   Case{"frozen cast", [](Arena& w, MobAttack*) {
                       (*w.mob->affects)[static_cast<rt::Int>(Affect::FreezeCast)] = 10;
                   }}}) {
        Arena w;
        MobAttack* a = w.attack();
        a->addFrontCircle(1);
        c.set(w, a);
        a->update();
        EXPECT_FALSE(a->isCharging()) << c.why;
    }
}

TEST(tool_MobAttack, SameKindNearbyWaitsItsTurn) {
    Arena w;
    en::Mob* other = w.h.mob(8, 5);
    Arena::join(other, w.h.level->teamMob);
    en::Mob* far = w.h.mob(15, 5);
    Arena::join(far, w.h.level->teamMob);
    auto otherBite = [](en::Mob* m) {
        MobAttack* s = MobAttack::create(u"bite", m);
        s->setTimers(0, 1, 2);
        m->skills->push(s);
        return s;
    };
    MobAttack* near = otherBite(other);
    MobAttack* away = otherBite(far);
    MobAttack* a = w.attack();
    a->addFrontCircle(1);
    EXPECT_TRUE(a->prepareOnOwnerTarget());
    EXPECT_DOUBLE_EQ(near->coolDownF, 0.6 * (60 + 120));
    EXPECT_EQ(away->coolDownF, 0);
}

TEST(tool_MobAttack, AnnouncesAboutAThirdOfASecondBeforeTheBlow) {
    struct Case { bool slowCast; double remainingS; };
    for (Case c : {Case{false, 0.32}, Case{true, 0.16}}) {
        Arena w;
        if (c.slowCast) (*w.mob->affects)[static_cast<rt::Int>(Affect::SlowCast)] = 1000;
        MobAttack* a = w.attack(2, 1);
        a->addFrontCircle(1);
        double announcedAt = -1;
        a->onAnnounce = [&announcedAt, a] { announcedAt = a->chargeF / 60; };
        a->prepareOnOwnerTarget();
        while (a->isCharging() && announcedAt < 0) a->update();
        EXPECT_NEAR(announcedAt, c.remainingS, 1.0 / 60) << c.slowCast;
        EXPECT_LE(announcedAt, c.remainingS + 1e-9);
        EXPECT_TRUE(w.mob->cd->has(Cooldown::key(u"imminentAtk")));
    }
}

TEST(tool_MobAttack, ForcedPrepareChargesWithTheFirstArea) {
    Arena w(15, 5);
    MobAttack* a = w.attack();
    a->addFrontCircle(1);
    EXPECT_EQ(a->getTouchingAreaFor(w.hero), nullptr);
    EXPECT_TRUE(a->prepareOnOwnerTarget(true));
    EXPECT_EQ(a->chargeArea, a->getArea(0));
}

TEST(tool_MobAttack, BlowDroppedWhenItCannotBeUsedAnymore) {
    Arena w;
    MobAttack* a = w.attack(5.0 / 60, 1);
    a->addFrontCircle(1);
    a->interruptIfCannotUseAnymore = true;
    bool usable = true;
    a->canUse = [&usable] { return usable; };
    int hits = 0;
    a->onTouchEntity = [&hits](Entity*) { hits++; };
    a->prepareOnOwnerTarget();
    usable = false;
    for (int i = 0; i < 6; i++) a->update();
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(a->coolDownF, 0);
    EXPECT_FALSE(a->isCharging());
}

TEST(tool_MobAttack, ZeroGlobalPauseEndsAtTheNextCooldownUpdate) {
    Arena w;
    w.mob->multGlobalCD = 0;
    MobAttack* a = w.attack(0, 1);
    a->addFrontCircle(1);
    a->prepareOnOwnerTarget();
    rt::Int k = Cooldown::key(u"globalAttackCD");
    EXPECT_TRUE(w.mob->cd->has(k));
    w.mob->cd->update(1);
    EXPECT_FALSE(w.mob->cd->has(k));
}

TEST(tool_MobAttack, LosingTheTargetInterruptsTheCharge) {
    Arena w;
    MobAttack* a = w.attack(1, 2);
    a->addFrontCircle(1);
    a->prepareOnOwnerTarget();
    w.mob->aTarget = nullptr;
    a->update();
    EXPECT_FALSE(a->isCharging());
    EXPECT_EQ(a->coolDownF, 120 - 1);
}

TEST(tool_MobAttack, IndexIsThePositionOfItsRowInTheSkillList) {
    Arena w;
    auto* list = new rt::DynArray();
    for (const char16_t* id : {u"slash", u"bite"}) {
        auto* row = new rt::DynRecord();
        row->set(u"id", rt::Dyn(rt::String::fromUnits(id)));
        list->push(rt::Dyn(row));
    }
    w.mob->_infos->set(u"skill", rt::Dyn(list));
    EXPECT_EQ(MobAttack::create(u"bite", w.mob)->index, 1);
    EXPECT_EQ(MobAttack::create(u"kick", w.mob)->index, 2);
}
