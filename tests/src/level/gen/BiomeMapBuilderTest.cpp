#include <gtest/gtest.h>

#include "Data.h"
#include "cdb/IndexId.h"
#include "level/gen/mapbuilder/CliffMapBuilder.h"
#include "level/gen/mapbuilder/ClockTowerMapBuilder.h"
#include "level/gen/mapbuilder/GreenhouseMapBuilder.h"
#include "level/gen/mapbuilder/LighthouseMapBuilder.h"
#include "level/gen/mapbuilder/RiradCastleMapBuilder.h"
#include "level/gen/mapbuilder/ShipwreckMapBuilder.h"
#include "level/gen/mapbuilder/StiltVillageMapBuilder.h"
#include "level/gen/mapbuilder/TavrekCastleMapBuilder.h"
#include "level/gen/mapbuilder/TumulusMapBuilder.h"
#include "libs/Rand.h"
#include "src/level/LevelGenFixture.h"
#include "src/level/LevelMapFixture.h"
#include "src/level/gen/TemplateFixture.h"

using level::LevelMap;
using level::RoomNode;
using level::gen::MapBuilder;
using level::gen::MapResult;
using namespace level::gen::mapbuilder;

namespace {

struct Plan {
    level::LevelStruct* s = nullptr;
    fixture::TestCatalog* cat = new fixture::TestCatalog();
    MapResult* res = new MapResult();
    libs::Rand* rnd = new libs::Rand(2);

    RoomNode* place(const char16_t* uid, fixture::TestTemplate* t, rt::Int x, rt::Int y, RoomNode* parent = nullptr,
                    rt::Int group = 1) {
        RoomNode* n = s->createNode(u"Combat", rt::String(), group, rt::String::fromUnits(uid));
        if (parent) n->branchTo(parent);
        else res->root = n;
        n->template_ = t->handle();
        n->x = x;
        n->y = y;
        res->placed->push(n);
        return n;
    }
    template <class B>
    LevelMap* run(const char16_t* level = u"Plain") {
        auto* b = new B(new fixture::TestGenContext(), Data::level->resolve(rt::String::fromUnits(level)), 1, res,
                        rnd, cat);
        return b->afterLevelMapInitProcess(b->buildMap());
    }
};

Plan plan() {
    fixture::loadLevelGenDatabase();
    Plan p;
    p.s = fixture::structFor(u"Plain");
    p.res->placed = new rt::Array<RoomNode*>();
    return p;
}

}  // namespace

TEST(level_gen_mapbuilder_GreenhouseMapBuilder, DoorsFacingANeighboursDoorStayOpen) {
    struct Case {
        rt::Int neighbourDoorY;
        rt::Int group;
        bool open;
    };
    for (Case c : {Case{4, 75, true}, Case{5, 75, false}, Case{4, 1, false}}) {
        Plan p = plan();
        RoomNode* hub = p.place(u"hub", p.cat->add(u"Hub", u"Combat", 10, 10), 0, 30);
        fixture::TestTemplate* left = p.cat->add(u"Left", u"Combat", 10, 10)->door('R', 4);
        fixture::TestTemplate* right = p.cat->add(u"Right", u"Combat", 10, 10)->door('L', c.neighbourDoorY);
        RoomNode* l = p.place(u"left", left, 0, 0, hub, c.group);
        p.place(u"right", right, 9, 0, hub, c.group);
        LevelMap* m = p.run<GreenhouseMapBuilder>();
        level::Room* room = (*m->rooms)[l->id];
        // The left room's right door: cells (9, 2..4) of the template.
        for (rt::Int i = 0; i < 3; i++)
            EXPECT_EQ(m->getColl(room->x + 9, room->y + 4 - i), c.open ? 0 : 3) << c.neighbourDoorY << " " << i;
    }
}

TEST(level_gen_mapbuilder_TavrekCastleMapBuilder, UnusedDoorsStayOpen) {
    for (bool tavrek : {true, false}) {
        Plan p = plan();
        RoomNode* root = p.place(u"root", p.cat->add(u"Hall", u"Combat", 10, 10)->door('R', 4), 0, 0);
        LevelMap* m = tavrek ? p.run<TavrekCastleMapBuilder>() : p.run<MapBuilder>();
        EXPECT_EQ(m->getColl(root->x + 9, root->y + 4), tavrek ? 0 : 3);
    }
}

