#include "level/LevelMap.h"

#include <gtest/gtest.h>

#include "Data.h"
#include "cdb/IndexId.h"
#include "g2d/col/Bounds.h"
#include "level/Room.h"
#include "level/RoomFlag.h"
#include "rt/Error.h"
#include "src/level/LevelMapFixture.h"
#include "tool/GameData.h"

namespace {

using level::LevelMap;

class level_LevelMap : public ::testing::Test {
protected:
    void SetUp() override { fixture::loadLevelDatabase(); }
};

rt::String errorOf(const rt::Fn<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.message();
    }
    return u"(no error)";
}

TEST_F(level_LevelMap, ANewMapIsSolidEverywhereWithGroundAtTheBottomOfEachCell) {
    LevelMap* m = LevelMap::create(Data::level->resolve(u"Test"), 3, 2, 0, nullptr);
    ASSERT_EQ(m->collisions->length(), 6);
    for (rt::Int w : *m->collisions) EXPECT_EQ(w, 0x3);
    for (double g : *m->groundYr) EXPECT_EQ(g, 1.0);
    EXPECT_EQ(m->id, rt::String(u"Test"));
    EXPECT_FALSE(m->initDone);
}

TEST_F(level_LevelMap, SetCellReplacesTheWordAndRefusesCellsOutsideTheMap) {
    LevelMap* m = LevelMap::create(Data::level->resolve(u"Test"), 3, 2, 0, nullptr);
    struct Case {
        level::ColType t;
        rt::Int word;
    };
    for (Case c : {Case{level::ColType::Empty, 0x0}, Case{level::ColType::Plain, 0x3}, Case{level::ColType::OneWay, 0xB},
                   Case{level::ColType::Ladder, 0x10}, Case{level::ColType::RollZone, 0x41},
                   Case{level::ColType::Invisible, 0x23}, Case{level::ColType::SlopeRight, 0x200},
                   Case{level::ColType::SlopeLeft, 0x600}}) {
        (*m->collisions)[0] = 0x7FF;
        m->setCell(0, 0, c.t);
        EXPECT_EQ(m->getColl(0, 0), c.word) << static_cast<int>(c.t);
    }
    for (auto [x, y] : {std::pair{3, 0}, std::pair{-1, 0}, std::pair{0, 2}, std::pair{0, -1}})
        EXPECT_EQ(errorOf([&] { m->setCell(x, y, level::ColType::Empty); }), rt::String(u"out of bounds cell"));
}

TEST_F(level_LevelMap, LootLevelAndTiersFollowTheLevelAndTheBossCells) {
    struct Case {
        const char16_t* level;
        rt::Int bossCells;
        const char16_t* replaced;  // the bank's, in the run data
        rt::Int loot, dmg, life;
    };
    // "Test" has no tiers of its own: it takes those of the prison's start (the attack tier twice).
    for (Case c : {Case{u"Test", 0, nullptr, 3, 1, 1}, Case{u"Test", 1, nullptr, 5, 2, 2},
                   Case{u"Other", 0, nullptr, 4, 6, 9},
                   // The bank takes the other level's loot and tiers and adds its own.
                   Case{u"Bank", 0, u"Other", 6, 16, 29},
                   // except its tiers beside the corrupted prison.
                   Case{u"Bank", 0, u"PrisonCorrupt", 3, 7, 8}}) {
        auto* run = new tool::GameData();
        if (c.replaced) run->bankReplacedLevel = rt::String::fromUnits(c.replaced);
        LevelMap* m = LevelMap::create(Data::level->resolve(rt::String::fromUnits(c.level)), 2, 2, c.bossCells, run);
        EXPECT_EQ(m->lootLevel, c.loot) << rt::String::fromUnits(c.level).utf8();
        EXPECT_EQ(m->mobDmgTier, c.dmg) << rt::String::fromUnits(c.level).utf8();
        EXPECT_EQ(m->mobLifeTier, c.life) << rt::String::fromUnits(c.level).utf8();
    }
}

TEST_F(level_LevelMap, ABankThatLostTheLevelItReplacesStandsInForTheShortSewers) {
    auto* run = new tool::GameData();
    LevelMap* m = LevelMap::create(Data::level->resolve(u"Bank"), 2, 2, 0, run);
    EXPECT_EQ(run->bankReplacedLevel, rt::String(u"SewerShort"));
    EXPECT_EQ(m->lootLevel, 5 + 2);
    EXPECT_EQ(m->mobDmgTier, 4 + 10);
    EXPECT_EQ(m->mobLifeTier, 5 + 20);
}

