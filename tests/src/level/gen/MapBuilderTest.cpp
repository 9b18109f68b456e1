#include "level/gen/MapBuilder.h"

#include <gtest/gtest.h>

#include "Data.h"
#include "Direction.h"
#include "binser/EnumFlagsData.h"
#include "cdb/IndexId.h"
#include "level/Marker.h"
#include "level/RoomLink.h"
#include "libs/Rand.h"
#include "src/level/LevelGenFixture.h"
#include "src/level/LevelMapFixture.h"
#include "src/level/gen/TemplateFixture.h"
#include "support/Errors.h"

using level::ColType;
using level::LevelMap;
using level::Room;
using level::RoomLinkType;
using level::RoomNode;
using level::gen::MapBuilder;
using level::gen::MapResult;

namespace {

std::string S(const rt::String& s) { return s.toStdString(); }

struct Build {
    level::LevelStruct* s = nullptr;
    fixture::TestCatalog* cat = new fixture::TestCatalog();
    fixture::TestGenContext* user = new fixture::TestGenContext();
    RoomNode* root = nullptr;
    MapResult* res = new MapResult();

    RoomNode* place(RoomNode* n, fixture::TestTemplate* t, rt::Int x, rt::Int y) {
        n->template_ = t ? t->handle() : nullptr;
        n->x = x;
        n->y = y;
        if (t) res->placed->push(n);
        return n;
    }
    LevelMap* run(const char16_t* level = u"Plain") {
        res->root = root;
        auto* b = new MapBuilder(user, Data::level->resolve(rt::String::fromUnits(level)), 77, res,
                                 new libs::Rand(5), cat);
        return b->buildMap();
    }
};

Build start() {
    fixture::loadLevelGenDatabase();
    Build b;
    b.s = fixture::structFor(u"Plain");
    b.res->placed = new rt::Array<RoomNode*>();
    return b;
}

RoomNode* node(level::LevelStruct* s, const char16_t* type, const char16_t* uid, RoomNode* parent = nullptr) {
    RoomNode* n = s->createNode(rt::String::fromUnits(type), rt::String(), std::nullopt, rt::String::fromUnits(uid));
    if (parent) n->branchTo(parent);
    return n;
}

}  // namespace

TEST(level_gen_MapBuilder, RoomsStandFifteenCellsFromEveryEdge) {
    Build b = start();
    b.root = node(b.s, u"Lore", u"only");
    b.place(b.root, b.cat->add(u"Box", u"Lore", 20, 10), -4, 7);
    LevelMap* m = b.run();
    EXPECT_EQ(m->wid, 50);
    EXPECT_EQ(m->hei, 40);
    EXPECT_EQ(m->seed, 77);
    ASSERT_EQ(m->rooms->length(), 1);
    Room* r = (*m->rooms)[0];
    EXPECT_EQ(r->x, 15);
    EXPECT_EQ(r->y, 15);
    EXPECT_EQ(r->wid, 20);
    EXPECT_EQ(S(r->rTemplate), "Box");
    EXPECT_EQ(S(r->name), "only");
    EXPECT_EQ(b.root->x, 15);
    ASSERT_EQ(b.user->generatedLoreRooms->length(), 1);
    EXPECT_EQ(S((*b.user->generatedLoreRooms)[0]), "Box");
    ASSERT_NE(m->viewportRect, nullptr);
    EXPECT_EQ(m->viewportRect->xMax, 50);
}

TEST(level_gen_MapBuilder, NodesAreNumberedDepthFirstLastChildFirst) {
    Build b = start();
    b.root = node(b.s, u"Entrance", u"root");
    RoomNode* a = node(b.s, u"Combat", u"A", b.root);
    RoomNode* bb = node(b.s, u"Combat", u"B", b.root);
    RoomNode* c = node(b.s, u"Combat", u"C", a);
    fixture::TestTemplate* box = b.cat->add(u"Box", u"Combat", 10, 10);
    b.place(b.root, box, 0, 0);
    b.place(a, box, 9, 0);
    b.place(bb, box, 0, 9);
    c->template_ = nullptr;  // never placed
    LevelMap* m = b.run();
    EXPECT_EQ(b.root->id, 0);
    EXPECT_EQ(bb->id, 1);
    EXPECT_EQ(a->id, 2);
    EXPECT_EQ(c->id, 3);
    ASSERT_EQ(m->rooms->length(), 3);
    EXPECT_EQ(S((*m->rooms)[1]->name), "B");
    EXPECT_EQ(S((*m->rooms)[2]->name), "A");
    Room* ra = (*m->rooms)[2];
    EXPECT_EQ(ra->parent, (*m->rooms)[0]);
    ASSERT_EQ(ra->children->length(), 1);
    EXPECT_EQ((*ra->children)[0], nullptr);  // C has no room
    EXPECT_EQ(S(fixture::uids(b.res->placed)), "root,A,B");
}

