#include "level/RoomTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CdbKindsByName.h"
#include "Const.h"
#include "Data.h"
#include "cdb/IndexId.h"
#include "cdb/MultifileLoadSave.h"
#include "libs/Rand.h"
#include "mobile/Res.h"
#include "src/DataFixture.h"
#include "support/Errors.h"
#include "tiled/TmxXmlParser.h"

using level::ColType;
using level::LinkDirection;
using level::RoomLinkType;
using level::RoomTemplate;
using level::RoomTemplateLink;

namespace {

// Cells: '.' empty, '#' plain, '-' one-way, 'H' ladder, 'I' invisible, 'R' roll zone, '/' slope
// right, '\\' slope left, 'X' the tile after the last collision tile. Links: '.' none, '1'..'9'
// the link id ('9' is one past the last).
std::string csv(const std::vector<std::string>& rows, bool links) {
    const std::string colChars = ".#-HIR/\\X";
    std::string out;
    for (size_t y = 0; y < rows.size(); y++) {
        for (size_t x = 0; x < rows[y].size(); x++) {
            char c = rows[y][x];
            int v = 0;
            if (links) v = c == '.' ? 0 : 7 + (c - '0');  // the "lnk" tileset starts at 8
            else v = static_cast<int>(colChars.find(c));   // the "col" tileset starts at 1
            out += std::to_string(v) + ",";
        }
    }
    out.pop_back();
    return out;
}

// A room map with the given collision and link rows and the objects of its "markers" layer.
tiled::Tmx* mapOf(const std::vector<std::string>& cols, const std::vector<std::string>& lnks,
                  const std::string& objects = "") {
    size_t w = cols[0].size(), h = cols.size();
    std::string size = "width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"";
    std::string xml = "<map version=\"1.8\" " + size +
                      " tilewidth=\"24\" tileheight=\"24\">"
                      "<tileset firstgid=\"1\" name=\"col\" tilewidth=\"24\" tileheight=\"24\" tilecount=\"7\"/>"
                      "<tileset firstgid=\"8\" name=\"lnk\" tilewidth=\"24\" tileheight=\"24\" tilecount=\"8\"/>"
                      "<layer name=\"col\" " + size + "><data encoding=\"csv\">" + csv(cols, false) +
                      "</data></layer>"
                      "<layer name=\"lnk\" " + size + "><data encoding=\"csv\">" + csv(lnks, true) +
                      "</data></layer>"
                      "<objectgroup name=\"markers\">" + objects + "</objectgroup></map>";
    return tiled::TmxXmlParser::parseTmx(rt::Bytes::ofData(xml.data(), xml.size()), u"test/room.tmx", nullptr);
}

std::string marker(const char* type, int x, int y, int w, int h, const std::string& props = "") {
    static int id = 0;
    std::string o = "<object id=\"" + std::to_string(++id) + "\" type=\"" + type + "\" x=\"" + std::to_string(x) +
                    "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
                    std::to_string(h) + "\"";
    return props.empty() ? o + "/>" : o + "><properties>" + props + "</properties></object>";
}

std::string prop(const char* name, const char* value) {
    return std::string("<property name=\"") + name + "\" value=\"" + value + "\"/>";
}

class level_RoomTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::loadDatabase(R"([
            {"name": "roomType", "columns": "id:Id", "lines": [{"id": "Combat"}]},
            {"name": "room", "columns": "id:Id type:Ref:roomType group:Int flags:Int active:Bool", "lines": [
                {"id": "Room", "type": "Combat", "group": 1, "flags": 0, "active": true},
                {"id": "Shafts", "type": "Combat", "group": 1, "flags": 18, "active": true},
                {"id": "Queen", "type": "Combat", "group": 104, "flags": 0, "active": true},
                {"id": "ClockTowerExit", "type": "Combat", "group": 1, "flags": 0, "active": true}]},
            {"name": "roomMarker", "columns": "id:Id defaultXr:Float? defaultYr:Float?", "lines": [
                {"id": "Mob", "defaultYr": 1}, {"id": "Item", "defaultXr": 0.5}, {"id": "ZDoor"},
                {"id": "ViewportLimit"}, {"id": "VineLadderUp"}, {"id": "VineLadderDown"}]},
            {"name": "mob", "columns": "id:Id", "lines": [{"id": "Zombie"}]}
        ])");
    }
    RoomTemplate* tpl(const char16_t* row, tiled::Tmx* map, bool flip = false, bool linkFlip = false) {
        return new RoomTemplate(Data::room->resolve(rt::String::fromUnits(row)), map, flip, linkFlip);
    }
    std::string fails(const char16_t* row, tiled::Tmx* map, bool flip = false) {
        return vvtest::errorOf([&] { tpl(row, map, flip); });
    }
};

