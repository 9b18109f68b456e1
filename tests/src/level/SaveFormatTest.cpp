// What the level map and its rooms write into a run's save, and what comes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "LootType.h"
#include "binser/Codec.h"
#include "binser/Serializer.h"
#include "level/LevelMap.h"
#include "level/Marker.h"
#include "level/MerchantData.h"
#include "level/Mob.h"
#include "level/Platform.h"
#include "level/Room.h"
#include "level/RoomLink.h"
#include "level/RoomLoot.h"
#include "level/SpotFlags.h"
#include "src/SaveBlobFixture.h"
#include "src/level/LevelMapFixture.h"
#include "tool/CPoint.h"
#include "tool/InventItem.h"

namespace {

using level::LevelMap;
using level::Room;

class level_SaveFormat : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::loadLevelDatabase();
        fixture::useGameClasses();
    }
};

using fixture::bytesOf;

std::string floatBytes(float f) {
    std::uint8_t b[4];
    std::memcpy(b, &f, 4);
    return std::to_string(b[0]) + " " + std::to_string(b[1]) + " " + std::to_string(b[2]) + " " + std::to_string(b[3]);
}

tool::InventItem* item(const char16_t* id) {
    return tool::InventItem::create(new tool::InventItemKind(tool::InventItemKind::Kind::Weapon, rt::String::fromUnits(id)));
}

TEST_F(level_SaveFormat, SchemasListTheSavedFieldsInOrder) {
    const char* genData =
        "PObj([?altarItemGroup:PNull(PInt), ?brLegendaryMultiTreasure:PNull(PBool), ?broken:PNull(PBool), "
        "?deziz:PNull(PInt), ?doorCost:PNull(PInt), ?doorCurse:PNull(PInt), ?flaskRefill:PNull(PBool), "
        "?forcePauseTimer:PNull(PBool), ?forcedMerchantType:PEnum(level.MerchantType), ?isCliffPath:PNull(PBool), "
        "?itemInWall:PString, ?itemLevelBonus:PNull(PInt), ?killsMultiTreasure:PNull(PBool), ?locked:PNull(PBool), "
        "?maxPerks:PNull(PInt), ?mins:PNull(PFloat), ?noHealingShop:PNull(PBool), ?shouldBeFlipped:PNull(PBool), "
        "?specificBiome:PString, ?subTeleportTo:PNull(PInt), ?timedMultiTreasure:PNull(PBool), ?zDoorLock:PNull(PBool), "
        "?zDoorType:PEnum(level.ZDoorType)])";
    EXPECT_EQ(fixture::schemaText(new Room()),
              "id:PInt rType:PString rGroup:PInt rTemplate:PString revealed:PBool x:PInt y:PInt wid:PInt hei:PInt "
              "map:PSerializable(level.LevelMap) markers:PArray(PSerializable(level.Marker)) tplName:PString "
              "name:PString parent:PSerializable(level.Room) children:PArray(PSerializable(level.Room)) "
              "links:PArray(PSerializable(level.RoomLink)) flags:PFlags(PEnum(level.RoomFlag)) spawnDistance:PInt "
              "metaGates:PArray(PString) exitLevel:PString exitName:PString exitColor:PNull(PInt) isZChild:PBool "
              "zLinks:PArray(PObj([?contentClue:PEnum(level.ZDoorContentClue), doorId:PString, id:PInt, "
              "map:PSerializable(level.LevelMap)])) npcs:PArray(PEnum(NpcId)) mobs:PArray(PSerializable(level.Mob)) "
              "loots:PArray(PEnum(level.RoomLoot)) secretLevels:PArray(PSerializable(tool.InventItem)) "
              "merchant:PSerializable(level.MerchantData) genData:" +
                  std::string(genData));
    EXPECT_EQ(fixture::schemaText(new level::Marker()),
              "cx:PInt cy:PInt kind:PString width:PInt height:PInt xr:PFloat yr:PFloat dir:PInt customId:PString "
              "mobId:PString itemId:PString lightId:PString levelId:PString layerId:PString offset:PString "
              "playMode:PString playSpeed:PString blendMode:PString color:PString color2:PString ignoreTwitch:PBool "
              "rotation:PString");
    EXPECT_EQ(fixture::schemaText(new level::RoomLink()),
              "cx:PInt cy:PInt type:PEnum(level.RoomLinkType) dir:PEnum(Direction) peer:PSerializable(level.Room)");
    EXPECT_EQ(fixture::schemaText(new level::Mob()),
              "cx:PInt cy:PInt kind:PString dir:PNull(PInt) dmgTier:PInt lifeTier:PInt elite:PBool "
              "disableEliteSkill:PBool boss:PBool loots:PArray(PEnum(LootType)) inShrine:PBool inEgg:PBool "
              "inStone:PBool outOfStoneInstantly:PBool carriedInfection:PInt flawlessLoots:PArray(PEnum(LootType))");
    EXPECT_EQ(fixture::schemaText(new level::MerchantData()),
              "type:PEnum(level.MerchantType) items:PArray(PObj([?cat:PString, i:PSerializable(tool.InventItem), "
              "?oldCat:PNull(PInt), p:PInt])) isMimic:PBool");
    EXPECT_EQ(fixture::schemaText(new LevelMap()),
              "fastSpots:PVector(PSerializable(level.SpotFlags)) collisions:PVector(PInt) groundYr:PVector(PFloat) "
              "rooms:PArray(PSerializable(level.Room)) wid:PInt hei:PInt id:PString "
              "viewportRect:PObj([xMax:PInt, xMin:PInt, yMax:PInt, yMin:PInt]) "
              "dynamicViewportRect:PObj([xMax:PInt, xMin:PInt, yMax:PInt, yMin:PInt]) mobDmgTier:PInt "
              "mobLifeTier:PInt lootLevel:PInt forcedBiome:PString seed:PInt");
    EXPECT_EQ(fixture::schemaText(new level::SpotFlags()), "low:PInt high:PInt");
}