TEST(level_gen_MapBuilder, DoorsBecomeRoomLinksAndUnusedDoorsAreWalledUp) {
    Build b = start();
    b.root = node(b.s, u"Entrance", u"P");
    RoomNode* k = node(b.s, u"Combat", u"K", b.root);
    RoomNode* v = node(b.s, u"Combat", u"V", b.root);
    fixture::TestTemplate* box = b.cat->add(u"Box", u"Combat", 10, 10);
    box->door('L', 4)->door('R', 4)->door('U', 3)->door('D', 3);
    box->markers->push(fixture::marker(u"Torch", 9, 4));
    box->markers->push(fixture::marker(u"Mob", 9, 4));
    box->markers->push(fixture::marker(u"Mob", 5, 5));
    b.place(b.root, box, 0, 0);
    b.place(k, box, -20, 0);
    b.place(v, box, 0, -20);
    rt::Array<level::RoomTemplateLink*>* l = box->links;  // L R U D
    b.root->childrenLinks->push((*l)[0]);
    b.root->childrenLinks->push((*l)[2]);
    k->parentLink = (*l)[0];
    v->parentLink = (*l)[3];
    LevelMap* m = b.run();
    Room* p = (*m->rooms)[b.root->id];
    auto linkText = [](Room* r) {
        std::string s;
        for (level::RoomLink* rl : *r->links) {
            s += rl->type == RoomLinkType::Enter ? "Enter:" : "Exit:";
            s += rl->dir == Direction::Up     ? "Up"
                 : rl->dir == Direction::Down ? "Down"
                 : rl->dir == Direction::Left ? "Left"
                                              : "Right";
            s += "@" + std::to_string(rl->cx) + "," + std::to_string(rl->cy) + " ";
        }
        return s;
    };
    EXPECT_EQ(linkText(p), "Exit:Left@0,4 Exit:Up@3,0 ");
    EXPECT_EQ((*p->links)[0]->peer, (*m->rooms)[k->id]);
    EXPECT_EQ((*p->links)[1]->peer, (*m->rooms)[v->id]);
    EXPECT_EQ(linkText((*m->rooms)[k->id]), "Enter:Right@0,4 ");
    EXPECT_EQ(linkText((*m->rooms)[v->id]), "Enter:Up@3,9 ");
    EXPECT_EQ((*m->rooms)[k->id]->links->first()->peer, p);
    // The unused right door of P is walled up; only the kept marker stays on its cell.
    for (rt::Int i = 0; i < 3; i++) EXPECT_EQ(m->getColl(p->x + 9, p->y + 4 - i), 3) << i;
    EXPECT_EQ(m->getColl(p->x + 9, p->y + 5), 0);
    std::string kinds;
    for (level::Marker* mk : *p->markers) kinds += S(mk->kind) + "@" + std::to_string(mk->cx) + " ";
    EXPECT_EQ(kinds, "Torch@9 Mob@5 ");
}

TEST(level_gen_MapBuilder, OfTwoDoorMarkersOnOneCellTheLowerRoomDropsItsOwn) {
    Build b = start();
    b.root = node(b.s, u"Entrance", u"root");
    RoomNode* child = node(b.s, u"Combat", u"child", b.root);
    fixture::TestTemplate* left = b.cat->add(u"Left", u"Entrance", 20, 10);
    left->markers->push(fixture::marker(u"Door", 19, 4));
    left->markers->push(fixture::marker(u"Door", 3, 4));
    fixture::TestTemplate* right = b.cat->add(u"Right", u"Combat", 10, 10);
    right->markers->push(fixture::marker(u"Door", 0, 4));
    b.place(b.root, left, 0, 0);
    b.place(child, right, 19, 0);
    LevelMap* m = b.run();
    EXPECT_EQ((*m->rooms)[0]->markers->length(), 1);
    EXPECT_EQ((*(*m->rooms)[0]->markers)[0]->cx, 3);
    EXPECT_EQ((*m->rooms)[1]->markers->length(), 1);
}

TEST(level_gen_MapBuilder, EarlierSolidCellsWinExceptInvisibleUnderPlain) {
    Build b = start();
    b.root = node(b.s, u"Entrance", u"root");
    RoomNode* child = node(b.s, u"Combat", u"child", b.root);
    b.place(b.root, b.cat->add(u"A", u"Entrance", 6, 1)->draw({"..I#.."}), 0, 0);
    b.place(child, b.cat->add(u"B", u"Combat", 4, 1)->draw({"#.-."}), 2, 0);
    LevelMap* m = b.run();
    // Invisible under a later plain becomes plain; plain stays; empty takes the later value.
    EXPECT_EQ(m->getColl(17, 15), 3);
    EXPECT_EQ(m->getColl(18, 15), 3);
    EXPECT_EQ(m->getColl(19, 15), 11);
    EXPECT_EQ(m->getColl(20, 15), 0);
    EXPECT_EQ(m->getColl(15, 15), 0);
}