std::string linkText(RoomTemplateLink* l) {
    const char* types[] = {"Enter", "Exit", "EnterOrExit"};
    const char* dirs[] = {"Up", "Down", "Right", "Left"};
    return std::string(types[static_cast<int>(l->type)]) + " " + dirs[static_cast<int>(l->dir)] + " door " +
           std::to_string(l->doorX) + "," + std::to_string(l->doorY) + " size " + std::to_string(l->size);
}

std::string linksOf(RoomTemplate* t) {
    std::string out;
    for (RoomTemplateLink* l : *t->links) out += (out.empty() ? "" : "; ") + linkText(l);
    return out;
}

// A room with side doors of tile 2 (in on the left, out on the right), 1 and 3 on top, 6 at the bottom.
tiled::Tmx* doorRoom() {
    return mapOf({"##..#..###",
                  "..........",
                  "..........",
                  "#..\\.....#",
                  "#........#",
                  "####..####"},
                 {"..11.33...",
                  "2........2",
                  "2........2",
                  "..........",
                  "..........",
                  "....66...."});
}

}  // namespace

TEST_F(level_RoomTemplate, DoorsTakeTheirRoleFromTheTileAndKeepItWhenMirrored) {
    RoomTemplate* t = tpl(u"Room", doorRoom());
    EXPECT_EQ(t->name.toStdString(), "Room");
    EXPECT_EQ(t->wid, 10);
    EXPECT_EQ(t->hei, 6);
    EXPECT_EQ(linksOf(t),
              "Enter Left door 0,2 size 2; Exit Right door 9,2 size 2; Exit Up door 2,0 size 2; "
              "Enter Up door 5,0 size 2; EnterOrExit Down door 4,5 size 2");
    EXPECT_EQ(t->colAt(3, 3), ColType::SlopeLeft);
    EXPECT_EQ(t->possibleExits, 3);
    EXPECT_EQ(t->rects->length(), 1);

    // Mirrored: the left entrance is now on the right, still an entrance; slopes turn round.
    RoomTemplate* f = tpl(u"Room", doorRoom(), true);
    EXPECT_EQ(f->name.toStdString(), "Room <=>");
    EXPECT_EQ(linksOf(f),
              "Exit Left door 0,2 size 2; Enter Right door 9,2 size 2; Exit Up door 6,0 size 2; "
              "Enter Up door 3,0 size 2; EnterOrExit Down door 4,5 size 2");
    EXPECT_EQ(f->colAt(6, 3), ColType::SlopeRight);
    EXPECT_EQ(f->colAt(5, 0), ColType::Plain);
    EXPECT_EQ(f->colAt(4, 0), ColType::Empty);

    // Link-reversed: entrances and exits swap, two-way doors stay.
    RoomTemplate* lf = tpl(u"Room", doorRoom(), false, true);
    EXPECT_EQ(lf->name.toStdString(), "Room (LF)");
    EXPECT_EQ(linksOf(lf),
              "Exit Left door 0,2 size 2; Enter Right door 9,2 size 2; Enter Up door 2,0 size 2; "
              "Exit Up door 5,0 size 2; EnterOrExit Down door 4,5 size 2");
}

TEST_F(level_RoomTemplate, CellIdsFollowTheCollisionTileTable) {
    struct Case { rt::Int id; ColType type; };
    for (Case c : {Case{0, ColType::Empty}, Case{1, ColType::Plain}, Case{2, ColType::OneWay},
                   Case{3, ColType::Ladder}, Case{4, ColType::Invisible}, Case{5, ColType::RollZone},
                   Case{6, ColType::SlopeRight}, Case{7, ColType::SlopeLeft}}) {
        EXPECT_EQ(RoomTemplate::getCellType(c.id), c.type) << c.id;
    }
    EXPECT_EQ(vvtest::errorOf([] { RoomTemplate::getCellType(8); }), "Invalid cell type: #8");
}