TEST_F(level_LevelMap, GroundRatioFollowsSlopesOverTheirSupport) {
    LevelMap* m = fixture::mapOf({"....", "./\\.", "....", "/..."});
    (*m->collisions)[1 + 2 * 4] = 0x8B;  // support under the right-rising slope
    (*m->collisions)[2 + 2 * 4] = 0x3;   // plain wall under the left-rising one
    (*m->groundYr)[2 + 1 * 4] = 0.9;
    (*m->groundYr)[0 + 3 * 4] = 0.4;
    struct Case {
        rt::Int cx, cy;
        double xr, yr, ratio;
    };
    for (Case c : {Case{1, 1, 0.25, 0.5, 0.75}, Case{1, 1, 0.25, 1.0, 0.75}, Case{2, 1, 0.25, 0.5, 0.25},
                   Case{2, 1, 0.25, 1.0, 0.9}, Case{0, 3, 0.25, 0.5, 0.4}, Case{0, 0, 0.25, 0.5, 1.0},
                   Case{-1, 0, 0.5, 0.5, 1.0}, Case{0, 4, 0.5, 0.5, 1.0}})
        EXPECT_DOUBLE_EQ(m->getGroundYr(c.cx, c.cy, c.xr, c.yr), c.ratio) << c.cx << "," << c.cy << " yr " << c.yr;
    EXPECT_DOUBLE_EQ(m->getGroundYr(1, 1), 0.5);
}

TEST_F(level_LevelMap, GroundRowIsWhereAFallingObjectStops) {
    LevelMap* m = fixture::mapOf({
        "#.....#",
        "#.....#",
        "#.##..#",
        "#.....#",
        "#.....#",
        "##....#",
    });
    struct Case {
        rt::Int cx, cy, row;
    };
    for (Case c : {Case{1, 0, 4}, Case{2, 0, 1}, Case{4, 0, 5}, Case{4, -1, 5}, Case{4, -2, -2}, Case{-1, 3, 3},
                   Case{7, 3, 3}, Case{0, 0, 0}, Case{4, 9, 9}})
        EXPECT_EQ(m->getGroundY(c.cx, c.cy), c.row) << c.cx << "," << c.cy;
}

TEST_F(level_LevelMap, CeilingRowStopsAtWallsOneWaysAndOptionallySpotRecords) {
    LevelMap* m = fixture::mapOf({
        "....",
        ".-..",
        ".#-.",
        "....",
        "....",
    });
    struct Case {
        rt::Int cx, cy;
        bool through;
        rt::Int row;
    };
    for (Case c : {Case{0, 4, false, 0}, Case{0, 0, false, 0}, Case{2, 4, false, 3}, Case{2, 4, true, 0},
                   // a one-way resting on a wall acts as a wall
                   Case{1, 2, true, 2}, Case{-1, 3, false, 3}})
        EXPECT_EQ(m->getCeilY(c.cx, c.cy, c.through), c.row) << c.cx << "," << c.cy << " through " << c.through;
    EXPECT_EQ(m->toCeilY(2, 4), 1);

    // Any spot record counts when spots are not ignored, even one without a bit left.
    m->initSpots(true);
    m->fastSpots = new binser::Vector<level::SpotFlags*>(4 * 5);
    m->addSpot(LevelMap::SPOT_CEILING, 0, 1);
    m->removeSpot(LevelMap::SPOT_CEILING, 0, 1);
    EXPECT_EQ(m->getCeilY(0, 4), 0);
    EXPECT_EQ(m->getCeilY(0, 4, false, false), 2);
}

TEST_F(level_LevelMap, SideWallsAreTheLastFreeColumnsOfTheRow) {
    LevelMap* m = fixture::mapOf({
        "...#...#..",
        "..........",
        "...-......",
        "..........",
        "...-......",
        "...#......",
    });
    for (rt::Int cx = 4; cx <= 7; cx++) EXPECT_EQ(m->getLeftWall(cx, 0), 4) << cx;
    EXPECT_EQ(m->getLeftWall(9, 0), 8);
    EXPECT_EQ(m->getLeftWall(0, 1), 0);
    EXPECT_EQ(m->getLeftWall(9, 1), 0);
    EXPECT_EQ(m->getRightWall(4, 0), 6);
    EXPECT_EQ(m->getRightWall(0, 1), 9);
    EXPECT_EQ(m->getRightWall(6, 0), 6);  // the first cell tested is already a wall
    // Only a working one-way is passed: the one at row 2 has a free cell under it, row 3 does not.
    EXPECT_EQ(m->getLeftWall(6, 2, true), 0);
    EXPECT_EQ(m->getLeftWall(6, 2), 4);
    EXPECT_EQ(m->getLeftWall(6, 4, true), 4);
    EXPECT_EQ(m->getRightWall(0, 2, true), 9);
    EXPECT_EQ(m->getLeftWall(5, -1), 5);
}