TEST(level_gen_mapbuilder_ShipwreckMapBuilder, BreakableOneWayMarkersFloorOnlyEmptyCells) {
    for (bool stilts : {false, true}) {
        Plan p = plan();
        fixture::TestTemplate* t = p.cat->add(u"Deck", u"Combat", 4, 2)->draw({"....", ".##."});
        t->markers->push(fixture::marker(u"BreakableOneWay", 0, 1, 3, 1));
        RoomNode* root = p.place(u"root", t, 0, 0);
        LevelMap* m = stilts ? p.run<StiltVillageMapBuilder>() : p.run<ShipwreckMapBuilder>();
        rt::Int y = root->y + 1;
        EXPECT_EQ(m->getColl(root->x + 0, y), 11);
        EXPECT_EQ(m->getColl(root->x + 1, y), 3);
        EXPECT_EQ(m->getColl(root->x + 2, y), 3);
        EXPECT_EQ(m->getColl(root->x + 3, y), 0);
        EXPECT_EQ(m->getColl(root->x + 0, y - 1), 0);
    }
}

TEST(level_gen_mapbuilder_LighthouseMapBuilder, BreakableTilesLoseTheLaddersBelowThem) {
    Plan p = plan();
    // The marker covers columns 0..1 of row 0; row 1 is the floor under it.
    fixture::TestTemplate* t = p.cat->add(u"Stair", u"Combat", 3, 5)->draw({"...", "-H.", "H..", "H..", "..."});
    t->markers->push(fixture::marker(u"BreakableTile", 0, 0, 2, 1));
    RoomNode* root = p.place(u"root", t, 0, 0);
    LevelMap* m = p.run<LighthouseMapBuilder>();
    rt::Int x = root->x, y = root->y;
    EXPECT_EQ(m->getColl(x, y + 1), 3);   // the one-way under the tile becomes a wall
    EXPECT_EQ(m->getColl(x, y + 2), 0);   // the ladder hanging from it is cut
    EXPECT_EQ(m->getColl(x, y + 3), 0);
    EXPECT_EQ(m->getColl(x + 1, y + 1), 16);  // a ladder on the floor row itself stays
}

TEST(level_gen_mapbuilder_LighthouseMapBuilder, OneWayCellsWedgedBetweenWallsBecomeWalls) {
    Plan p = plan();
    fixture::TestTemplate* t = p.cat->add(u"Ledge", u"Combat", 5, 4)->draw({".#...", "..#..", "#-#-.", "....."});
    RoomNode* root = p.place(u"root", t, 0, 0);
    LevelMap* m = p.run<LighthouseMapBuilder>();
    rt::Int x = root->x, y = root->y;
    EXPECT_EQ(m->getColl(x + 1, y + 2), 3);  // between two walls
    EXPECT_EQ(m->getColl(x + 1, y + 1), 3);  // the gap above it, under a wall, is closed too
    EXPECT_EQ(m->getColl(x + 3, y + 2), 11);  // open on its right: stays one-way
}

TEST(level_gen_mapbuilder_ClockTowerMapBuilder, EntranceStandsOnAPillarAndExitHangsFromTheTop) {
    Plan p = plan();
    RoomNode* entrance = p.place(u"entrance", p.cat->add(u"ClockTowerEntrance", u"Combat", 4, 3), 0, 10);
    RoomNode* exit = p.place(u"exit", p.cat->add(u"ClockTowerExit", u"Combat", 4, 3), 10, 0, entrance);
    // A level whose margin is invisible wall, so that the plain pillars show.
    LevelMap* m = p.run<ClockTowerMapBuilder>(u"InvisibleMargin");
    EXPECT_EQ(m->getColl(0, 0), 35);
    for (rt::Int y = entrance->y + 3; y < m->hei; y++)
        for (rt::Int x = entrance->x; x < entrance->x + 4; x++) EXPECT_EQ(m->getColl(x, y), 3) << x << "," << y;
    for (rt::Int y = 0; y < exit->y; y++)
        for (rt::Int x = exit->x; x < exit->x + 4; x++) EXPECT_EQ(m->getColl(x, y), 3) << x << "," << y;
}