TEST_F(level_RoomTemplate, BadDrawingsAreRefusedNamingTheRoomAndCell) {
    struct Case {
        const char16_t* row;
        std::vector<std::string> cols, lnks;
        std::string message;
    };
    const std::vector<std::string> none4 = {"....", "....", "....", "...."};
    std::vector<Case> cases = {
        {u"Room", {"####", "#..#", "#.X#", "####"}, none4, "Illegal col cell! #8 at 2,2 in Room"},
        {u"Room", {"####", "#..#", "#..#", "####"}, {"....", "....", "..9.", "...."},
         "Illegal lnk cell! #9 at 2,2 in Room"},
        {u"Room", {"####", "#..#", "#H.#", "####"}, none4, "Invalid ladder on Room at [1,2]"},
        {u"Room", {"#.##", "#H.#", "#H.#", "####"}, none4, "Invalid ladder on Room at [1,1]"},
        {u"Room", {"#H##", "#H.#", "#H.#", "####"}, none4, "Invalid ladder on Room at [1,0]"},
        {u"Room", {"####", "#.##", "##.#", "####"}, none4, "Missing RollZone on Room at [1,1]"},
        {u"Room", {"####", "#..#", "#I.#", "####"}, {"....", "....", ".2..", "...."},
         "Error on Room at [1,2]: collision on link."},
        {u"Room", {"####", "-..#", "#..#", "####"}, {"....", "2...", "....", "...."},
         "Error on Room at [0,1]: collision on link."},
        {u"Room", {"####", "...#", "...#", "...#"}, {"....", "2...", "2...", "2..."},
         "invalid horizontal link group #TplLink(0,0,H) in room Room"},
        {u"Room", {"...#", "#..#", "#..#", "####"}, {".66.", "....", "....", "...."},
         "invalid vertical link group #TplLink(0,0,V) in room Room (minX: 1, maxX: 2)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fails(c.row, mapOf(c.cols, c.lnks)), c.message) << c.message;
    }

    // A map without one of the three layers is refused, naming the layer and the room.
    for (const char* layer : {"col", "lnk", "markers"}) {
        std::string xml = "<map version=\"1.8\" width=\"2\" height=\"1\" tilewidth=\"24\" tileheight=\"24\">";
        std::string data = " width=\"2\" height=\"1\"><data encoding=\"csv\">0,0</data></layer>";
        if (std::string(layer) != "col") xml += "<layer name=\"col\"" + data;
        if (std::string(layer) != "lnk") xml += "<layer name=\"lnk\"" + data;
        if (std::string(layer) != "markers") xml += "<objectgroup name=\"markers\"/>";
        xml += "</map>";
        tiled::Tmx* map =
            tiled::TmxXmlParser::parseTmx(rt::Bytes::ofData(xml.data(), xml.size()), u"test/room.tmx", nullptr);
        EXPECT_EQ(fails(u"Room", map), std::string("Missing layer ") + layer + " in room Room");
    }

    // Ladders may cross the top and bottom rows of the transition rooms of the queen's levels.
    RoomTemplate* q = tpl(u"Queen", mapOf({"#H##", "#H.#", "#H.#", "#H##"}, none4));
    EXPECT_EQ(q->colAt(1, 0), ColType::Ladder);
}

TEST_F(level_RoomTemplate, MarkersReadInCellsWithDefaultsAndMirroring) {
    std::vector<std::string> cols = {"######", "#....#", "#....#", "######"};
    std::vector<std::string> lnks = {"......", "......", "......", "......"};
    std::string objects = marker("Mob", 48, 24, 48, 24, prop("mob", "Zombie")) +
                          marker("Item", 24, 48, 24, 24, prop("dir", "1") + prop("yr", "0.25")) +
                          marker("Mob", 96, 24, 24, 24, prop("xr", "0.25"));
    RoomTemplate* t = tpl(u"Room", mapOf(cols, lnks, objects));
    ASSERT_EQ(t->markers->length(), 3);
    level::Marker* m = (*t->markers)[0];
    EXPECT_EQ(m->toString().toStdString(), "Mob(@2,1:2*1)");
    EXPECT_EQ(m->mobId.toStdString(), "Zombie");
    EXPECT_EQ(m->yr, 1.0);  // the kind's default stands in for a zero
    EXPECT_EQ(m->dir, 1);
    EXPECT_EQ((*t->markers)[1]->xr, 0.5);
    EXPECT_EQ((*t->markers)[1]->yr, 0.25);
    EXPECT_EQ((*t->markers)[2]->xr, 0.25);

    RoomTemplate* f = tpl(u"Room", mapOf(cols, lnks, objects), true);
    EXPECT_EQ((*f->markers)[0]->cx, 2);  // 6 - (2 + 2)
    EXPECT_EQ((*f->markers)[0]->dir, 1);  // no "dir" of its own: not turned round
    EXPECT_EQ((*f->markers)[1]->cx, 4);
    EXPECT_EQ((*f->markers)[1]->dir, -1);
    EXPECT_EQ((*f->markers)[1]->xr, 0.5);  // zero stays "not set", then the default
    EXPECT_EQ((*f->markers)[2]->cx, 1);
    EXPECT_EQ((*f->markers)[2]->xr, 0.75);
}

TEST_F(level_RoomTemplate, EveryBadMarkerOfARoomIsReportedInOneError) {
    std::vector<std::string> cols = {"######", "#....#", "#....#", "######"};
    std::vector<std::string> lnks = {"......", "......", "......", "......"};
    struct Case {
        std::string object;
        std::string line;  // empty: the marker is accepted
        std::vector<std::string> cols;
    };
    std::vector<Case> cases = {
        {marker("Mob", 24, 24, 30, 24), "marker has non-integer dimensions", cols},
        {marker("Mob", 24, 24, 24, 24, prop("xr", "1.5")), "xr & yr should be in [-1,1] range", cols},
        {marker("Mob", 24, 24, 24, 24, prop("yr", "abc")), "xr & yr should be in [-1,1] range", cols},
        {marker("Mob", 120, 24, 48, 24), "out of bounds", cols},
        {marker("Mob", 24, 24, 24, 24, prop("mob", "Nobody")), "CdbKindsByName: unknown mob \"Nobody\"", cols},
        {marker("Nothing", 24, 24, 24, 24), "CdbKindsByName: unknown roomMarker \"Nothing\"", cols},
        {"<object id=\"90\" type=\"Mob\" x=\"24\" y=\"24\"><point/></object>", "out of bounds", cols},
        {"<object id=\"91\" type=\"Mob\" x=\"24\" y=\"24\" width=\"24\" height=\"24\"><ellipse/></object>",
         "unsupported shape \"Ellipse\"", cols},
        {marker("VineLadderUp", 24, 48, 24, 24), "out of bounds : it must have an invisible collision above Vine Ladder",
         cols},
        {marker("VineLadderUp", 24, 48, 24, 24), "Invisible collision missing above",
         {"######", "#-...#", "#....#", "######"}},
        {marker("VineLadderUp", 24, 48, 24, 24), "", {"######", "#I...#", "#....#", "######"}},
        {marker("VineLadderDown", 24, 24, 24, 24), "", cols},
        {marker("VineLadderDown", 24, 48, 24, 24), "Invisible collision missing underneath", cols},
    };
    for (const Case& c : cases) {
        std::string got = fails(u"Room", mapOf(c.cols, lnks, c.object));
        if (c.line.empty()) {
            EXPECT_EQ(got, "(no error)") << c.object;
        } else {
            EXPECT_EQ(got.rfind("1 errors in Room.tmx.\n", 0), 0u) << got;
            EXPECT_NE(got.find(": " + c.line + "\n"), std::string::npos) << got;
        }
    }
    std::string two = fails(u"Room", mapOf(cols, lnks,
                                           "<object id=\"7\" type=\"Mob\" x=\"24\" y=\"24\" width=\"30\" height=\"24\"/>"
                                           "<object id=\"8\" type=\"Mob\" x=\"0\" y=\"0\" width=\"24\" height=\"24\"/>"
                                           "<object id=\"9\" type=\"Mob\" x=\"24\" y=\"24\" width=\"24\" height=\"24\">"
                                           "<properties><property name=\"xr\" value=\"-2\"/></properties></object>"));
    EXPECT_EQ(two,
              "2 errors in Room.tmx.\nMob#7: marker has non-integer dimensions\n"
              "Mob#9: xr & yr should be in [-1,1] range\n");
}

TEST_F(level_RoomTemplate, ReservedRectanglesKeepShaftsAndViewportBandsFree) {
    // Openings of the bottom row: columns 1-2 (empty and one-way), then the door at 4-5, which
    // opens nothing, then 6-8; walls at 0, 3 and 9.
    RoomTemplate* t = tpl(u"Shafts", mapOf({"##########", "#........#", "#........#", "#.-#...-.#"},
                                           {"..........", "..........", "..........", "....66...."}));
    auto rect = [](level::RoomRect* r) {
        return std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->wid) + "x" +
               std::to_string(r->hei) + (r->canOverlap ? " overlap" : "");
    };
    ASSERT_EQ(t->rects->length(), 3);
    EXPECT_EQ(rect((*t->rects)[0]), "0,0 10x4");
    EXPECT_EQ(rect((*t->rects)[1]), "0,4 4x1000");
    EXPECT_EQ(rect((*t->rects)[2]), "5,4 5x1000");

    // The same floor in a room without the shaft flags reserves only itself.
    EXPECT_EQ(tpl(u"Room", mapOf({"##########", "#........#", "#........#", "#.-#...-.#"},
                                 {"..........", "..........", "..........", "....66...."}))
                  ->rects->length(),
              1);

    std::vector<std::string> cols = {"######", "#....#", "#....#", "######"};
    std::vector<std::string> lnks = {"......", "......", "......", "......"};
    RoomTemplate* v = tpl(u"Room", mapOf(cols, lnks,
                                         marker("ViewportLimit", 0, 24, 144, 24) +
                                             marker("ViewportLimit", 48, 0, 24, 96)));
    EXPECT_EQ(rect((*v->rects)[1]), "-5000,1 10000x1 overlap");
    EXPECT_EQ(rect((*v->rects)[2]), "2,-5000 1x10000 overlap");
    EXPECT_EQ(fails(u"Room", mapOf(cols, lnks, marker("ViewportLimit", 24, 24, 24, 24))),
              "Invalid ViewportLimit marker in Room");
    RoomTemplate* c = tpl(u"ClockTowerExit", mapOf(cols, lnks));
    EXPECT_EQ(rect((*c->rects)[1]), "0,-1000 6x1000");
}