TEST_F(level_SaveFormat, AnEmptyRoomWritesAbsentTextsAndEmptyLists) {
    auto* r = new Room(nullptr, 1, rt::String(), rt::String(), 0);
    r->flags = new binser::EnumFlags<level::RoomFlag>();
    r->children = new rt::Array<Room*>();
    auto* s = new binser::Serializer();
    s->begin();
    r->serialize(s);
    rt::Bytes* b = s->end();
    std::string out;
    for (rt::Int i = 0; i < b->length(); i++) out += (i ? " " : "") + std::to_string(b->get(i));
    // id, rType .. hei, map, markers, tplName, name, parent, children, links, flags, spawnDistance,
    // metaGates, exitLevel, exitName, exitColor, isZChild, zLinks, npcs, mobs, loots,
    // secretLevels, merchant, genData
    EXPECT_EQ(out, "1 0 0 0 0 0 0 0 0 0 1 0 0 0 1 1 0 0 1 0 0 0 0 0 1 1 1 1 0 1");
}

TEST_F(level_SaveFormat, RecordMasksCountOnlyTheFieldsThatMayBeAbsent) {
    auto* z = new Room::ZLink();
    z->contentClue = level::ZDoorContentClue::CShop;
    z->doorId = u"d";
    z->id = 3;
    z->map = new LevelMap();
    EXPECT_EQ(bytesOf(z).substr(0, 2), "8 ");
    z->contentClue.reset();
    z->doorId = rt::String();
    EXPECT_EQ(bytesOf(z).substr(0, 4), "5 3 ");
    z->map = nullptr;
    EXPECT_EQ(bytesOf(z), "1 3");  // absent fields are left out, the id always written

    auto* g = new Room::GenData();
    g->mins = 0.1;
    EXPECT_EQ(bytesOf(g), "128 1 128 0 0 1 " + floatBytes(0.1f));
    EXPECT_EQ(bytesOf(new Room::GenData()), "1");

    auto* offer = new level::MerchantData::Offer();
    offer->p = 12;
    EXPECT_EQ(bytesOf(offer), "1 12");
    offer->oldCat = 2;
    EXPECT_EQ(bytesOf(offer), "5 1 2 12");

    auto* rect = new LevelMap::ViewportRect();
    rect->xMin = 1;
    rect->xMax = 2;
    rect->yMin = 3;
    rect->yMax = 4;
    EXPECT_EQ(bytesOf(rect), "1 2 1 4 3");
    EXPECT_EQ(bytesOf(static_cast<LevelMap::ViewportRect*>(nullptr)), "0");
}

