#include "src/level/LevelGenFixture.h"

#include "Data.h"
#include "cdb/IndexId.h"
#include "src/DataFixture.h"

namespace fixture {

void loadLevelGenDatabase() {
    fixture::loadDatabase(R"([
        {"name": "roomType", "columns": "id:Id", "lines": [
            {"id": "Combat"}, {"id": "Corridor"}, {"id": "Treasure"}, {"id": "Lore"}, {"id": "Special"},
            {"id": "GenericZDoor"}, {"id": "MultiTreasure"}, {"id": "Exit"}, {"id": "Entrance"}, {"id": "InsideZDoor"}]},
        {"name": "room", "columns": "id:Id type:Ref:roomType group:Int flags:Int", "lines": [
            {"id": "Ext5", "type": "Combat", "group": 127, "flags": 4},
            {"id": "Ext3", "type": "Combat", "group": 127, "flags": 4},
            {"id": "Ext2", "type": "Combat", "group": 127, "flags": 0},
            {"id": "GenericZDoor_LR", "type": "GenericZDoor", "group": 1},
            {"id": "BaseZChallengeTreasure", "type": "Special", "group": 1},
            {"id": "InsideZDoor_R", "type": "InsideZDoor", "group": 1},
            {"id": "TreasureRoom", "type": "Treasure", "group": 7},
            {"id": "LoreIn", "type": "Lore", "group": 52},
            {"id": "LoreOut", "type": "Lore", "group": 53},
            {"id": "LoreBad", "type": "Lore", "group": 3}]},
        {"name": "level", "columns": "id:Id group:Int props:Properties flagsProps:Properties eliteRoomChance:Float", "lines": [
            {"id": "Plain", "props": {}, "flagsProps": {"genFlags": 0}},
            {"id": "Timed", "props": {"timedDoor": 40}, "flagsProps": {}},
            {"id": "Kills", "props": {"perfectKillsDoor": 3}, "flagsProps": {}},
            {"id": "Both", "props": {"timedDoor": 40, "perfectKillsDoor": 3}, "flagsProps": {}},
            {"id": "NoTeleports", "props": {}, "flagsProps": {"genFlags": 4096}},
            {"id": "IndoorTeleports", "props": {}, "flagsProps": {"genFlags": 32768}},
            {"id": "Elite", "props": {}, "flagsProps": {}, "eliteRoomChance": 1.0},
            {"id": "EliteRare", "props": {}, "flagsProps": {}, "eliteRoomChance": 0.00001},
            {"id": "Cemetery", "props": {}, "flagsProps": {}},
            {"id": "Crypt", "props": {}, "flagsProps": {}},
            {"id": "BossRushHUB", "props": {}, "flagsProps": {}},
            {"id": "Nowhere", "props": {}, "flagsProps": {}},
            {"id": "FreeDir", "props": {}, "flagsProps": {"genFlags": 1}},
            {"id": "Group3", "group": 3, "props": {}, "flagsProps": {}},
            {"id": "InvisibleMargin", "props": {}, "flagsProps": {"genFlags": 2}},
            {"id": "OpenAir", "props": {}, "flagsProps": {"genFlags": 1}},
            {"id": "Cavern", "props": {}, "flagsProps": {}},
            {"id": "Astrolab", "props": {}, "flagsProps": {}},
            {"id": "Observatory", "props": {}, "flagsProps": {}},
            {"id": "Tumulus", "props": {}, "flagsProps": {}},
            {"id": "Cliff", "props": {}, "flagsProps": {}},
            {"id": "OpenAirOff", "props": {}, "flagsProps": {"genFlags": 32769}}]},
        {"name": "difficulty", "columns": "id:Id extraLootLevel:Int levelSettings:List", "lines": [
            {"id": "Normal", "extraLootLevel": 0, "levelSettings": [{"level": "PrisonStart", "mobAtkTier": 1, "mobLifeTier": 1}]}]},
        {"name": "roomMarker", "columns": "id:Id keep:Bool pfOccupationDist:Int?", "lines": [
            {"id": "Door"}, {"id": "ViewportLimit"}, {"id": "Torch", "keep": true}, {"id": "Mob"}, {"id": "ZDoor"},
            {"id": "BreakableOneWay"}, {"id": "BreakableTile"}, {"id": "CustomSpot"}, {"id": "BgWall"}]},
        {"name": "loreRoom", "columns": "room:Ref:room rarity:Int status:Int levels:List onlyUseOnce:Bool requiredLore:String requiredMeta:String structMode:Int", "lines": [
            {"room": "LoreIn", "rarity": 4, "status": 3, "levels": [{"level": "Plain"}], "structMode": 1},
            {"room": "LoreOut", "rarity": 0, "status": 3, "levels": [{"level": "Plain"}], "structMode": 1},
            {"room": "LoreOut", "rarity": 3, "status": 3, "levels": [{"level": "Crypt"}], "structMode": 1},
            {"room": "LoreOut", "rarity": 0, "status": 2, "levels": [{"level": "Crypt"}], "structMode": 1}]}
    ])");
}

level::LevelStruct* structFor(const char16_t* levelId, rt::Int seed, level::GenContext* user) {
    if (!user) user = new TestGenContext();
    return new level::LevelStruct(user, Data::level->resolve(rt::String::fromUnits(levelId)), new libs::Rand(seed));
}

rt::String dump(const level::RoomNode* n) {
    rt::String s = n->uid;
    if (n->children->length() > 0) {
        s += u"[";
        for (rt::Int i = 0; i < n->children->length(); i++) {
            if (i > 0) s += u",";
            s += dump((*n->children)[i]);
        }
        s += u"]";
    }
    if (n->zChildren->length() > 0) {
        s += u"(";
        for (rt::Int i = 0; i < n->zChildren->length(); i++) {
            if (i > 0) s += u",";
            s += dump((*n->zChildren)[i]);
        }
        s += u")";
    }
    return s;
}

rt::String uids(rt::Array<level::RoomNode*>* nodes) {
    rt::String s = u"";
    for (rt::Int i = 0; i < nodes->length(); i++) {
        if (i > 0) s += u",";
        s += (*nodes)[i]->uid;
    }
    return s;
}

}  // namespace fixture