TEST_F(level_RoomTemplate, DoorCountsAndExitChoices) {
    auto withLinks = [](std::initializer_list<RoomLinkType> types) {
        RoomTemplate* t = new RoomTemplate(Data::room->resolve(u"Room"), mapOf({"####", "#..#", "#..#", "####"},
                                                                               {"....", "....", "....", "...."}));
        t->name = u"T";
        for (RoomLinkType type : types) t->links->push(new RoomTemplateLink(0, 0, 1, false, type, LinkDirection::Left));
        return t;
    };
    using L = RoomLinkType;
    struct Case { std::initializer_list<RoomLinkType> links; rt::Int enters, exits; bool ok; };
    for (Case c : {Case{{L::Enter, L::EnterOrExit, L::EnterOrExit}, 1, 2, true},
                   Case{{L::Enter, L::Exit}, 1, 2, false},
                   Case{{L::Enter, L::Exit, L::Exit}, 1, 2, true},
                   Case{{L::EnterOrExit, L::EnterOrExit}, 1, 2, false},
                   Case{{L::Exit, L::EnterOrExit, L::EnterOrExit}, 2, 1, true},
                   Case{{}, 0, 0, true}}) {
        EXPECT_EQ(withLinks(c.links)->hasLinks(c.enters, c.exits), c.ok) << c.enters << " " << c.exits;
    }

    RoomTemplate* t = withLinks({L::Exit, L::Enter, L::EnterOrExit, L::Exit});
    RoomTemplateLink* a = (*t->links)[0];
    RoomTemplateLink* b = (*t->links)[2];
    RoomTemplateLink* c = (*t->links)[3];
    auto text = [&](rt::Array<rt::Array<RoomTemplateLink*>*>* combos) {
        std::string out;
        for (auto* combo : *combos) {
            out += "[";
            for (RoomTemplateLink* l : *combo) out += l == a ? "a" : l == b ? "b" : l == c ? "c" : "?";
            out += "]";
        }
        return out;
    };
    EXPECT_EQ(text(t->getExitLinkCombos(2, nullptr)), "[ab][ba][ac][ca][bc][cb]");
    EXPECT_EQ(text(t->getExitLinkCombos(1, nullptr)), "[a][b][c]");
    EXPECT_EQ(text(t->getExitLinkCombos(3, nullptr)), "[abc][cba]");
    EXPECT_EQ(text(t->getExitLinkCombos(0, nullptr)), "[]");
    EXPECT_EQ(text(t->getExitLinkCombos(1, rt::Array<RoomTemplateLink*>::of({b}))), "[a][c]");
    EXPECT_EQ(vvtest::errorOf([&] { t->getExitLinkCombos(3, rt::Array<RoomTemplateLink*>::of({a})); }),
              "not enough exits for template T (2 instead of  3)");
}

