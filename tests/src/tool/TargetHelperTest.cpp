#include <gtest/gtest.h>

#include <cmath>

#include "Affect.h"
#include "HelpersFixture.h"
#include "tool/Area.h"
#include "tool/TargetHelper.h"

namespace {

using tool::TargetHelper;

struct World {
    fixture::HelperLevel w{30, 12};
    Entity* owner = nullptr;
    World() {
        w.solidRow(11);
        owner = w.entity(10, 10);
    }
    // An entity whose body centre (in cells) lies dx to the side of the owner's, same height.
    Entity* at(double dx) {
        Entity* e = w.entity(10, 10);
        double x = 10.5 + dx;
        e->cx = static_cast<rt::Int>(std::floor(x));
        e->xr = x - e->cx;
        return e;
    }
    TargetHelper* helper(std::initializer_list<Entity*> es) {
        auto* list = new rt::Array<Entity*>();
        for (Entity* e : es) list->push(e);
        return (new TargetHelper(list))->init(owner);
    }
    bool in(TargetHelper* h, Entity* e) {
        for (auto* c : *h->currents)
            if (c->e == e) return !c->out;
        return false;
    }
    double score(TargetHelper* h, Entity* e) {
        for (auto* c : *h->currents)
            if (c->e == e) return c->score;
        return -1;
    }
};

}  // namespace

TEST(tool_TargetHelper, InitPutsOnlyTheOwnerOutAndBestPrefersTheEarlier) {
    World t;
    Entity* a = t.at(2);
    Entity* b = t.at(3);
    auto* h = t.helper({t.owner, a, b});
    EXPECT_FALSE(t.in(h, t.owner));
    EXPECT_TRUE(t.in(h, a) && t.in(h, b));
    EXPECT_EQ(h->getBest(), a);  // equal scores: the earlier one
    h->same(b, 0.5);
    EXPECT_EQ(h->getBest(), b);
    h->removeIf([](Entity*) { return true; });
    EXPECT_EQ(h->getBest(), nullptr);
    EXPECT_FALSE(h->hasRemaining());
}

TEST(tool_TargetHelper, DistanceFiltersAndScorers) {
    World t;
    Entity* at5 = t.at(5);
    Entity* past = t.at(5.01);
    Entity* near = t.at(1);
    auto* h = t.helper({at5, past, near});
    h->filterByDistance(5);
    EXPECT_TRUE(t.in(h, at5));
    EXPECT_NEAR(t.score(h, at5), 0, 1e-9);
    EXPECT_FALSE(t.in(h, past));
    EXPECT_NEAR(t.score(h, near), 1 - 1.0 / 25, 1e-9);

    auto* s = t.helper({at5, past});
    s->scoreDistance(5);
    EXPECT_TRUE(t.in(s, at5) && t.in(s, past));
    EXPECT_NEAR(t.score(s, at5), 0, 1e-9);
    EXPECT_EQ(t.score(s, past), 0);

    // closestTo zeroes what a far candidate gathered before, and keeps it in.
    auto* c = t.helper({near, past});
    c->same(past, 3)->closestTo(t.owner, 2);
    EXPECT_EQ(t.score(c, past), 0);
    EXPECT_TRUE(t.in(c, past));
}

TEST(tool_TargetHelper, AngleFilterKeepsAndScoresByGap) {
    World t;
    auto dirAt = [&](double ang) {
        Entity* e = t.w.entity(0, 0);
        double x = 10.5 + 4 * std::cos(ang), y = (10 + 1.0) - 0.5 + 4 * std::sin(ang);  // centre y, cells
        e->cx = static_cast<rt::Int>(std::floor(x));
        e->xr = x - e->cx;
        double feet = y + e->hei / 48;
        e->cy = static_cast<rt::Int>(std::floor(feet));
        e->yr = feet - e->cy;
        return e;
    };
    Entity* ahead = dirAt(0);
    Entity* off04 = dirAt(0.4);
    Entity* off05 = dirAt(0.5);
    auto* h = t.helper({ahead, off04, off05});
    h->filterAng(0, 0.3, 0.45, 2);
    EXPECT_NEAR(t.score(h, ahead), 2, 1e-9);
    EXPECT_TRUE(t.in(h, off04));
    EXPECT_EQ(t.score(h, off04), 0);
    EXPECT_FALSE(t.in(h, off05));
    // An aim of 3.14 meets a candidate at -3.1 across the wrap.
    Entity* behind = dirAt(-3.1);
    auto* b = t.helper({behind});
    b->filterAng(3.14, 0.3, 0.45);
    EXPECT_TRUE(t.in(b, behind));
    EXPECT_GT(t.score(b, behind), 0.8);
}

