#include "level/Platform.h"

#include <gtest/gtest.h>

#include "level/LevelMap.h"
#include "level/MobPlatform.h"
#include "level/Room.h"
#include "src/level/LevelMapFixture.h"
#include "tool/CPoint.h"

namespace {

using level::LevelMap;
using level::Platform;

class level_Platform : public ::testing::Test {
protected:
    void SetUp() override { fixture::loadLevelDatabase(); }

    // The map with one room over all of it, initialised.
    static LevelMap* initialised(std::initializer_list<const char*> rows) {
        LevelMap* m = fixture::mapOf(rows);
        fixture::addRoom(m, 0, 0, m->wid, m->hei);
        m->init();
        return m;
    }
};

std::string spanOf(Platform* p) {
    return std::to_string(p->left) + ".." + std::to_string(p->right()) + "@" + std::to_string(p->walkY);
}

std::string spansOf(rt::Array<Platform*>* ps) {
    std::string out;
    for (Platform* p : *ps) out += (out.empty() ? "" : " ") + spanOf(p);
    return out;
}

std::string xsOf(rt::Array<rt::Int>* xs) {
    std::string out;
    for (rt::Int x : *xs) out += (out.empty() ? "" : " ") + std::to_string(x);
    return out;
}

TEST_F(level_Platform, AFloorBetweenTwoWallsIsOnePlatformWithItsHeadroom) {
    LevelMap* m = initialised({
        "#######",
        "#.....#",
        "#.....#",
        "#.....#",
        "#.....#",
        "#######",
    });
    ASSERT_EQ(m->platforms->length(), 1);
    Platform* p = (*m->platforms)[0];
    EXPECT_EQ(spanOf(p), "1..5@4");
    EXPECT_EQ(p->collY, 5);
    // A spot record counts as a ceiling: the cells beside the walls hold wall spots right above
    // the floor, the middle ones the ceiling spot under the top wall.
    EXPECT_EQ(xsOf(p->heights), "1 3 3 3 1");
    EXPECT_EQ(p->minHeight, 1);
    EXPECT_EQ(p->maxHeight, 3);
    for (rt::Int x = 1; x <= 5; x++) {
        EXPECT_EQ(m->getPlatformAt(x, 4), p) << x;
        EXPECT_EQ(m->getPlatformAt(x, 5), p) << x;
        EXPECT_EQ(m->getPlatformAt(x, 3), nullptr) << x;
    }
    EXPECT_EQ(m->rooms->get(0)->platforms->length(), 1);
}

TEST_F(level_Platform, AGapSplitsTheFloor) {
    LevelMap* m = initialised({
        "#........#",
        "#........#",
        "####.#####",
        "##########",
    });
    // Column by column: the left floor, the floor of the gap's bottom, the right floor.
    EXPECT_EQ(spansOf(m->platforms), "1..3@1 4..4@2 5..8@1");
    EXPECT_EQ(m->getPlatformAt(4, 1), nullptr);
}

TEST_F(level_Platform, ADoorCutsThePlatform) {
    LevelMap* m = fixture::mapOf({
        "#..........#",
        "#..........#",
        "#..........#",
        "############",
    });
    level::Room* r = fixture::addRoom(m, 0, 0, 12, 4);
    fixture::marker(u"Door", 5, 2, 1, 1, rt::String(), r);
    m->init();
    EXPECT_EQ(spansOf(m->platforms), "1..4@2 6..10@2");
}

TEST_F(level_Platform, AFloorRunsUnderASlopeThroughItsSupport) {
    LevelMap* m = initialised({
        "########",
        "#......#",
        "#.../..#",
        "#......#",
        "########",
    });
    EXPECT_EQ(m->getColl(4, 3), 0x8B);
    EXPECT_EQ(spansOf(m->platforms), "1..6@3");
}

TEST_F(level_Platform, ASlopeOnAWallStartsAPlatformUnlessAOneWayCarriesTheFloorOn) {
    struct Case {
        const char* slopeRow;
        const char* spans;
    };
    // A slope standing on a wall cell, the floor of row 3 on both sides of that wall. A one-way
    // beside the slope's high side lets the lower floor run on under it instead.
    for (Case c : {Case{"#./...#", "1..1@3 3..5@3"}, Case{"#./-..#", "1..5@3 3..3@1"},
                   Case{"#.\\...#", "1..1@3 3..5@3"}, Case{"#-\\...#", "1..1@1 1..5@3"}}) {
        LevelMap* m = initialised({"#######", "#.....#", c.slopeRow, "#.#...#", "#######"});
        EXPECT_EQ(spansOf(m->platforms), c.spans) << c.slopeRow;
    }
}

TEST_F(level_Platform, AnEntitysFloorCarriesOnlyReparsedOneCellPlatforms) {
    LevelMap* m = initialised({
        "#.....#",
        "#.....#",
        "#EEE###",
        "#######",
    });
    EXPECT_EQ(spansOf(m->platforms), "4..5@1");
    EXPECT_TRUE(m->parsePlatformAt(1, 1));
    EXPECT_EQ(spansOf(m->platforms), "4..5@1 1..1@1");
}

TEST_F(level_Platform, ReparsingARowJoinsThePlatformsAroundTheChangedCell) {
    LevelMap* m = initialised({
        "#........#",
        "#........#",
        "####.#####",
        "##########",
    });
    Platform* pit = (*m->platforms)[1];
    m->setCell(4, 2, level::ColType::Plain);
    EXPECT_TRUE(m->parsePlatformAt(4, 1));
    EXPECT_EQ(spansOf(m->platforms), "4..4@2 1..8@1");
    EXPECT_EQ(m->getPlatformAt(4, 1), (*m->platforms)[1]);
    EXPECT_EQ(m->getPlatformAt(4, 3), pit);  // the ground row of the old platform is left as it was
}

TEST_F(level_Platform, OccupationTakesCellsOnceAndFreeColumnsKeepTheMargin) {
    LevelMap* m = initialised({
        "#.....#.#",
        "#.....#.#",
        "#########",
    });
    Platform* five = m->getPlatformAt(1, 1);
    Platform* one = m->getPlatformAt(7, 1);
    ASSERT_EQ(five->wid, 5);
    ASSERT_EQ(one->wid, 1);
    one->addOccupation(7);
    one->addOccupation(7);
    EXPECT_EQ(one->occupiedCount, 1);
    EXPECT_EQ(xsOf(one->listFreeXs()), "");
    EXPECT_EQ(five->getFreePoints()->length(), 5);
    EXPECT_EQ(xsOf(five->listFreeXs(2)), "3");
    EXPECT_EQ(xsOf(five->listFreeXs(0, 0, [](rt::Int x, rt::Int) { return x != 2; })), "1 3 4 5");
    EXPECT_EQ(xsOf(five->listFreeXs(0, 7)), "");
    five->addOccupation(0, 3);  // outside the platform: nothing
    five->addOccupation(2, -1);
    EXPECT_EQ(five->occupiedCount, 0);
    five->addOccupation(1, 1);  // the column left of the platform is not counted
    EXPECT_EQ(five->occupiedCount, 2);
    EXPECT_EQ(xsOf(five->listFreeXs()), "3 4 5");
    rt::Int free = 0;
    for (tool::CPoint* pt : *five->getFreePoints()) free += pt->cx;
    EXPECT_EQ(free, 3 + 4 + 5);
    EXPECT_EQ(five->getPoints()->length(), 5);
}

TEST_F(level_Platform, OccupyingACellBetweenTwoPlatformsTakesTheirFacingEnds) {
    LevelMap* m = initialised({
        "#........#",
        "#........#",
        "####.#####",
        "##########",
    });
    m->addPlatformOccupation(4, 1, 1);
    EXPECT_EQ(xsOf(m->getPlatformAt(1, 1)->listFreeXs()), "1 2");
    EXPECT_EQ(xsOf(m->getPlatformAt(5, 1)->listFreeXs()), "6 7 8");
    m->addPlatformOccupation(7, 1, -1);
    EXPECT_EQ(xsOf(m->getPlatformAt(5, 1)->listFreeXs()), "6 7 8");
    m->addPlatformOccupation(7, 2, 0);  // the ground row finds its platform too
    EXPECT_EQ(xsOf(m->getPlatformAt(5, 1)->listFreeXs()), "6 8");
}

TEST_F(level_Platform, MarkersOccupyTheirSurroundingsByTheirRow) {
    LevelMap* m = fixture::mapOf({
        "#######",
        "#.....#",
        "#.....#",
        "#.....#",
        "#.....#",
        "#######",
    });
    level::Room* r = fixture::addRoom(m, 0, 0, 7, 6);
    fixture::marker(u"Occupier", 3, 4, 1, 1, rt::String(), r);
    fixture::marker(u"Plain", 1, 4, 1, 1, rt::String(), r);
    fixture::marker(u"NotInTheSheet", 5, 4, 1, 1, rt::String(), r);
    m->init();
    EXPECT_EQ(xsOf(m->getPlatformAt(1, 4)->listFreeXs()), "1 5");
}

TEST_F(level_Platform, RoomQueriesSampleThePlatform) {
    LevelMap* m = fixture::mapOf({
        "##########",
        "#........#",
        "#........#",
        "##########",
    });
    level::Room* a = fixture::addRoom(m, 0, 0, 4, 4, u"Shop");
    level::Room* b = fixture::addRoom(m, 4, 0, 6, 4, u"Combat");
    a->rGroup = 3;
    b->rGroup = 8;
    m->init();
    ASSERT_EQ(m->platforms->length(), 1);
    Platform* p = (*m->platforms)[0];
    EXPECT_EQ(m->getRoomPlatforms(0, true)->length(), 0);
    EXPECT_EQ(m->getRoomPlatforms(0, false)->length(), 1);
    EXPECT_EQ(m->countRoomPlatforms(1, false), 1);
    EXPECT_EQ(m->countRoomPlatforms(2, false), 0);
    EXPECT_TRUE(p->hasRoomType(u"Combat"));
    EXPECT_TRUE(p->hasRoomType(u"Shop"));
    EXPECT_FALSE(p->hasRoomType(u"Boss"));
    EXPECT_TRUE(p->isInRoomGroup(3));
    EXPECT_TRUE(p->isInRoomGroup(8));
    EXPECT_FALSE(p->isInRoomGroup(5));
    // The room of the platform's first cell lists it.
    EXPECT_EQ(a->platforms->length(), 1);
    EXPECT_EQ(b->platforms->length(), 0);
}

TEST_F(level_Platform, AMobPlatformKeepsItsRoomAndStartsWithoutMonsters) {
    LevelMap* m = initialised({"#...#", "#...#", "#####"});
    auto* p = new level::MobPlatform(m, m->rooms->get(0), 1, 1, 3);
    EXPECT_EQ(p->room, m->rooms->get(0));
    EXPECT_EQ(p->mobs->length(), 0);
    EXPECT_EQ(p->collY, 2);
}

}  // namespace
