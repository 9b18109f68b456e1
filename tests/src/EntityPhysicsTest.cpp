// The entity's fixed-step movement: sub-steps, walls, floors, ceilings, one-way platforms,
// slopes, gravity, frictions, falls and leaving the map; and the closing scene of 300 walkers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Entity.h"
#include "level/LevelMap.h"
#include "pr/Level.h"
#include "src/pr/StepLevelFixture.h"

namespace {

// Counts what the movement tells it.
class Probe : public Entity {
public:
    static Probe* create(pr::Level* l, rt::Int cx, rt::Int cy, double xr = 0.5, double yr = 1) {
        auto* p = static_cast<Probe*>((new Probe())->construct(l, cx, cy));
        p->setPosCase(cx, cy, xr, yr);
        return p;
    }
    void onStep() override {
        steps++;
        Entity::onStep();
    }
    void onLand(double h) override {
        lands++;
        lastFall = h;
    }
    void onTouchCeil() override {
        ceils++;
        Entity::onTouchCeil();
    }
    rt::Int steps = 0;
    rt::Int lands = 0;
    rt::Int ceils = 0;
    double lastFall = -1;
};

pr::Level* room() {
    return fixture::stepLevelOf(fixture::stepMapOf({
        "############",
        "#..........#",
        "#..........#",
        "#..........#",
        "#..........#",
        "############",
    }));
}

TEST(EntityPhysics, LongMovesAreCutIntoSubStepsOfAtMostHalfACell) {
    Probe* p = Probe::create(room(), 2, 2, 0.1);
    p->hasGravity = false;
    p->collisionMode = CollisionMode::None;
    p->dx = 1.2;
    p->updatePositionXY();
    EXPECT_EQ(p->steps, 3);  // 0.5, 0.5, 0.2
    EXPECT_EQ(p->cx, 3);
    EXPECT_NEAR(p->xr, 0.3, 1e-12);
}

TEST(EntityPhysics, WallsStopAtTheEdgeOfTheCellAndZeroTheVelocity) {
    struct Case {
        double dx;
        double xr;
        bool dodge;
        double dxAfter;
    };
    for (Case c : {Case{-0.4, 0.45, false, 0}, Case{0.4, 0.55, false, 0}, Case{-0.4, 0.45, true, -0.4 * 0.3}}) {
        pr::Level* l = room();
        Probe* p = Probe::create(l, c.dx < 0 ? 1 : 10, 4);
        if (c.dodge) p->setAffectS(Affect::DodgeShield, 1);
        p->dx = c.dx;
        p->updatePositionXY();
        EXPECT_DOUBLE_EQ(p->xr, c.xr) << c.dx;
        EXPECT_NEAR(p->dx, c.dxAfter, 1e-12) << c.dx;
        EXPECT_EQ(p->cx, c.dx < 0 ? 1 : 10);
    }
}

TEST(EntityPhysics, OneWayPlatformsBesideBlockOnlyWhenResting) {
    pr::Level* l = fixture::stepLevelOf(fixture::stepMapOf({
        "#######",
        "#.....#",
        "#..-..#",
        "#.....#",
        "#..-..#",
        "#######",
    }));
    // The platform at (3, 2) has an empty cell under it: walking through it is free.
    Probe* free = Probe::create(l, 2, 2);
    free->hasGravity = false;
    free->dx = 0.4;
    free->updatePositionXY();
    EXPECT_GT(free->xr, 0.55);
    // The one at (3, 4) rests on the floor: it acts as a wall.
    Probe* blocked = Probe::create(l, 2, 4);
    blocked->dx = 0.4;
    blocked->updatePositionXY();
    EXPECT_EQ(blocked->cx, 2);
    EXPECT_DOUBLE_EQ(blocked->xr, 0.55);
}

TEST(EntityPhysics, StandingStillOnGroundTakesNoGravityExceptWithoutCollisions) {
    Probe* p = Probe::create(room(), 5, 4);
    p->fixedUpdate();
    EXPECT_EQ(p->dy, 0);
    EXPECT_EQ(p->yr, 1);
    p->collisionMode = CollisionMode::None;
    p->fixedUpdate();
    EXPECT_GT(p->cy + p->yr, 5.0);
}

TEST(EntityPhysics, FrictionStopsSmallVelocities) {
    Probe* p = Probe::create(room(), 5, 4);
    p->dx = 0.04;
    p->updatePositionXY();
    EXPECT_NEAR(p->dx, 0.012, 1e-12);
    p->updatePositionXY();
    EXPECT_EQ(p->dx, 0);
}

TEST(EntityPhysics, FallHeightIsReportedInSixCellUnitsAndHalvedInDeepWater) {
    for (bool deep : {false, true}) {
        pr::Level* l = fixture::stepLevelOf(fixture::stepMapOf({
            "#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#",
            "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", "#####",
        }));
        Probe* p = Probe::create(l, 2, 1);  // feet at row 2's top; the floor is row 14's top
        for (rt::Int i = 0; i < 200 && p->lands == 0; i++) {
            if (deep) p->cd->setS(Entity::CD_IN_DEEP_WATER, 1);
            p->fixedUpdate();
        }
        ASSERT_EQ(p->lands, 1);
        EXPECT_EQ(p->cy, 13);
        EXPECT_EQ(p->yr, 1);
        EXPECT_NEAR(p->lastFall, deep ? 1.0 : 2.0, 1e-9);
    }
}

TEST(EntityPhysics, TallEntitiesMeetCeilingsTwoCellsUp) {
    for (double hei : {24.0, 38.4}) {
        pr::Level* l = fixture::stepLevelOf(fixture::stepMapOf({
            "#####",
            "#####",
            "#...#",
            "#...#",
            "#####",
        }));
        Probe* p = Probe::create(l, 2, 3);
        p->hei = hei;
        p->dy = -0.3;
        p->updatePositionXY();
        EXPECT_EQ(p->ceils, hei >= 38.4 ? 1 : 0) << hei;
    }
}

TEST(EntityPhysics, AnEntityOutsideTheMapIsDestroyedAtTheEndOfItsStep) {
    pr::Level* l = room();
    Probe* p = Probe::create(l, 5, 2);
    p->collisionMode = CollisionMode::None;
    p->dy = 9;
    p->maxStep = 0.5;
    p->fixedUpdate();
    EXPECT_TRUE(p->destroyed);
    EXPECT_TRUE(l->entitiesGC->contains(p));
}

TEST(EntityPhysics, RoomsAreEnteredAndLeftOnTheirBorder) {
    class Roomer : public Entity {
    public:
        static Roomer* create(pr::Level* l) { return static_cast<Roomer*>((new Roomer())->construct(l, 1, 1)); }
        void onEnterRoom(level::Room*) override { log += "+"; }
        void onLeaveRoom(level::Room*) override { log += "-"; }
        std::string log;
    };
    pr::Level* l = room();
    l->map->cellToRoom = new rt::Array<rt::Int>(l->map->wid * l->map->hei);
    for (rt::Int i = 0; i < l->map->cellToRoom->length(); i++) (*l->map->cellToRoom)[i] = (i % l->map->wid) < 6 ? 0 : 1;
    Roomer* r = Roomer::create(l);
    r->setPosCase(5, 4, 0.5, 1);
    r->fixedUpdate();  // still in room 0, its first room id
    r->setPosCase(7, 4, 0.5, 1);
    r->fixedUpdate();
    EXPECT_EQ(r->log, "-+");
    EXPECT_EQ(r->lastRoomId, 1);
}

TEST(EntityPhysics, BrokenVelocitiesAndStepsCannotStallTheStep) {
    // A damaged save or a bad division: the step must end, leaving the entity in its cell.
    for (double v : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        Probe* p = Probe::create(room(), 5, 4);
        p->dx = v;
        p->dy = -v;
        p->maxStep = 0;
        p->fixedUpdate();
        EXPECT_GE(p->cx, 0);
        EXPECT_LT(p->cx, 12);
    }
}

TEST(EntityPhysics, SlopesCarryTheFeetAlongTheirSurface) {
    pr::Level* l = fixture::stepLevelOf(fixture::stepMapOf({
        "########",
        "#......#",
        "#......#",
        "#...../#",
        "#..../_#",
        "#####_##",
    }));
    Probe* p = Probe::create(l, 3, 4);
    for (rt::Int i = 0; i < 40; i++) {
        p->dx = 0.1;
        p->fixedUpdate();
    }
    // Walked up onto the slope cell: the feet follow its rising ground.
    EXPECT_EQ(p->cx, 6);
    EXPECT_EQ(p->cy, 3);
    EXPECT_LT(p->yr, 1.0);
    EXPECT_NEAR(p->yr, 1 - p->xr, 1e-9);
}

// The closing scene: 300 walkers with gravity and collisions, 600 fixed steps, the same
// positions on every run.
std::string runArena() {
    pr::Level* l = fixture::arenaWithWalkers(300);
    for (rt::Int i = 0; i < 600; i++) l->fixedStep();
    std::string out;
    for (Entity* e : *l->entities) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%d,%d,%.17g,%.17g;", e->cx, e->cy, e->xr, e->yr);
        out += buf;
    }
    return out;
}

TEST(EntityPhysics, ThreeHundredWalkersStepTheSameOnEveryRun) {
    std::string first = runArena();
    std::string second = runArena();
    EXPECT_EQ(first, second);
    pr::Level* l = fixture::arenaWithWalkers(300);
    ASSERT_EQ(l->entities->length(), 300);
    for (rt::Int i = 0; i < 600; i++) l->fixedStep();
    rt::Int insideWalls = 0, outside = 0;
    for (Entity* e : *l->entities) {
        if (!l->map->isValid(e->cx, e->cy)) outside++;
        else if (l->map->isSolid(e->cx, e->cy) && !l->map->isOneWay(e->cx, e->cy)) insideWalls++;
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(insideWalls, 0);
}

}  // namespace
