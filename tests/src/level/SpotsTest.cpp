// The spots of the level map: typed cells per kind (lists) and per cell (records).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "binser/Vector.h"
#include "level/LevelMap.h"
#include "level/Room.h"
#include "level/SpotFlags.h"
#include "src/level/LevelMapFixture.h"
#include "tool/CPoint.h"

namespace {

using level::LevelMap;

class level_LevelMap_spots : public ::testing::Test {
protected:
    void SetUp() override { fixture::loadLevelDatabase(); }

    static LevelMap* initialised(std::initializer_list<const char*> rows, level::Room** room = nullptr) {
        LevelMap* m = fixture::mapOf(rows);
        level::Room* r = fixture::addRoom(m, 0, 0, m->wid, m->hei);
        if (room) *room = r;
        return m;
    }
};

// The distinct cells of a kind, sorted by column then row: "x,y x,y".
std::string cellsOf(LevelMap* m, rt::Int kind) {
    std::pair<int, int> cells[512];
    int n = 0;
    for (tool::CPoint* p : *m->getSpots(kind)) {
        std::pair<int, int> c{p->cx, p->cy};
        if (std::find(cells, cells + n, c) == cells + n && n < 512) cells[n++] = c;
    }
    std::sort(cells, cells + n);
    std::string out;
    for (int i = 0; i < n; i++)
        out += (i ? " " : "") + std::to_string(cells[i].first) + "," + std::to_string(cells[i].second);
    return out;
}

TEST_F(level_LevelMap_spots, ALadderMarksItsCellsItsTopAndItsBottom) {
    LevelMap* m = initialised({
        "##########",
        "#........#",
        "#........#",
        "#........#",
        "#....H...#",
        "#....H...#",
        "#....H...#",
        "##########",
    });
    m->init();
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_LADDER), "5,3 5,4 5,5 5,6");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_LADDER_TOP), "5,2");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_LADDER_BOTTOM), "5,6");
    EXPECT_EQ(m->getColl(5, 3), 0x8);  // the cell above the ladder is a one-way floor to climb onto
    EXPECT_TRUE(m->hasSpot(LevelMap::SPOT_LADDER, 5, 3));
    EXPECT_FALSE(m->hasSpot(LevelMap::SPOT_CEILING, 5, 3));
}

TEST_F(level_LevelMap_spots, ALedgeMarksItsEdgeAndTheFaceOfTheDrop) {
    LevelMap* m = initialised({
        "############",
        "#..........#",
        "#..........#",
        "##########.#",
        "#########..#",
        "#########..#",
        "#########..#",
        "#########..#",
        "############",
    });
    m->init();
    // The floor ends at column 9 of row 2; column 10 drops five rows along the face of column 9.
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_DROP_ON_RIGHT), "9,2");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_FACE_ON_LEFT), "10,3 10,4 10,5");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_DROP_ON_LEFT), "");
}

TEST_F(level_LevelMap_spots, AOneRowStepIsNoLedgeButAStep) {
    LevelMap* m = initialised({
        "########",
        "#......#",
        "#......#",
        "#...####",
        "########",
    });
    m->init();
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_DROP_ON_LEFT), "");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_DROP_ON_RIGHT), "");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_FACE_ON_LEFT), "");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_FACE_ON_RIGHT), "");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_STEP_ON_RIGHT), "3,3");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_STEP_ON_LEFT), "");  // the side walls are too high to be steps
}

TEST_F(level_LevelMap_spots, ALowCorridorIsLowCeilingOnBothRowsAndGroundBelow) {
    LevelMap* m = initialised({
        "######",
        "#....#",
        "#....#",
        "######",
    });
    m->init();
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_LOW_CEILING), "1,1 1,2 2,1 2,2 3,1 3,2 4,1 4,2");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_GROUND), "1,2 2,2 3,2 4,2");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_CEILING), "1,1 2,1 3,1 4,1");
}

TEST_F(level_LevelMap_spots, WallSpotsNeedAWallAtLeastThreeCellsHighAndAnOpenSide) {
    LevelMap* m = initialised({
        "#######",
        "#.....#",
        "#.....#",
        "#.....#",
        "#.....#",
        "#######",
    });
    m->init();
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_WALL_ON_LEFT), "1,3");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_WALL_ON_RIGHT), "5,3");
}

TEST_F(level_LevelMap_spots, WaterAndDoorMarkers) {
    level::Room* r = nullptr;
    LevelMap* m = initialised(
        {
            "############",
            "#..........#",
            "#..........#",
            "#..........#",
            "#..........#",
            "#..........#",
            "#....#.....#",
            "############",
        },
        &r);
    fixture::marker(u"Water", 4, 5, 3, 2, rt::String(), r);  // covers the wall cell (5, 6)
    fixture::marker(u"Door", 2, 6, 1, 1, rt::String(), r);   // three cells tall
    fixture::marker(u"TimedDoor", 9, 6, 1, 1, rt::String(), r);  // four cells tall
    m->init();
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_WATER), "4,5 4,6 5,5 6,5 6,6");
    for (rt::Int x = 4; x <= 6; x++)
        for (rt::Int y = 5; y <= 6; y++) EXPECT_TRUE(m->hasSpot(LevelMap::SPOT_NO_LOOT, x, y)) << x << "," << y;
    EXPECT_EQ(m->getSpots(LevelMap::SPOT_DOOR)->length(), 2);
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_DOOR), "2,6 9,6");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_DOOR_BODY), "2,4 2,5 2,6 9,4 9,5 9,6");
    // The column above each door is closed: the three-cell door's top (row 4) gets no ceiling
    // spot, the four-cell door's top (row 3) does.
    EXPECT_FALSE(m->hasSpot(LevelMap::SPOT_CEILING, 2, 4));
    EXPECT_TRUE(m->hasSpot(LevelMap::SPOT_CEILING, 9, 3));
}