TEST_F(level_RoomTemplate, AVariantSwitchesOnTheBlocksOfTheBitsOfOneDraw) {
    // Three add-blocks (id 7) and one delete-block (id 8); the delete-block comes last.
    RoomTemplate* t = tpl(u"Room", mapOf({"#######", "#.....#", "#.....#", "#######"},
                                         {".......", ".8.7.7.", ".7.....", "......."}));
    ASSERT_EQ(t->rndBlocks->length(), 4);
    EXPECT_EQ((*t->rndBlocks)[0]->deziz->length(), 1);  // (3,1)
    EXPECT_EQ((*(*t->rndBlocks)[0]->deziz)[0]->cx, 3);
    EXPECT_EQ((*(*t->rndBlocks)[2]->deziz)[0]->cy, 2);  // (1,2), found last in scan order
    EXPECT_EQ((*t->rndBlocks)[3]->type, level::RndBlockType::Del);
    for (rt::Int seed : {1, 2, 3, 40, 77}) {
        auto* rnd = new libs::Rand(seed);
        auto* twin = new libs::Rand(seed);
        rt::Int r = twin->random(16);
        rt::Array<level::RndBlock*>* on = t->getVariant(rnd);
        rt::Int expected = 0;
        for (rt::Int i = 0; i < 4; i++) {
            if ((r >> i) & 1) {
                ASSERT_LT(expected, on->length());
                EXPECT_EQ((*on)[expected++], (*t->rndBlocks)[i]) << seed;
            }
        }
        EXPECT_EQ(on->length(), expected);
        EXPECT_EQ(rnd->random(1000), twin->random(1000)) << "exactly one draw";
    }
    // Without blocks the draw is still made.
    RoomTemplate* plain = tpl(u"Room", mapOf({"###", "#.#", "#.#", "###"}, {"...", "...", "...", "..."}));
    auto* rnd = new libs::Rand(5);
    auto* twin = new libs::Rand(5);
    twin->random(1);
    EXPECT_TRUE(plain->getVariant(rnd)->isEmpty());
    EXPECT_EQ(rnd->random(1000), twin->random(1000));
}

