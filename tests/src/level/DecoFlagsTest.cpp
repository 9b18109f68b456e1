// The decoration grid of the level map and the rectangle searches over it.
#include <gtest/gtest.h>

#include <string>

#include "Data.h"
#include "cdb/IndexId.h"
#include "g2d/col/Bounds.h"
#include "level/CustomStack.h"
#include "level/DecoFlag.h"
#include "level/DecoZone.h"
#include "level/LevelMap.h"
#include "level/Room.h"
#include "level/RoomFlag.h"
#include "level/RoomLoot.h"
#include "src/DataFixture.h"
#include "src/level/LevelMapFixture.h"
#include "tool/InventItem.h"

namespace {

using level::DecoFlag;
using level::decoBit;
using level::LevelMap;

class level_LevelMap_deco : public ::testing::Test {
protected:
    void SetUp() override { fixture::loadLevelDatabase(); }
};

// The names of the flags a cell has, in flag order.
std::string flagsAt(LevelMap* m, rt::Int x, rt::Int y) {
    static const char* const NAMES[] = {"Tmp", "NoDeco", "Decorated", "BgWall", "BgWallHole", "NoBgWallHole",
                                        "Collision", "OneWay", "Invisible", "OnGround", "NearCliff", "OnOneWay",
                                        "UnderOneWay", "OnInvisible", "Ladder", "LadderTop", "NearWall", "Door",
                                        "WallUsed", "GroundUsed", "StonePlatform", "Water", "Ceiling", "WallStamped",
                                        "FloorStamped", "CeilingStamped", "FatalFall", "NoSmoke", "NoFrontDeco",
                                        "OverStructure", "Slope"};
    std::string out;
    for (int i = 0; i < 31; i++)
        if (m->getDecoWord(x, y) & (1 << i)) out += (out.empty() ? "" : " ") + std::string(NAMES[i]);
    return out;
}

TEST_F(level_LevelMap_deco, LaddersAndTheirTops) {
    LevelMap* m = fixture::mapOf({".....", ".....", ".....", ".....", ".....", ".H...", ".H...", ".H.I.", ".H...", "#####"});
    (*m->collisions)[3 + 5 * 5] = 0x30;  // an invisible ladder
    (*m->collisions)[3 + 6 * 5] = 0x30;
    (*m->collisions)[3 + 7 * 5] = 0x0;
    m->initDecoFlags();
    for (rt::Int y = 5; y <= 8; y++) EXPECT_NE(flagsAt(m, 1, y).find("Ladder"), std::string::npos) << y;
    EXPECT_EQ(flagsAt(m, 1, 4), "OneWay Ladder");
    EXPECT_EQ(flagsAt(m, 1, 3), "LadderTop");
    for (rt::Int y = 3; y <= 6; y++) EXPECT_EQ(m->hasDecoFlag(3, y, DecoFlag::Ladder), false) << y;
}

TEST_F(level_LevelMap_deco, MarkersAndLoot) {
    LevelMap* m = LevelMap::create(Data::level->resolve(u"Test"), 50, 40, 0, nullptr);
    for (rt::Int x = 0; x < 50; x++)
        for (rt::Int y = 0; y < 40; y++) m->setCell(x, y, level::ColType::Empty);
    level::Room* r = fixture::addRoom(m, 10, 20, 20, 10);
    fixture::marker(u"Door", 2, 6, 1, 1, rt::String(), r);
    fixture::marker(u"MoneyDoor", 4, 6, 1, 1, rt::String(), r);
    fixture::marker(u"FakeBlackWall", 8, 2, 2, 3, rt::String(), r);
    fixture::marker(u"Water", 14, 8, 2, 1, rt::String(), r);
    level::Room* loot = fixture::addRoom(m, 35, 5, 10, 10);
    auto item = [](const char16_t* id) {
        return tool::InventItem::create(new tool::InventItemKind(tool::InventItemKind::Kind::Meta, rt::String::fromUnits(id)));
    };
    loot->loots->push(level::RoomLoot::freeItem(40, 12, item(u"TacticUp"), false));
    loot->loots->push(level::RoomLoot::freeItem(42, 12, item(u"Sword"), false));
    loot->loots->push(level::RoomLoot::freeItem(44, 12, item(u"Sword"), true));
    loot->loots->push(level::RoomLoot::goldNugget(38, 12, 5));
    m->initDecoFlags();
    for (rt::Int y = 24; y <= 26; y++) EXPECT_TRUE(m->hasDecoFlag(12, y, DecoFlag::Door)) << y;
    EXPECT_FALSE(m->hasDecoFlag(12, 23, DecoFlag::Door));
    EXPECT_FALSE(m->hasZoneDecoFlag(DecoFlag::Door, 14, 20, 1, 10));
    EXPECT_TRUE(m->hasZoneDecoFlag(DecoFlag::NoFrontDeco, 17, 21, 4, 5, true));
    EXPECT_FALSE(m->hasZoneDecoFlag(DecoFlag::NoFrontDeco, 16, 21, 1, 5));
    EXPECT_FALSE(m->hasZoneDecoFlag(DecoFlag::NoFrontDeco, 17, 26, 4, 1));
    EXPECT_TRUE(m->hasZoneDecoFlag(DecoFlag::Water, 24, 28, 2, 1, true));
    for (auto [x, y, bare] : {std::tuple{40, 12, true}, std::tuple{40, 11, true}, std::tuple{42, 12, false},
                              std::tuple{44, 12, true}, std::tuple{44, 11, true}, std::tuple{38, 12, false}})
        EXPECT_EQ(m->hasDecoFlag(x, y, DecoFlag::NoDeco), bare) << x << "," << y;
}

TEST_F(level_LevelMap_deco, CliffEdgesNeedADropOfTwoCells) {
    LevelMap* m = fixture::mapOf({
        ".......",
        ".......",
        "##..##.",
        "##..##.",
        "##.####",
        "#######",
    });
    m->initDecoFlags();
    // Column 2 drops three cells beside the floor at (1, 1); columns 3 and 6 drop two cells
    // beside the floors at (4, 1) and (5, 1).
    EXPECT_TRUE(m->hasDecoFlag(5, 1, DecoFlag::NearCliff));
    EXPECT_TRUE(m->hasDecoFlag(1, 1, DecoFlag::NearCliff));
    EXPECT_TRUE(m->hasDecoFlag(4, 1, DecoFlag::NearCliff));
    // A one-cell dip is no cliff.
    LevelMap* dip = fixture::mapOf({"....", "....", "#.##", "####"});
    dip->initDecoFlags();
    EXPECT_FALSE(dip->hasDecoFlag(0, 1, DecoFlag::NearCliff));
    EXPECT_FALSE(dip->hasDecoFlag(2, 1, DecoFlag::NearCliff));
}

TEST_F(level_LevelMap_deco, OneWaysAndTheCellsAroundThem) {
    LevelMap* m = fixture::mapOf({
        "......",
        ".-..-.",
        "....#.",
        "######",
    });
    m->initDecoFlags();
    // Over open air (with no background wall under it, so also a stone platform).
    EXPECT_EQ(flagsAt(m, 1, 1), "Collision OneWay StonePlatform");
    EXPECT_EQ(flagsAt(m, 1, 0), "OnGround NearCliff OnOneWay");
    EXPECT_EQ(flagsAt(m, 1, 2), "OnGround UnderOneWay Ceiling");
    // Resting on a wall, it is only a wall.
    EXPECT_EQ(flagsAt(m, 4, 1), "Collision");
    EXPECT_EQ(flagsAt(m, 4, 0), "OnGround NearCliff");
}

TEST_F(level_LevelMap_deco, BackgroundWallsAndStonePlatforms) {
    LevelMap* m = fixture::mapOf({
        "..........",
        "..#.......",
        "..........",
        "......#...",
        "..........",
        "##########",
    });
    level::Room* inside = fixture::addRoom(m, 0, 0, 5, 6);
    fixture::marker(u"NoBgWall", 0, 3, 5, 2, rt::String(), inside);  // rows 3 and 4 stay bare
    level::Room* outside = fixture::addRoom(m, 5, 0, 5, 6);
    outside->flags->set(level::RoomFlag::Outside);
    m->initDecoFlags();
    EXPECT_TRUE(m->hasDecoFlag(0, 0, DecoFlag::BgWall));
    EXPECT_FALSE(m->hasDecoFlag(2, 1, DecoFlag::BgWall));  // a wall
    EXPECT_FALSE(m->hasDecoFlag(0, 3, DecoFlag::BgWall));
    EXPECT_FALSE(m->hasZoneDecoFlag(DecoFlag::BgWall, 5, 0, 5, 6));
    // A one-cell floor over air is a stone platform unless a background wall is under it.
    EXPECT_FALSE(m->hasDecoFlag(2, 1, DecoFlag::StonePlatform));
    EXPECT_TRUE(m->hasDecoFlag(6, 3, DecoFlag::StonePlatform));
    EXPECT_TRUE(m->hasDecoFlag(6, 2, DecoFlag::OnGround));
    EXPECT_TRUE(m->hasDecoFlag(6, 4, DecoFlag::Ceiling));
    EXPECT_TRUE(m->hasDecoFlag(5, 3, DecoFlag::NearWall));
    EXPECT_TRUE(m->hasDecoFlag(0, 0, DecoFlag::NearWall));  // the map's side edge
    EXPECT_TRUE(m->hasDecoFlag(3, 4, DecoFlag::OnGround));
}

TEST_F(level_LevelMap_deco, EmptyRectanglesAnswerAll) {
    LevelMap* m = fixture::mapOf({"...", "###"});
    m->initDecoFlags();
    EXPECT_TRUE(m->hasZoneDecoFlag(DecoFlag::OnGround, 0, 0, 0, 5, true));
    EXPECT_FALSE(m->hasZoneDecoFlag(DecoFlag::OnGround, 0, 0, 0, 5));
    EXPECT_FALSE(m->hasZoneAnyDecoFlag(-1, 0, 0, 0, 5));
    EXPECT_TRUE(m->hasZoneDecoFlag(DecoFlag::OnGround, 0, 0, 3, 1, true));
    EXPECT_FALSE(m->hasZoneDecoFlag(DecoFlag::OnGround, 0, 0, 4, 1, true));  // outside the grid: no flag
    EXPECT_TRUE(m->hasZoneAnyDecoFlag(decoBit(DecoFlag::Water) | decoBit(DecoFlag::OnGround), 2, 0, 1, 1));
}

TEST_F(level_LevelMap_deco, TheLargestRectangleUnderAHistogram) {
    auto* hist = rt::Array<rt::Int>::of({2, 1, 5, 6, 2, 3});
    auto* found = new g2d::col::Bounds();
    EXPECT_EQ(LevelMap::maxHist(new level::CustomStack(), hist, found), 10);
    EXPECT_EQ(found->xMin, 2);
    EXPECT_EQ(found->xMax, 4);
    EXPECT_EQ(found->yMin, 1 - 5);
    EXPECT_EQ(found->yMax, 1);
}

TEST_F(level_LevelMap_deco, ZonesTakeTheLargestRectanglesOnce) {
    LevelMap* m = fixture::mapOf({"............", "............", "............", "............", "............",
                                  "............", "............", "............", "............", "............"});
    m->decoGrid = new rt::Array<rt::Int>(12 * 10);
    rt::Int on = decoBit(DecoFlag::OnGround);
    for (rt::Int x = 1; x <= 10; x++)
        for (rt::Int y = 1; y <= 4; y++) (*m->decoGrid)[x + y * 12] = on;
    (*m->decoGrid)[0] = on | decoBit(DecoFlag::NoDeco);
    rt::Array<level::DecoZone*>* zones = m->listDecoZones(on, 12);
    ASSERT_EQ(zones->length(), 1);
    level::DecoZone* z = (*zones)[0];
    EXPECT_EQ(z->xmin, 1);
    EXPECT_EQ(z->xmax, 11);
    EXPECT_EQ(z->ymin, 1);
    EXPECT_EQ(z->ymax, 5);
    EXPECT_EQ(z->flags, on | decoBit(DecoFlag::Tmp));
    EXPECT_EQ(z->gFlags, on | decoBit(DecoFlag::Tmp));
    EXPECT_EQ(m->listDecoZones(on, 12)->length(), 0);  // its cells are marked taken

    // Two blocks of the same area: the one whose bottom row is higher comes first.
    m->decoGrid = new rt::Array<rt::Int>(12 * 10);
    for (rt::Int x = 0; x < 3; x++)
        for (rt::Int y = 0; y < 2; y++) {
            (*m->decoGrid)[x + 6 + (y + 7) * 12] = on;
            (*m->decoGrid)[x + (y + 2) * 12] = on;
        }
    zones = m->listDecoZones(on, 4);
    ASSERT_EQ(zones->length(), 2);
    EXPECT_EQ((*zones)[0]->ymin, 2);
    EXPECT_EQ((*zones)[1]->ymin, 7);
    EXPECT_EQ((*zones)[1]->xmin, 6);
    // A zero minimum area does not take empty rectangles forever.
    EXPECT_EQ(m->listDecoZones(on, 0)->length(), 0);
}

TEST_F(level_LevelMap_deco, AStatueIsAMonsterStartingInStone) {
    fixture::loadDatabase(R"([{"name": "level", "columns": "id:Id mobs:List", "lines": [
        {"id": "Plain", "mobs": [{"mob": "Zombie", "props": {"inStone": false}}, {"mob": "Bat"}]},
        {"id": "Statues", "mobs": [{"mob": "Zombie"}, {"mob": "Golem", "props": {"inStone": true}}]},
        {"id": "Empty"}]}])");
    for (auto [id, statue] : {std::pair{u"Plain", false}, std::pair{u"Statues", true}, std::pair{u"Empty", false}}) {
        auto* m = new LevelMap();
        m->set_infos(Data::level->resolve(rt::String::fromUnits(id)));
        EXPECT_EQ(m->hasMobStatue(), statue) << rt::String::fromUnits(id).utf8();
    }
}

}  // namespace
