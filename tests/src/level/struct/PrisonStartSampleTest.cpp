// The first level of a run, generated from the sample pack: its data sheets, its packed room maps
// and the real template catalog.
#include <gtest/gtest.h>

#include <string>

#include "CdbKindsByName.h"
#include "Const.h"
#include "Data.h"
#include "cdb/IndexId.h"
#include "cdb/MultifileLoadSave.h"
#include "cdb/Row.h"
#include "level/LevelGen.h"
#include "level/LevelMap.h"
#include "level/Room.h"
#include "level/RoomTemplate.h"
#include "level/gen/RoomTemplateCatalog.h"
#include "level/struct/Recipes.h"
#include "mobile/Res.h"
#include "src/level/LevelGenFixture.h"

namespace {

// Everything generation decides about a level: each map's size and every cell word, and each
// room's template, type, place, size and markers.
std::string dump(rt::Array<level::LevelMap*>* maps) {
    std::string out;
    for (level::LevelMap* m : *maps) {
        out += "map " + std::to_string(m->wid) + "x" + std::to_string(m->hei) + "\n";
        for (rt::Int i = 0; i < m->collisions->length(); i++) out += std::to_string((*m->collisions)[i]) + ",";
        out += "\n";
        for (level::Room* r : *m->rooms) {
            out += std::to_string(r->id) + " " + r->rTemplate.toStdString() + " " + r->rType.toStdString() + " @" +
                   std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->wid) + "x" +
                   std::to_string(r->hei) + ":";
            for (level::Marker* k : *r->markers) out += " " + k->toString().toStdString();
            out += "\n";
        }
    }
    return out;
}

}  // namespace

TEST(level_struct_PrisonStartSample, OneSeedGivesOneLevelBuiltFromThePackedRooms) {
    cdb::MultifileLoadSave::readFromDirectory(rt::String::fromUtf8(VV_CONTENT_DIR));
    Data::loadFrom(Const::CDB_PATH);
    CdbKindsByName::roomMarker = CdbKindsByName::lightConf = CdbKindsByName::mob = nullptr;
    CdbKindsByName::item = CdbKindsByName::level = CdbKindsByName::layer = nullptr;
    level::RoomTemplate::ALL = nullptr;
    mobile::Res::initPak(rt::String::fromUtf8(VV_CONTENT_DIR) + u"/res");
    level::struct_::Recipes::registerAll();
    auto* user = new fixture::TestGenContext();  // a fresh profile, outside a running game
    rt::DynRecord* row = Data::level->resolve(u"PrisonStart");
    auto generate = [&](rt::Int seed) {
        auto* gen = new level::LevelGen(new level::gen::RoomTemplateCatalog());
        return gen->generate(user, seed, row);
    };

    rt::Array<level::LevelMap*>* first = generate(4242);
    std::string a = dump(first);
    EXPECT_EQ(a, dump(generate(4242)));
    EXPECT_EQ(user->gameSeed, 0) << "the seed was replaced: no layout fitted";
    EXPECT_NE(a, dump(generate(4243)));

    // Every room is a packed template, placed at its size, with the template's markers.
    ASSERT_GE(first->length(), 1);
    level::LevelMap* main = (*first)[0];
    rt::Int starts = 0;
    for (level::Room* r : *main->rooms) {
        rt::DynRecord* roomRow = Data::room->resolve(r->rTemplate, true);
        ASSERT_TRUE(roomRow) << r->rTemplate.toStdString();
        level::RoomTemplate* t = nullptr;
        for (level::RoomTemplate* c : *level::RoomTemplate::ALL)
            if (c->dat == roomRow) t = c;
        ASSERT_TRUE(t) << r->rTemplate.toStdString();
        EXPECT_EQ(r->wid, t->wid) << r->rTemplate.toStdString();
        EXPECT_EQ(r->hei, t->hei) << r->rTemplate.toStdString();
        EXPECT_EQ(r->markers->length(), t->markers->length()) << r->rTemplate.toStdString();
        if (r->rTemplate == u"PrisonTube1") starts++;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ((*main->rooms)[0]->rTemplate.toStdString(), "PrisonTube1");
}