TEST_F(level_RoomTemplate, BackgroundDoorsNeedAMarkerEachAndTheNamedOnes) {
    std::vector<std::string> cols = {"######", "#....#", "#....#", "######"};
    std::vector<std::string> lnks = {"......", "......", "......", "......"};
    RoomTemplate* t = tpl(u"Room", mapOf(cols, lnks,
                                         marker("ZDoor", 24, 24, 24, 48, prop("customId", "a")) +
                                             marker("ZDoor", 72, 24, 24, 48, prop("customId", "b"))));
    auto links = [](std::initializer_list<const char16_t*> doors) {
        auto* list = new rt::Array<level::RoomNode::ZLink*>();
        for (const char16_t* d : doors) {
            auto* z = new level::RoomNode::ZLink();
            if (d) z->doorId = rt::String::fromUnits(d);
            list->push(z);
        }
        return list;
    };
    EXPECT_TRUE(t->hasZDoors(links({})));
    EXPECT_TRUE(t->hasZDoors(links({nullptr, u"b"})));
    EXPECT_FALSE(t->hasZDoors(links({nullptr, nullptr, nullptr})));
    EXPECT_FALSE(t->hasZDoors(links({u"c"})));
    EXPECT_FALSE(tpl(u"Room", mapOf(cols, lnks))->hasZDoors(links({nullptr})));
}