TEST(level_gen_mapbuilder_RiradCastleMapBuilder, TheBigRoomIsWidenedWidestFirstAndOpenedAtBothEnds) {
    for (bool bigRoom : {true, false}) {
        Plan p = plan();
        auto solid = [&](const char16_t* id) {
            fixture::TestTemplate* t = p.cat->add(rt::String::fromUnits(id), u"Combat", 10, 6);
            for (level::ColType& c : *t->cols) c = level::ColType::Plain;
            return t;
        };
        fixture::TestTemplate* transTpl = solid(u"TransEnd");
        transTpl->markers->push(fixture::marker(u"ViewportLimit", 0, 2, 10, 1, u"up"));
        fixture::TestTemplate* extTpl = solid(u"ExtEnd");
        p.cat->add(u"Ext5", u"Combat", 5, 6);
        p.cat->add(u"Ext3", u"Combat", 3, 6);
        p.cat->add(u"Ext2", u"Combat", 2, 6);
        p.cat->add(u"Ext2", u"Combat", 2, 6)->flip = true;
        // The strip between the two ends is 7 cells wide: a 5-wide room, then a 2-wide one.
        RoomNode* trans = p.place(bigRoom ? u"bigRoom1-TransEnd" : u"hall", transTpl, 0, 0);
        p.place(u"bigRoom1-Extension", extTpl, 17, 0, trans);
        LevelMap* m = p.run<RiradCastleMapBuilder>();
        std::string rooms;
        for (level::Room* r : *m->rooms) rooms += r->rTemplate.toStdString() + "@" + std::to_string(r->x) + " ";
        if (!bigRoom) {
            EXPECT_EQ(rooms, "TransEnd@15 ExtEnd@32 ") << rooms;
            EXPECT_EQ(m->getColl(24, 17), 3);  // no opening
            EXPECT_EQ(m->getColl(0, 16), 3);   // solid margin above the limit stays
            continue;
        }
        EXPECT_EQ(rooms, "TransEnd@15 ExtEnd@32 Ext5@25 Ext2@30 ") << rooms;
        // Replays the draws: one per pick, then one random-block draw per room.
        libs::Rand replay(2);
        replay.random(1);
        replay.random(2);
        for (int i = 0; i < 4; i++) replay.random(1);
        EXPECT_EQ(p.rnd->seed, replay.seed);
        // Openings in the last column of the transition end and the first of the extension end
        // (row 16 lies above the camera limit and is closed again as invisible wall).
        EXPECT_EQ(m->getColl(24, 16), 35);
        for (rt::Int y = 17; y <= 19; y++) {
            EXPECT_EQ(m->getColl(24, y), 0) << y;
            EXPECT_EQ(m->getColl(32, y), 0) << y;
        }
        EXPECT_EQ(m->getColl(24, 15), 3);
        EXPECT_EQ(m->getColl(24, 20), 3);
        // Above the camera's top limit (row 17) open cells become invisible wall.
        EXPECT_EQ(m->getColl(26, 16), 35);
        EXPECT_EQ(m->getColl(26, 17), 0);
    }
}

TEST(level_gen_mapbuilder_TumulusMapBuilder, InteriorSubLevelsCloseTheirDoorsOutdoorMapsKeepThemOpen) {
    struct Case {
        bool subLevel;
        rt::Int door;    // the unused door's cell
        rt::Int margin;  // a cell of the margin, on a level that asks for invisible margins
    };
    for (Case c : {Case{true, 3, 3}, Case{false, 0, 35}}) {
        Plan p = plan();
        RoomNode* root = p.place(u"root", p.cat->add(u"Hall", u"Combat", 10, 10)->door('R', 4), 0, 0);
        if (c.subLevel) {
            auto* gd = new RoomNode::GenData();
            gd->specificBiome = u"TumulusInt";
            root->addGenData(gd);
        }
        auto* b = new TumulusMapBuilder(new fixture::TestGenContext(), Data::level->resolve(u"InvisibleMargin"), 1,
                                        p.res, p.rnd, p.cat);
        LevelMap* m = b->buildMap();
        EXPECT_EQ(TumulusMapBuilder::isSubLevel(m), c.subLevel);
        EXPECT_EQ(m->getColl(root->x + 9, root->y + 4), c.door) << c.subLevel;
        EXPECT_EQ(m->getColl(0, 0), c.margin) << c.subLevel;
    }
    EXPECT_FALSE(TumulusMapBuilder::isSubLevel(nullptr));
}