TEST_F(level_LevelMap_spots, MarkersOutsideTheirRoomAreSkipped) {
    level::Room* r = nullptr;
    LevelMap* m = initialised({"#####", "#...#", "#...#", "#####"}, &r);
    fixture::marker(u"NoLoot", 5, 1, 1, 1, rt::String(), r);  // cx equal to the room's width
    fixture::marker(u"NoLoot", 1, -1, 1, 1, rt::String(), r);
    fixture::marker(rt::String(), 1, 1, 1, 1, rt::String(), r);
    fixture::marker(u"NoMinimap", 1, 1, 2, 1, rt::String(), r);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    m->init();
    std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("ERROR! Discarded out-of-bound NoLoot marker in Tpl #0"), std::string::npos) << printed;
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_NO_LOOT), "1,1 2,1");  // from the NoMinimap marker only
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_NO_MINIMAP), "1,1 2,1");
}

TEST_F(level_LevelMap_spots, MarkerRectangles) {
    level::Room* r = nullptr;
    LevelMap* m = initialised(
        {
            "##########",
            "#........#",
            "#........#",
            "#........#",
            "#........#",
            "#........#",
            "#........#",
            "##########",
        },
        &r);
    fixture::marker(u"Elevator", 1, 1, 2, 4, rt::String(), r);
    fixture::marker(u"Lava", 5, 6, 2, 1, rt::String(), r);
    fixture::marker(u"Spikes", 4, 3, 1, 4, rt::String(), r);  // touches the floor at its last cell only
    fixture::marker(u"FatalFall", 7, 5, 2, 2, rt::String(), r);
    fixture::marker(u"FakeSpawnCeiling", 7, 1, 1, 1, rt::String(), r);
    m->init();
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_UNSTABLE), "1,2 1,3 2,2 2,3");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_LAVA), "5,6 6,6");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_NO_MOB_GEN), "5,6 6,6");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_SPIKE_ZONE), "4,6");
    EXPECT_TRUE(m->hasSpot(LevelMap::SPOT_NO_LOOT, 4, 6));
    EXPECT_FALSE(m->hasSpot(LevelMap::SPOT_NO_LOOT, 4, 5));
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_FATAL_FALL), "7,5 7,6 8,5 8,6");
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_FAKE_SPAWN_CEILING), "7,1");
}

TEST_F(level_LevelMap_spots, ABottomlessPitIsFatalEightRowsBelowTheFloorsBesideIt) {
    // Columns 3 to 5 are open down through the bottom row; the floors beside them are at row 4.
    LevelMap* m = initialised({
        "#########",
        "#.......#",
        "#.......#",
        "#.......#",
        "###...###",
        "###...###",
    });
    m->init();
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_FATAL_FALL), "3,12 3,13 3,14 4,12 4,13 4,14 5,12 5,13 5,14");
    // Records below the map are kept in the per-cell table, which grows for them.
    EXPECT_GE(m->fastSpots->length(), 5 + 14 * 9 + 1);
    EXPECT_TRUE(m->hasSpot(LevelMap::SPOT_FATAL_FALL, 5, 14));
}

TEST_F(level_LevelMap_spots, AddAndRemoveKeepTheRecord) {
    LevelMap* m = initialised({"######", "#....#", "#....#", "#....#", "#....#", "#....#", "######"});
    m->init();
    m->addSpot(32, 3.7, 4.2);
    level::SpotFlags* f = m->getSpotFlags(3, 4);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->high, 1);
    EXPECT_EQ(cellsOf(m, 32), "3,4");
    m->removeSpot(32, 3, 4);
    EXPECT_EQ(f->high, 0);
    EXPECT_EQ(cellsOf(m, 32), "");
    EXPECT_EQ(m->getSpotFlags(3, 4), f);
    // Only the first occurrence leaves the list.
    m->addSpot(13, 2, 2);
    m->addSpot(13, 2, 2);
    m->removeSpot(13, 2, 2);
    EXPECT_EQ(m->getSpots(13)->length(), 1);
    EXPECT_FALSE(m->hasSpot(13, 2, 2));
    m->removeSpot(40, 2, 2);  // a kind without list changes nothing
    m->removeSpot(13, 4, 0);  // nor does a cell without record
    EXPECT_EQ(m->getSpotFlags(4, 0), nullptr);
    EXPECT_EQ(m->getSpots(11), m->getSpots(11));
    rt::Array<tool::CPoint*>* none = m->getSpots(40);
    EXPECT_EQ(none->length(), 0);
    EXPECT_NE(none, m->getSpots(40));
}

TEST_F(level_LevelMap_spots, ListsAreRebuiltFromTheRecordsInCellOrder) {
    LevelMap* m = initialised({"######", "#....#", "#....#", "######"});
    m->init();
    m->addSpot(13, 4, 1);
    m->addSpot(13, 1, 2);
    m->addSpot(13, 1, 2);
    m->initSpots();
    rt::Array<tool::CPoint*>* l = m->getSpots(13);
    ASSERT_EQ(l->length(), 2);
    EXPECT_EQ((*l)[0]->cx, 1);
    EXPECT_EQ((*l)[1]->cx, 4);
    EXPECT_EQ(cellsOf(m, LevelMap::SPOT_GROUND), "1,2 2,2 3,2 4,2");
}

}  // namespace