TEST_F(level_LevelMap, OneWaysUnderAWallBecomePlainBlockers) {
    LevelMap* m = fixture::mapOf({
        "-#.\\",
        ".#-#",
        "#-.-",
        "....",
    });
    (*m->collisions)[1 + 2 * 4] = 0x1B;  // a one-way with a ladder bit under a wall
    m->addCollisionOneWayUnderWall();
    EXPECT_EQ(m->getColl(0, 0), 0x1);   // row 0 has a wall above it
    EXPECT_EQ(m->getColl(1, 2), 0x11);  // the ladder bit stays
    EXPECT_EQ(m->getColl(2, 1), 0xB);   // open above
    EXPECT_EQ(m->getColl(3, 2), 0xB);   // two rows under a slope: the slope's support
}

TEST_F(level_LevelMap, DoorsCloseTheColumnAboveThemUpToTheCeiling) {
    LevelMap* m = LevelMap::create(Data::level->resolve(u"Test"), 40, 50, 0, nullptr);
    for (rt::Int y = 32; y <= 40; y++) m->setCell(25, y, level::ColType::Empty);
    for (rt::Int y = 30; y <= 40; y++) m->setCell(30, y, level::ColType::Empty);
    level::Room* r = fixture::addRoom(m, 20, 30, 15, 15);
    fixture::marker(u"Door", 5, 10, 1, 3, rt::String(), r);          // top cell at row 38
    fixture::marker(u"KeyLockedDoor", 10, 10, 1, 4, rt::String(), r);  // top cell at row 37
    m->addCollisionsAboveDoors();
    for (rt::Int y = 32; y <= 37; y++) EXPECT_EQ(m->getColl(25, y), 0x1) << y;
    EXPECT_EQ(m->getColl(25, 38), 0x0);
    EXPECT_EQ(m->getColl(25, 31), 0x3);
    for (rt::Int y = 30; y <= 36; y++) EXPECT_EQ(m->getColl(30, y), 0x1) << y;
    EXPECT_EQ(m->getColl(30, 37), 0x0);
}

TEST_F(level_LevelMap, CollisionMarkersOverrideOnlyOutsideRooms) {
    struct Case {
        bool outside;
        const char16_t* customId;
        rt::Int word;
    };
    for (Case c : {Case{false, u"Ladder", 0x3}, Case{true, u"Ladder", 0x10}, Case{true, u"RollZone", 0x41},
                   Case{true, u"Nonsense", 0x0}, Case{true, nullptr, 0x0}}) {
        LevelMap* m = LevelMap::create(Data::level->resolve(u"Test"), 10, 10, 0, nullptr);
        level::Room* r = fixture::addRoom(m, 2, 2, 6, 6);
        if (c.outside) r->flags->set(level::RoomFlag::Outside);
        fixture::marker(u"OverrideColOutside", 1, 1, 2, 2, c.customId ? rt::String::fromUnits(c.customId) : rt::String(), r);
        m->computeCollisionMarkers();
        for (rt::Int x = 3; x <= 4; x++)
            for (rt::Int y = 3; y <= 4; y++) EXPECT_EQ(m->getColl(x, y), c.word) << x << "," << y;
        EXPECT_EQ(m->getColl(5, 3), 0x3);
    }
}

TEST_F(level_LevelMap, InitBuriesLaddersUnderTwoWallsAndSupportsSlopes) {
    LevelMap* m = fixture::mapOf({
        "#.....",
        "#.....",
        "H..H/.",
        "H..H..",
        "H..H..",
        "######",
    });
    fixture::addRoom(m, 0, 0, 3, 6);
    m->init();
    for (rt::Int y = 2; y <= 4; y++) {
        EXPECT_EQ(m->getColl(0, y) & 0x10, 0) << y;
        EXPECT_EQ(m->getColl(3, y) & 0x10, 0x10) << y;
    }
    EXPECT_EQ(m->getColl(4, 3), 0x8B);
    EXPECT_EQ(m->bounds->xMax, 6 * 24);
    EXPECT_EQ(m->bounds->yMax, 6 * 24);
    EXPECT_TRUE(m->initDone);
    // A second call does nothing.
    fixture::addRoom(m, 3, 0, 3, 6);
    m->init();
    EXPECT_EQ(m->getRoomAt(4, 0), nullptr);
}