TEST(level_gen_mapbuilder_TumulusMapBuilder, FallsUnderARoomAreFatalUpToTheNeighbouringRooms) {
    for (bool neighbours : {false, true}) {
        Plan p = plan();
        // After the 15-cell shift: the room at columns 40..49, rows 35..39, on a map 100 wide.
        RoomNode* root = p.place(u"room", p.cat->add(u"Room", u"Combat", 10, 5), 25, 20);
        p.place(u"a", p.cat->add(u"A", u"Combat", 5, 5), 0, 0, root);
        p.place(u"b", p.cat->add(u"B", u"Combat", 5, 5), 65, 0, root);
        if (neighbours) {
            fixture::TestTemplate* post = p.cat->add(u"Post", u"Combat", 1, 3);
            p.place(u"c", post, 15, 25, root);  // column 30 of the rows below the room
            p.place(u"d", post, 45, 25, root);  // column 60
        }
        auto* b = new TumulusMapBuilder(new fixture::TestGenContext(), Data::level->resolve(u"Plain"), 1, p.res,
                                        p.rnd, p.cat);
        LevelMap* m = b->buildMap();
        ASSERT_EQ(m->wid, 100);
        m->init();
        b->afterLevelMapInitProcess(m);
        ASSERT_EQ(root->x, 40);
        rt::Int left = neighbours ? 40 : 0, right = neighbours ? 50 : 99;
        for (rt::Int y = 40; y <= 42; y++) {
            EXPECT_TRUE(m->hasSpot(12, left, y)) << neighbours << " " << y;
            EXPECT_TRUE(m->hasSpot(12, right, y)) << neighbours << " " << y;
            if (left > 0) {
                EXPECT_FALSE(m->hasSpot(12, left - 1, y)) << y;
            }
            if (right < 99) {
                EXPECT_FALSE(m->hasSpot(12, right + 1, y)) << y;
            }
        }
        // Inside rooms show a background wall on every cell.
        EXPECT_TRUE(m->hasSpot(29, 40, 35));
        EXPECT_TRUE(m->hasSpot(29, 49, 39));
        EXPECT_FALSE(m->hasSpot(29, 50, 35));
    }
}

TEST(level_gen_mapbuilder_TumulusMapBuilder, OutdoorRoomsShowBackgroundWallOnlyUnderTheirMarkers) {
    Plan p = plan();
    fixture::TestTemplate* t = p.cat->add(u"Yard", u"Combat", 8, 6);
    t->markers->push(fixture::marker(u"BgWall", 2, 1, 2, 3));
    t->markers->push(fixture::marker(u"BgWall", 9, 1, 2, 2));  // outside the room: skipped
    RoomNode* root = p.place(u"yard", t, 0, 0);
    root->addFlag(level::RoomFlag::Outside);
    auto* b = new TumulusMapBuilder(new fixture::TestGenContext(), Data::level->resolve(u"Plain"), 1, p.res, p.rnd,
                                    p.cat);
    LevelMap* m = b->buildMap();
    m->init();
    b->afterLevelMapInitProcess(m);
    rt::Int spots = 0;
    for (rt::Int x = 0; x < m->wid; x++)
        for (rt::Int y = 0; y < m->hei; y++)
            if (m->hasSpot(29, x, y)) {
                EXPECT_TRUE(x >= root->x + 2 && x <= root->x + 3 && y >= root->y + 1 && y <= root->y + 3) << x << "," << y;
                spots++;
            }
    EXPECT_EQ(spots, 6);
}