TEST_F(level_SaveFormat, AMapComesBackWithItsRoomGraphAndRecords) {
    LevelMap* m = fixture::mapOf({
        "##########",
        "#........#",
        "#........#",
        "#........#",
        "##########",
    });
    m->seed = -77;
    m->forcedBiome = u"Forced";
    m->dynamicViewportRect = new LevelMap::ViewportRect();
    m->dynamicViewportRect->xMax = 9;
    Room* a = fixture::addRoom(m, 0, 0, 5, 5);
    Room* b = fixture::addRoom(m, 5, 0, 5, 5, u"Shop");
    a->children->push(b);
    b->parent = a;
    a->links->push(new level::RoomLink(4, 3, level::RoomLinkType::Exit, b, Direction::Right));
    b->links->push(new level::RoomLink(0, 3, level::RoomLinkType::Enter, a, Direction::Left));
    level::Marker* shared = fixture::marker(u"Light", 1, 1, 1, 1, u"lamp", a);
    shared->xr = 0.1;
    b->markers->push(shared);
    a->flags->set(level::RoomFlag::DarkRoom);
    a->metaGates->push(u"LadderKey");
    a->exitLevel = u"Other";
    a->exitColor = 0xFF00FF;
    a->npcs->push(NpcId::Fisherfish);
    tool::InventItem* sword = item(u"Sword");
    auto* mob = new level::Mob(u"Zombie", 2, 3, 1, 2, true);
    mob->dir = -1;
    auto* gold = new LootType();
    gold->kind = LootType::Kind::MoneyGold;
    gold->amount = 40;
    auto* drop = new LootType();
    drop->kind = LootType::Kind::InvItem;
    drop->item = sword;
    mob->loots->push(gold);
    mob->flawlessLoots->push(drop);
    a->mobs->push(mob);
    a->loots->push(level::RoomLoot::freeItem(3, 3, sword, true));
    a->loots->push(level::RoomLoot::chest(rt::Array<tool::InventItem*>::of({item(u"Bow")}), false));
    a->loots->push(level::RoomLoot::deziz(15));
    a->secretLevels->push(item(u"Key"));
    auto* offer = new level::MerchantData::Offer();
    offer->cat = u"weapons";
    offer->i = sword;
    offer->p = 150;
    b->merchant = new level::MerchantData(level::MerchantType::Weapons, rt::Array<level::MerchantData::Offer*>::of({offer}), true);
    b->genData->mins = 0.1;
    auto* zd = new level::ZDoorType();
    zd->kind = level::ZDoorType::Kind::Timed;
    zd->t = 2.5;
    b->genData->zDoorType = zd;
    b->genData->specificBiome = u"Forced";
    auto* z = new Room::ZLink();
    z->id = 4;
    z->map = m;
    z->contentClue = level::ZDoorContentClue::CTreasure;
    b->zLinks = rt::Array<Room::ZLink*>::of({z});
    m->init();
    m->addSpot(13, 3, 12);  // a record below the map

    LevelMap* back = fixture::roundTrip(m);
    EXPECT_FALSE(back->initDone);
    EXPECT_EQ(back->wid, 10);
    EXPECT_EQ(back->seed, -77);
    EXPECT_EQ(back->forcedBiome, rt::String(u"Forced"));
    EXPECT_EQ(back->viewportRect, nullptr);
    ASSERT_NE(back->dynamicViewportRect, nullptr);
    EXPECT_EQ(back->dynamicViewportRect->xMax, 9);
    EXPECT_EQ(back->lootLevel, m->lootLevel);
    for (rt::Int i = 0; i < m->collisions->length(); i++) EXPECT_EQ((*back->collisions)[i], (*m->collisions)[i]) << i;
    ASSERT_EQ(back->fastSpots->length(), m->fastSpots->length());
    for (rt::Int i = 0; i < m->fastSpots->length(); i++) {
        level::SpotFlags* f = (*m->fastSpots)[i];
        level::SpotFlags* g = (*back->fastSpots)[i];
        ASSERT_EQ(f == nullptr, g == nullptr) << i;
        if (f) {
            EXPECT_EQ(f->low, g->low) << i;
        }
    }

    Room* a2 = (*back->rooms)[0];
    Room* b2 = (*back->rooms)[1];
    EXPECT_EQ(a2->map, back);
    EXPECT_EQ(b2->parent, a2);
    EXPECT_EQ((*a2->children)[0], b2);
    EXPECT_EQ((*a2->links)[0]->peer, b2);
    EXPECT_EQ((*b2->links)[0]->peer, a2);
    EXPECT_EQ((*b2->links)[0]->dir, Direction::Left);
    EXPECT_EQ((*a2->markers)[0], (*b2->markers)[0]);  // shared markers stay shared
    EXPECT_EQ((*a2->markers)[0]->xr, static_cast<double>(0.1f));
    EXPECT_EQ((*a2->markers)[0]->customId, rt::String(u"lamp"));
    EXPECT_TRUE(a2->flags->has(level::RoomFlag::DarkRoom));
    EXPECT_EQ(a2->exitColor, std::optional<rt::Int>(0xFF00FF));
    EXPECT_TRUE(b2->exitLevel.isNull());
    EXPECT_EQ((*a2->metaGates)[0], rt::String(u"LadderKey"));
    EXPECT_EQ((*a2->npcs)[0], NpcId::Fisherfish);
    level::Mob* mob2 = (*a2->mobs)[0];
    EXPECT_EQ(mob2->toString(), rt::String(u"Zombie@2,3(elite=true)"));
    EXPECT_EQ(mob2->dir, std::optional<rt::Int>(-1));
    EXPECT_EQ((*mob2->loots)[0]->amount, 40);
    tool::InventItem* sword2 = (*mob2->flawlessLoots)[0]->item;
    ASSERT_NE(sword2, nullptr);
    EXPECT_EQ(sword2->getItemKind(), rt::String(u"Sword"));
    EXPECT_EQ((*a2->loots)[0]->item, sword2);  // one item, one object
    EXPECT_TRUE((*a2->loots)[0]->flag);
    EXPECT_EQ((*(*a2->loots)[1]->contents)[0]->getItemKind(), rt::String(u"Bow"));
    EXPECT_EQ((*a2->loots)[2]->n, 15);
    EXPECT_EQ((*a2->secretLevels)[0]->getItemKind(), rt::String(u"Key"));
    ASSERT_NE(b2->merchant, nullptr);
    EXPECT_TRUE(b2->merchant->isMimic);
    EXPECT_EQ(b2->merchant->type, level::MerchantType::Weapons);
    EXPECT_EQ((*b2->merchant->items)[0]->i, sword2);
    EXPECT_EQ((*b2->merchant->items)[0]->p, 150);
    EXPECT_EQ(b2->genData->mins, std::optional<double>(static_cast<double>(0.1f)));
    EXPECT_FALSE(b2->genData->broken.has_value());
    EXPECT_EQ(b2->genData->zDoorType->kind, level::ZDoorType::Kind::Timed);
    EXPECT_EQ(b2->genData->zDoorType->t, 2.5);
    EXPECT_EQ((*b2->zLinks)[0]->map, back);
    EXPECT_EQ((*b2->zLinks)[0]->contentClue, level::ZDoorContentClue::CTreasure);
    EXPECT_EQ(a2->platforms->length(), 0);
    EXPECT_EQ(a2->__uid, a->__uid);

    // init completes the loaded map: spot lists from the saved records, platforms parsed again.
    back->init();
    EXPECT_NE(back->infos, nullptr);
    EXPECT_NE(back->biome, nullptr);
    EXPECT_EQ(back->platforms->length(), m->platforms->length());
    EXPECT_EQ(a2->platforms->length(), 1);
    EXPECT_EQ(back->getRoomAt(7, 2), b2);
    rt::Array<tool::CPoint*>* ground = back->getSpots(LevelMap::SPOT_GROUND);
    ASSERT_EQ(ground->length(), 8);
    EXPECT_EQ((*ground)[0]->cx, 1);
    EXPECT_EQ((*ground)[7]->cx, 8);
    EXPECT_EQ(back->getSpots(13)->length(), 0);  // records below the map are kept, not listed
    EXPECT_TRUE(back->hasSpot(13, 3, 12));
}

}  // namespace
