#include "src/level/LevelMapFixture.h"

#include <cstring>

#include "binser/EnumFlagsData.h"
#include "level/RoomFlag.h"
#include "Data.h"
#include "cdb/IndexId.h"
#include "src/DataFixture.h"

#include <gtest/gtest.h>

namespace fixture {

void loadLevelDatabase() {
    fixture::loadDatabase(R"([
        {"name": "level", "columns": "id:Id baseLootLevel:Int mobs:List", "lines": [
            {"id": "Test", "baseLootLevel": 3}, {"id": "Bank", "baseLootLevel": 2},
            {"id": "SewerShort", "baseLootLevel": 5}, {"id": "PrisonCorrupt", "baseLootLevel": 1},
            {"id": "Other", "baseLootLevel": 4}]},
        {"name": "difficulty", "columns": "id:Id extraLootLevel:Int levelSettings:List", "lines": [
            {"id": "Normal", "extraLootLevel": 0, "levelSettings": [
                {"level": "PrisonStart", "mobAtkTier": 1, "mobLifeTier": 1},
                {"level": "SewerShort", "mobAtkTier": 4, "mobLifeTier": 5},
                {"level": "Other", "mobAtkTier": 6, "mobLifeTier": 9},
                {"level": "PrisonCorrupt", "mobAtkTier": 7, "mobLifeTier": 8},
                {"level": "Bank", "mobAtkTier": 10, "mobLifeTier": 20}]},
            {"id": "Hard", "extraLootLevel": 2, "levelSettings": [
                {"level": "PrisonStart", "mobAtkTier": 2, "mobLifeTier": 3}]}]},
        {"name": "roomMarker", "columns": "id:Id pfOccupationDist:Int?", "lines": [
            {"id": "Occupier", "pfOccupationDist": 1}, {"id": "Plain"}]},
        {"name": "biome", "columns": "id:Id", "lines": [{"id": "Forced"}]}
    ])");
}

level::LevelMap* mapOf(std::initializer_list<const char*> rows) {
    rt::Int hei = static_cast<rt::Int>(rows.size());
    rt::Int wid = static_cast<rt::Int>(std::strlen(*rows.begin()));
    level::LevelMap* m = level::LevelMap::create(Data::level->resolve(u"Test"), wid, hei, 0, nullptr);
    rt::Int y = 0;
    for (const char* row : rows) {
        for (rt::Int x = 0; x < wid; x++) {
            rt::Int& w = (*m->collisions)[x + y * wid];
            switch (row[x]) {
                case '#': w = 0x3; break;
                case '.': w = 0x0; break;
                case '-': w = 0xB; break;
                case 'H': w = 0x10; break;
                case '/': w = 0x200; break;
                case '\\': w = 0x600; break;
                case 'R': w = 0x41; break;
                case 'I': w = 0x23; break;
                case 'E': w = 0x103; break;
                default: ADD_FAILURE() << "unknown cell " << row[x];
            }
        }
        y++;
    }
    return m;
}

level::Room* addRoom(level::LevelMap* map, rt::Int x, rt::Int y, rt::Int w, rt::Int h, const rt::String& rType) {
    auto* r = new level::Room(map, map->rooms->length(), u"tpl", rType, 0);
    r->x = x;
    r->y = y;
    r->wid = w;
    r->hei = h;
    r->tplName = u"Tpl";
    r->name = u"node";
    r->flags = new binser::EnumFlags<level::RoomFlag>();
    r->children = new rt::Array<level::Room*>();
    map->rooms->push(r);
    return r;
}

level::Marker* marker(const rt::String& kind, rt::Int cx, rt::Int cy, rt::Int w, rt::Int h,
                      const rt::String& customId, level::Room* room) {
    rt::String none;
    auto* m = new level::Marker(cx, cy, kind, w, h, 0, 0, 1, customId, none, none, none, none, none, none, none, none,
                                none, none, none, false, none);
    if (room) room->markers->push(m);
    return m;
}

rt::String textOf(level::LevelMap* map) {
    rt::String out = u"";
    for (rt::Int y = 0; y < map->hei; y++) {
        if (y > 0) out = out + u"|";
        for (rt::Int x = 0; x < map->wid; x++) {
            switch (map->getColl(x, y)) {
                case 0x3: out = out + u"#"; break;
                case 0x0: out = out + u"."; break;
                case 0xB: out = out + u"-"; break;
                case 0x10: out = out + u"H"; break;
                default: out = out + u"?"; break;
            }
        }
    }
    return out;
}

}  // namespace fixture