TEST(level_gen_mapbuilder_CliffMapBuilder, TheCliffFaceFollowsTheBorderRoomAndFallsIntoTheVoidAreFatal) {
    Plan p = plan();
    // A border room 30 x 10: its top row is wall up to template column 25, its floor up to 23.
    // After the shift it spans columns 15..44 and rows 15..24 of a 60 x 40 map.
    fixture::TestTemplate* t = p.cat->add(u"Ledge", u"Combat", 30, 10);
    for (rt::Int x = 0; x <= 25; x++) (*t->cols)[x] = level::ColType::Plain;
    for (rt::Int x = 0; x <= 23; x++) (*t->cols)[x + 9 * 30] = level::ColType::Plain;
    p.place(u"border", t, 0, 0, nullptr, 98);
    auto* b = new CliffMapBuilder(new fixture::TestGenContext(), Data::level->resolve(u"Plain"), 1, p.res, p.rnd,
                                  p.cat);
    LevelMap* m = b->buildMap();
    ASSERT_EQ(m->wid, 60);
    ASSERT_EQ(m->hei, 40);
    EXPECT_EQ(CliffMapBuilder::getExtColl(m, (*m->rooms)[0], 15), 40);
    EXPECT_EQ(CliffMapBuilder::getExtColl(m, (*m->rooms)[0], 24), 38);
    EXPECT_EQ(CliffMapBuilder::getExtColl(m, (*m->rooms)[0], 20), 15);
    struct Cell {
        rt::Int x, y, value;
    };
    const Cell cells[] = {
        {39, 5, 3}, {40, 5, 0},    // above the room: cleared from its top extent
        {59, 15, 0}, {45, 20, 0},  // beside the room: cleared from its right edge
        {37, 25, 3}, {38, 25, 0},  // below: the boundary starts at the floor's extent...
        {27, 39, 3}, {28, 39, 0},  // ...and moves ten columns left by the bottom row
    };
    for (const Cell& c : cells) EXPECT_EQ(m->getColl(c.x, c.y), c.value) << c.x << "," << c.y;

    m->init();
    b->afterLevelMapInitProcess(m);
    struct Spot {
        rt::Int x, y;
        bool fatal;
    };
    const Spot spots[] = {
        {40, 14, true},   // right above a wall
        {42, 14, false},  // above an open room cell with air below it
        {50, 36, false},  // three free cells below
        {50, 37, true},   // the third cell below is past the bottom
        {50, 38, true},
        {50, 39, true},   // the bottom row
        {20, 20, false},  // inside the room
    };
    for (const Spot& s : spots) EXPECT_EQ(m->hasSpot(12, s.x, s.y), s.fatal) << s.x << "," << s.y;
}

TEST(level_gen_mapbuilder_CliffMapBuilder, BackgroundBranchesAreNotCarvedButTransitionsGetTheirLandings) {
    Plan p = plan();
    RoomNode* root = p.place(u"transition", p.cat->add(u"Step", u"Combat", 10, 6), 0, 0, nullptr, 97);
    root->isZRoot = true;
    auto* b = new CliffMapBuilder(new fixture::TestGenContext(), Data::level->resolve(u"Plain"), 1, p.res, p.rnd,
                                  p.cat);
    LevelMap* m = b->buildMap();
    EXPECT_EQ(m->getColl(35, 5), 3);  // the margin is untouched
    m->init();
    b->afterLevelMapInitProcess(m);
    EXPECT_EQ(b->inRoomDeziz, nullptr);
    // The landing: the room's three bottom rows, from its left column to the map's right edge.
    for (rt::Int y = 18; y <= 20; y++) {
        EXPECT_TRUE(m->hasSpot(12, 15, y)) << y;
        EXPECT_TRUE(m->hasSpot(12, m->wid - 1, y)) << y;
        EXPECT_FALSE(m->hasSpot(12, 14, y)) << y;
    }
    EXPECT_FALSE(m->hasSpot(12, 15, 17));
    EXPECT_FALSE(m->hasSpot(12, 30, 35));  // no open-air spots on a background branch
}