namespace {

// The sample's database and pack, with nothing kept from another test's data.
void loadSample() {
    cdb::MultifileLoadSave::readFromDirectory(rt::String::fromUtf8(VV_CONTENT_DIR));
    Data::loadFrom(Const::CDB_PATH);
    CdbKindsByName::roomMarker = CdbKindsByName::lightConf = CdbKindsByName::mob = nullptr;
    CdbKindsByName::item = CdbKindsByName::level = CdbKindsByName::layer = nullptr;
    mobile::Res::initPak(rt::String::fromUtf8(VV_CONTENT_DIR) + u"/res");
    RoomTemplate::ALL = nullptr;
}

}  // namespace

// The rooms of the sample pack, read as the game reads them.
TEST(level_RoomTemplateSample, EveryRoomOfTheSampleReadsWithItsVariants) {
    loadSample();
    rt::Int ticks = 0;
    rt::Array<RoomTemplate*>* all = RoomTemplate::parseAll([&] { ticks++; });
    EXPECT_EQ(ticks, Data::room->byIndex->length() + 1);
    EXPECT_EQ(RoomTemplate::parseAll([&] { ticks++; }), all);  // read once, then kept
    EXPECT_EQ(ticks, Data::room->byIndex->length() + 1);

    auto names = [&](const char16_t* id) {
        std::string out;
        for (RoomTemplate* t : *all)
            if (t->name.startsWith(rt::String::fromUnits(id))) out += "[" + t->name.toStdString() + "]";
        return out;
    };
    EXPECT_EQ(names(u"SampleCorridor"), "[SampleCorridor][SampleCorridor <=>]");  // flags 0
    EXPECT_EQ(names(u"SampleLab"), "[SampleLab]");                               // flags 4
    EXPECT_EQ(names(u"PrisonCombatHall"),                                         // flags 1
              "[PrisonCombatHall][PrisonCombatHall <=>][PrisonCombatHall (LF)][PrisonCombatHall <=> (LF)]");

    RoomTemplate* corridor = (*all)[0];
    ASSERT_EQ(corridor->name.toStdString(), "SampleCorridor");
    EXPECT_EQ(linksOf(corridor), "Enter Left door 0,3 size 3; Exit Right door 11,3 size 3");
    ASSERT_EQ(corridor->markers->length(), 3);
    EXPECT_EQ((*corridor->markers)[0]->mobId.toStdString(), "Zombie");
    EXPECT_EQ((*corridor->markers)[1]->dir, -1);
    EXPECT_EQ((*corridor->markers)[1]->yr, 0.5);
    EXPECT_EQ(corridor->rects->length(), 2);  // itself and the viewport band of its top row

    RoomTemplate* lab = nullptr;
    for (RoomTemplate* t : *all)
        if (t->name == u"SampleLab") lab = t;
    ASSERT_TRUE(lab);
    EXPECT_EQ(linksOf(lab), "EnterOrExit Left door 0,3 size 3");
    EXPECT_EQ(lab->colAt(5, 2), ColType::Ladder);
    EXPECT_EQ(lab->colAt(3, 2), ColType::Invisible);

    // Every active room type of the sample has its templates in the generator's lookup.
    auto* map = RoomTemplate::getMap(all);
    EXPECT_EQ(map->get(15)->get(u"Combat")->length(), 6);  // PrisonCombat x2, PrisonCombatHall x4
    EXPECT_FALSE(map->exists(0));                          // the lab room is not active

    // A row whose map is not in the pack is named with the path it was looked for at.
    auto* row = new rt::DynRecord();
    row->set(u"id", rt::Dyn(rt::String(u"NoSuchRoom")));
    row->set(u"group", rt::Dyn(static_cast<rt::Int>(1)));
    EXPECT_EQ(vvtest::errorOf([&] { RoomTemplate::getTemplate(row); }),
              "Tmx missing for room NoSuchRoom with path tiled/tmx/Common/NoSuchRoom.tmx");
}

TEST(level_RoomTemplateSample, ABadRoomFailsEveryReadingNotOnlyTheFirst) {
    loadSample();
    auto* row = new rt::DynRecord();
    row->set(u"id", rt::Dyn(rt::String(u"NoSuchRoom")));
    row->set(u"group", rt::Dyn(static_cast<rt::Int>(1)));
    Data::room->byIndex->push(row);
    for (int attempt = 0; attempt < 2; attempt++) {
        EXPECT_EQ(vvtest::errorOf([] { RoomTemplate::parseAll([] {}); }),
                  "Tmx missing for room NoSuchRoom with path tiled/tmx/Common/NoSuchRoom.tmx")
            << attempt;
    }
}
