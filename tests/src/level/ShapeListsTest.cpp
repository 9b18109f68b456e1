// The wall runs and decoration platforms the level displays decorate along.
#include <gtest/gtest.h>

#include <string>

#include "level/DecoFlag.h"
#include "level/DecoPlatform.h"
#include "level/LevelMap.h"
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

}  // namespace