TEST(tool_TargetHelper, LifeFiltersAndScorers) {
    World t;
    Entity* weak = t.at(1);
    weak->maxLife = 50;
    Entity* strong = t.at(2);
    strong->maxLife = 51;
    strong->life = 0;
    auto* h = t.helper({weak, strong});
    h->weaks(1);
    EXPECT_EQ(t.score(h, weak), 1);
    EXPECT_EQ(t.score(h, strong), 0);
    // Untargettable keeps a candidate whatever else holds; zero life without it is out.
    Entity* ghost = t.at(3);
    ghost->setAffectS(Affect::Untargettable, 5, true);
    ghost->setAffectS(Affect::CannotBeHit, 5, true);
    auto* u = t.helper({strong, ghost});
    u->filterUntargetables();
    EXPECT_FALSE(t.in(u, strong));
    EXPECT_TRUE(t.in(u, ghost));
}

TEST(tool_TargetHelper, FrontAndCellKeys) {
    World t;
    Entity* behind = t.at(-2);
    Entity* ahead = t.at(2);
    Entity* same = t.at(0);
    auto* h = t.helper({behind, ahead, same});
    h->filterOnlyInFront();
    EXPECT_FALSE(t.in(h, behind));
    EXPECT_TRUE(t.in(h, ahead) && t.in(h, same));
    auto* keys = new rt::Map<rt::Int, bool>();
    keys->set(2098176, true);  // offset (0, 0)
    auto* k = t.helper({behind, ahead, same});
    k->filterByDeltaDeziz(keys);
    EXPECT_TRUE(t.in(k, same));
    EXPECT_FALSE(t.in(k, ahead) || t.in(k, behind));
}

TEST(tool_TargetHelper, SightIsBlockedByWallsAndPassesOneWaysOnRequest) {
    World t;
    Entity* target = t.at(6);
    // A solid column between them blocks; a one-way platform with open space below lets a
    // one-way query through.
    for (rt::Int y = 0; y < 11; y++) t.w.setColl(13, y, 3);
    auto* h = t.helper({target});
    h->filterBySight();
    EXPECT_FALSE(t.in(h, target));
    for (rt::Int y = 0; y < 11; y++) t.w.setColl(13, y, 0);
    t.w.setColl(13, 10, 11);  // a one-way platform resting on the solid row 11
    auto* resting = t.helper({target});
    resting->filterBySight(nullptr, true);
    EXPECT_FALSE(t.in(resting, target)) << "a one-way platform resting on ground stays opaque";
    t.w.setColl(13, 11, 0);   // open space under it
    auto* plain = t.helper({target});
    plain->filterBySight();
    EXPECT_FALSE(t.in(plain, target));
    auto* oneWay = t.helper({target});
    oneWay->filterBySight(nullptr, true);
    EXPECT_TRUE(t.in(oneWay, target));
}

TEST(tool_TargetHelper, AreaKeepsTheLivingItReaches) {
    World t;
    Entity* inside = t.at(1);
    Entity* outside = t.at(4);
    Entity* dead = t.at(1);
    dead->life = 0;
    auto* area = new tool::Area(24);  // a circle of 24 pixels' radius around the owner
    area->setRelativePos(t.owner, 0, 0);
    auto* h = t.helper({inside, outside, dead});
    h->filterByArea(area);
    EXPECT_TRUE(t.in(h, inside));
    EXPECT_FALSE(t.in(h, outside));
    EXPECT_FALSE(t.in(h, dead));
}

TEST(tool_TargetHelper, ClassTestsAndMonsterScorers) {
    World t;
    Entity* plain = t.at(1);
    en::Mob* m = t.w.mob(11, 10);
    m->xr = 0.5;
    m->elite = true;
    auto* h = t.helper({plain, m});
    h->is<en::Mob>(10)->importantMob(2);
    EXPECT_EQ(t.score(h, m), 12);
    EXPECT_EQ(t.score(h, plain), 0);
    EXPECT_EQ(h->getBest(), m);
    h->filterByClass<en::Mob>();
    EXPECT_FALSE(t.in(h, plain));
    // A breakable prop is told by its entity class, whether or not its class is built yet.
    auto* b = t.helper({plain, m});
    b->removeBreakables();
    EXPECT_TRUE(t.in(b, plain) && t.in(b, m));
}