TEST(level_gen_MapBuilder, ViewportLimitsKeepTheTightest) {
    struct Case {
        rt::Int cx, cy, w, h;
        const char16_t* customId;
        rt::Int xMin, yMin, xMax, yMax;
    };
    // The room spans columns 15..34 and rows 15..24 of a 50 x 40 map.
    const Case cases[] = {
        {0, 0, 20, 1, nullptr, 0, 15, 50, 40},
        {0, 5, 20, 1, u"up", 0, 20, 50, 40},
        {0, 5, 20, 1, nullptr, 0, 0, 50, 20},
        {0, 0, 1, 10, nullptr, 15, 0, 50, 40},
        {7, 0, 1, 10, u"left", 22, 0, 50, 40},
        {7, 0, 1, 10, nullptr, 0, 0, 22, 40},
    };
    for (const Case& c : cases) {
        Build b = start();
        b.root = node(b.s, u"Entrance", u"root");
        fixture::TestTemplate* t = b.cat->add(u"Box", u"Entrance", 20, 10);
        rt::String custom = c.customId ? rt::String::fromUnits(c.customId) : rt::String();
        t->markers->push(fixture::marker(u"ViewportLimit", c.cx, c.cy, c.w, c.h, custom));
        b.place(b.root, t, 0, 0);
        LevelMap* m = b.run();
        ASSERT_NE(m->viewportRect, nullptr);
        EXPECT_EQ(m->viewportRect->xMin, c.xMin) << c.cx << "," << c.cy;
        EXPECT_EQ(m->viewportRect->yMin, c.yMin) << c.cx << "," << c.cy;
        EXPECT_EQ(m->viewportRect->xMax, c.xMax) << c.cx << "," << c.cy;
        EXPECT_EQ(m->viewportRect->yMax, c.yMax) << c.cx << "," << c.cy;
    }
    Build b = start();
    b.root = node(b.s, u"Entrance", u"root");
    fixture::TestTemplate* t = b.cat->add(u"Box", u"Entrance", 20, 10);
    t->markers->push(fixture::marker(u"ViewportLimit", 2, 2, 3, 3));
    b.place(b.root, t, 0, 0);
    EXPECT_EQ(S(vvtest::errorMessage([&] { b.run(); })), "Invalid ViewportLimit marker");
}

TEST(level_gen_MapBuilder, TheMarginKeepsItsFirstValueWithoutTheOutsideFill) {
    struct Case {
        const char16_t* level;
        rt::Int margin;
    };
    for (Case c : {Case{u"Plain", 3}, Case{u"InvisibleMargin", 35}, Case{u"OpenAirOff", 3}}) {
        Build b = start();
        b.root = node(b.s, u"Entrance", u"root");
        b.root->addFlag(level::RoomFlag::Outside);
        b.place(b.root, b.cat->add(u"Box", u"Entrance", 4, 2)->draw({"....", "####"}), 0, 0);
        LevelMap* m = b.run(c.level);
        EXPECT_EQ(m->getColl(0, 0), c.margin) << S(rt::String::fromUnits(c.level));
        EXPECT_EQ(m->getColl(16, 14), c.margin) << S(rt::String::fromUnits(c.level));
        EXPECT_EQ(m->getColl(16, 15), 0);
    }
}

TEST(level_gen_MapBuilder, OpenAirRoomsOpenTheSkyAndExtendTheirWalls) {
    Build b = start();
    b.root = node(b.s, u"Entrance", u"root");
    b.root->addFlag(level::RoomFlag::Outside);
    b.place(b.root, b.cat->add(u"Yard", u"Entrance", 6, 4)->draw({"..#...", "......", "......", "######"}), 0, 0);
    LevelMap* m = b.run(u"OpenAir");
    // The room spans columns 15..20 and rows 15..18 of a 36 x 34 map.
    struct Cell {
        rt::Int x, y, value;
    };
    const Cell cells[] = {
        {0, 0, 0},     // left fill above the floor: empty like the room's left column
        {0, 18, 3},    // left fill at the floor row: plain
        {0, 30, 3},    // below the floor the clamped row is the floor
        {35, 5, 0},    // right fill above the floor
        {35, 18, 3},   // right fill at the floor row
        {16, 3, 0},    // the sky above an open column
        {17, 3, 35},   // a wall in the top row extends upwards as an invisible wall
        {17, 0, 35},
        {17, 15, 3},
        {16, 25, 3},   // a floor of plain wall keeps the ground below
    };
    for (const Cell& c : cells) EXPECT_EQ(m->getColl(c.x, c.y), c.value) << c.x << "," << c.y;
}
