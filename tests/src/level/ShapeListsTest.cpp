// The wall runs and decoration platforms the level displays decorate along.
#include <gtest/gtest.h>

#include <string>

#include "level/DecoFlag.h"
#include "level/DecoPlatform.h"
#include "level/DecoTransition.h"
#include "level/LevelMap.h"
#include "libs/tilemap/Polygon.h"
#include "libs/tilemap/Selector.h"
#include "src/level/LevelMapFixture.h"

namespace {

using level::DecoFlag;
using level::decoBit;
using level::LevelMap;

class level_LevelMap_shapes : public ::testing::Test {
protected:
    void SetUp() override { fixture::loadLevelDatabase(); }
};

std::string runsOf(rt::Array<LevelMap::WallRun*>* runs) {
    std::string out;
    for (LevelMap::WallRun* r : *runs)
        out += (out.empty() ? "" : " ") + std::to_string(r->cx) + "," + std::to_string(r->cy) + ":" +
               std::to_string(r->h) + (r->dir < 0 ? "L" : "R");
    return out;
}

std::string platformsOf(rt::Array<level::DecoPlatform*>* ps) {
    std::string out;
    for (level::DecoPlatform* p : *ps)
        out += (out.empty() ? "" : " ") + std::to_string(p->cx) + "," + std::to_string(p->cy) + "+" + std::to_string(p->wid);
    return out;
}

TEST_F(level_LevelMap_shapes, AWallFaceIsARunOnItsOpenSide) {
    LevelMap* m = fixture::mapOf({
        "........",
        "....#...",
        ".....#..",
        ".....#..",
        ".....#..",
        ".....#..",
        ".....#..",
        ".....#..",
        ".....#..",
        ".....#..",
        "....#...",
        "........",
    });
    std::string walls = runsOf(m->listWalls(6));
    EXPECT_NE(walls.find("5,2:8L"), std::string::npos) << walls;
    EXPECT_EQ(walls.find("5,2:8R"), std::string::npos) << walls;  // the right side is open all along
    EXPECT_EQ(runsOf(m->listWalls(9)).find("5,2:"), std::string::npos);
    // On a map with no wall at all, one run goes down every column open on its right and
    // closes at the right edge; the other starts in column 1 and is closed by the end.
    LevelMap* open = fixture::mapOf({"...", "..."});
    EXPECT_EQ(runsOf(open->listWalls(1)), "0,0:4R 1,0:4L");
    EXPECT_EQ(runsOf(fixture::mapOf({"#"})->listWalls(1)), "");
}

TEST_F(level_LevelMap_shapes, DecoPlatformsAreRunsOfQualifyingCells) {
    LevelMap* m = fixture::mapOf({"..........", "..........", "..........", ".........."});
    m->decoGrid = new rt::Array<rt::Int>(10 * 4);
    rt::Int on = decoBit(DecoFlag::OnGround);
    for (rt::Int x = 3; x <= 9; x++) (*m->decoGrid)[x + 1 * 10] = on;
    (*m->decoGrid)[6 + 1 * 10] |= decoBit(DecoFlag::NoDeco);
    EXPECT_EQ(platformsOf(m->listDecoPlatforms(2)), "3,1+3 7,1+3");
    EXPECT_EQ(platformsOf(m->listDecoPlatforms(4)), "");
    EXPECT_EQ(platformsOf(m->listDecoPlatforms(2, on, 0)), "3,1+7");  // NoDeco no longer excluded

    // A split bit cuts a run where it changes; a forbidden bit drops the whole run.
    rt::Int water = decoBit(DecoFlag::Water);
    for (rt::Int x = 0; x <= 5; x++) (*m->decoGrid)[x + 3 * 10] = on | (x >= 3 ? water : 0);
    EXPECT_EQ(platformsOf(m->listDecoPlatforms(2, on, 0x2, water)), "3,1+3 7,1+3 0,3+3 3,3+3");
    EXPECT_EQ(platformsOf(m->listDecoPlatforms(2, on, 0x2, 0, water)), "3,1+3 7,1+3");
    rt::Array<level::DecoPlatform*>* ps = m->listDecoPlatforms(2, on, 0x2, water);
    EXPECT_EQ((*ps)[3]->flags, on | water);
}

std::string stripsOf(rt::Array<level::DecoTransition*>* ts) {
    static const char* const DIRS[] = {"Up", "Down", "Left", "Right"};
    std::string out;
    for (level::DecoTransition* t : *ts)
        out += (out.empty() ? "" : " ") + std::string(DIRS[static_cast<int>(t->dir)]) + "{" + std::to_string(t->xmin) +
               "," + std::to_string(t->xmax) + "," + std::to_string(t->ymin) + "," + std::to_string(t->ymax) + "}";
    return out;
}

// Walls are cells with the Collision flag (the outside counting as wall), everything else is
// open and serves as the band beyond the ends of a face.
libs::tilemap::Selector* wallSel() {
    return new libs::tilemap::Selector(decoBit(DecoFlag::Collision), decoBit(DecoFlag::Collision),
                                       libs::tilemap::Compare::Equal, decoBit(DecoFlag::Collision));
}
libs::tilemap::Selector* openSel() {
    return new libs::tilemap::Selector(0, decoBit(DecoFlag::Collision), libs::tilemap::Compare::Equal,
                                       decoBit(DecoFlag::Collision));
}

TEST_F(level_LevelMap_shapes, WallTransitionsLineEveryFaceAndMeetHalfway) {
    LevelMap* m = fixture::mapOf({
        "......................",
        "......................",
        "......................",
        "......................",
        "..........########....",
        "..........########....",
        "..........########....",
        "......................",
        "......................",
        "......................",
    });
    m->initDecoFlags();
    EXPECT_EQ(stripsOf(m->listWallTransitions(wallSel(), openSel(), openSel(), wallSel(), openSel())),
              "Right{10,14,4,7} Left{14,18,4,7} Up{10,18,4,7} Down{10,18,4,7}");
}

TEST_F(level_LevelMap_shapes, ADoorAtTheFootOfAFaceKeepsItsStripOneCellWide) {
    LevelMap* m = fixture::mapOf({
        "............",
        "....########",
        "....########",
        "....########",
        "............",
    });
    m->initDecoFlags();
    // The wall runs into the map's edge: no band there, so no strip along its top or underside.
    EXPECT_EQ(stripsOf(m->listWallTransitions(wallSel(), openSel(), openSel(), wallSel(), openSel())),
              "Right{4,12,1,4}");
    (*m->decoGrid)[4 + 3 * 12] |= decoBit(DecoFlag::Door);
    EXPECT_EQ(stripsOf(m->listWallTransitions(wallSel(), openSel(), openSel(), wallSel(), openSel())),
              "Right{4,5,1,4}");
}

TEST_F(level_LevelMap_shapes, CollisionPolygonsOutlineOnlyPlainWalls) {
    LevelMap* m = fixture::mapOf({
        "........",
        ".##..--.",
        ".##..II.",
        "........",
    });
    rt::Array<libs::tilemap::Polygon*>* ps = m->getCollisionPolygons();
    ASSERT_EQ(ps->length(), 1);
    // Clockwise from the top-right corner of the block's top edge.
    rt::Array<libs::tilemap::Vertex*>* pts = (*ps)[0]->vertices;
    ASSERT_EQ(pts->length(), 4);
    EXPECT_EQ((*pts)[0]->x, 3);
    EXPECT_EQ((*pts)[0]->y, 1);
    EXPECT_EQ((*pts)[2]->x, 1);
    EXPECT_EQ((*pts)[2]->y, 3);
}

}  // namespace