TEST_F(level_LevelMap, RoomsCoverTheirCellsTheLaterOneWinning) {
    LevelMap* m = fixture::mapOf({"........", "........", "........", "........", "........", "........"});
    level::Room* a = fixture::addRoom(m, 0, 0, 4, 4);
    level::Room* b = fixture::addRoom(m, 2, 2, 4, 4);
    m->init();
    EXPECT_EQ(m->getRoomAt(1, 1), a);
    EXPECT_EQ(m->getRoomAt(3, 3), b);
    EXPECT_EQ(m->getRoomAt(7, 0), nullptr);
    EXPECT_EQ(m->getRoomAt(-1, 0), nullptr);
    EXPECT_EQ(m->getRoomById(1), b);
    EXPECT_EQ(m->getRoomById(5), nullptr);
    EXPECT_TRUE(m->isRoomRevealedAt(7, 0));
    EXPECT_FALSE(m->isRoomRevealedAt(1, 1));
    EXPECT_TRUE(m->revealRoomAt(1, 1));
    EXPECT_FALSE(m->revealRoomAt(1, 1));
    EXPECT_FALSE(m->revealRoomAt(7, 0));
    EXPECT_TRUE(m->isRoomRevealedAt(0, 0));
}

TEST_F(level_LevelMap, WaterSurfaceAndMarkersAreReadFromTheCellsRoom) {
    LevelMap* m = fixture::mapOf({"........", "........", "........", "........", "........", "........"});
    level::Room* r = fixture::addRoom(m, 2, 1, 5, 5);
    level::Marker* water = fixture::marker(u"Water", 1, 1, 2, 2, rt::String(), r);
    water->yr = 0.5;
    m->init();
    EXPECT_DOUBLE_EQ(m->getWaterSurfaceY(3, 2), (1 + 1 + 0.5) * 24);
    EXPECT_DOUBLE_EQ(m->getWaterSurfaceY(4, 3), (1 + 1 + 0.5) * 24);
    EXPECT_DOUBLE_EQ(m->getWaterSurfaceY(5, 2), 0.0);
    EXPECT_DOUBLE_EQ(m->getWaterSurfaceY(0, 0), 0.0);  // no room
    EXPECT_TRUE(m->hasMarker(u"Water", 3, 2));
    EXPECT_TRUE(m->hasMarker(u"Water", 4, 3));
    EXPECT_FALSE(m->hasMarker(u"Water", 5, 2));
    EXPECT_FALSE(m->hasMarker(u"Lava", 3, 2));
    EXPECT_FALSE(m->hasMarker(u"Water", 0, 0));
}

TEST_F(level_LevelMap, CollRectAcceptsOnlyPlainWallsOrOnlyFreeCells) {
    LevelMap* m = fixture::mapOf({
        "###I#",
        "##R#-",
        ".....",
        ".....",
    });
    struct Case {
        rt::Int cx, cy, w, h;
        bool solid, ok;
    };
    for (Case c : {Case{0, 0, 2, 2, true, true}, Case{0, 0, 4, 1, true, false} /* invisible */,
                   Case{1, 1, 2, 1, true, false} /* roll zone */, Case{4, 0, 1, 2, true, false} /* working one-way */,
                   Case{0, 2, 4, 2, false, true}, Case{0, 1, 1, 2, false, false}, Case{-2, 0, 3, 1, true, true},
                   Case{-1, 2, 2, 1, false, false}, Case{4, -1, 1, 1, true, true}, Case{0, 0, 0, 3, false, true},
                   Case{0, 0, 3, -1, true, true}})
        EXPECT_EQ(m->checkCollRect(c.cx, c.cy, c.w, c.h, c.solid), c.ok)
            << c.cx << "," << c.cy << " " << c.w << "x" << c.h << " solid " << c.solid;
}

TEST_F(level_LevelMap, TopWallTopDistCountsTheFreeCellsAlongAWall) {
    LevelMap* m = fixture::mapOf({
        "#.#..",
        "#....",
        "#....",
        "#.-..",
        "#....",
    });
    struct Case {
        rt::Int cx, cy, dir, dist;
    };
    for (Case c : {Case{1, 4, -1, 4}, Case{2, 3, -1, 0} /* side not a wall */, Case{2, 2, 1, 0},
                   Case{1, 0, -1, 0}, Case{-1, 3, 1, 0}, Case{2, 4, -1, 1} /* a working one-way above */,
                   Case{4, 2, 1, 2} /* the map's edge counts as wall */})
        EXPECT_EQ(m->topWallTopDist(c.cx, c.cy, c.dir), c.dist) << c.cx << "," << c.cy << " dir " << c.dir;
}

}  // namespace
