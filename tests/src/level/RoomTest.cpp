#include "level/Room.h"

#include <gtest/gtest.h>

#include "level/LevelMap.h"
#include "level/Marker.h"
#include "level/MarkerRect.h"
#include "level/MerchantData.h"
#include "level/Mob.h"
#include "level/RoomLink.h"
#include "rt/Error.h"
#include "src/level/LevelMapFixture.h"
#include "tool/CPoint.h"
#include "tool/CRect.h"

namespace {

using level::Room;

Room* roomAt(rt::Int x, rt::Int y, const rt::String& rType = u"Combat") {
    auto* r = new Room(nullptr, 4, u"tplRow", rType, 2);
    r->x = x;
    r->y = y;
    r->wid = 20;
    r->hei = 20;
    r->tplName = u"Tpl";
    r->name = u"node";
    r->flags = new binser::EnumFlags<level::RoomFlag>();
    r->children = new rt::Array<Room*>();
    return r;
}

// Links child under parent in the room tree.
void hang(Room* parent, Room* child) {
    child->parent = parent;
    parent->children->push(child);
}

rt::String errorOf(const rt::Fn<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.message();
    }
    return u"(no error)";
}

TEST(level_Room, ANewRoomHasEmptyListsAndNothingDecidedYet) {
    auto* r = new Room(nullptr, 3, u"row", u"Shop", 7);
    EXPECT_EQ(r->id, 3);
    EXPECT_EQ(r->rTemplate, rt::String(u"row"));
    EXPECT_EQ(r->rType, rt::String(u"Shop"));
    EXPECT_EQ(r->rGroup, 7);
    EXPECT_FALSE(r->revealed);
    EXPECT_EQ(r->markers->length() + r->links->length() + r->mobs->length() + r->loots->length() +
                  r->metaGates->length() + r->npcs->length() + r->secretLevels->length() + r->platforms->length(),
              0);
    EXPECT_TRUE(r->exitLevel.isNull());
    EXPECT_FALSE(r->exitColor.has_value());
    ASSERT_NE(r->genData, nullptr);
    EXPECT_FALSE(r->genData->mins.has_value());
    EXPECT_EQ(r->parent, nullptr);
    EXPECT_EQ(r->children, nullptr);
    EXPECT_EQ(r->flags, nullptr);
    EXPECT_EQ(r->merchant, nullptr);
    EXPECT_NE(r->__uid, 0);
    EXPECT_NE(r->__uid, (new Room(nullptr, 3, u"row", u"Shop", 7))->__uid);
}

TEST(level_Room, MissingMarkersFailWithTheRoomsText) {
    Room* r = roomAt(0, 0);
    fixture::marker(u"ZDoor", 1, 1, 1, 1, u"other", r);
    r->flags->set(level::RoomFlag::Outside);
    EXPECT_EQ(errorOf([&] { r->getMarker(u"Npc"); }),
              rt::String(u"No marker found for Npc in Tpl #4 (Combat, dist=0, flags=Outside,, name=node)"));
    EXPECT_EQ(errorOf([&] { r->getMarker(u"ZDoor", u"main"); }),
              rt::String(u"No marker found for ZDoor/main in Tpl #4 (Combat, dist=0, flags=Outside,, name=node)"));
    EXPECT_EQ(errorOf([&] { r->getMarkerCenterByType(u"ZDoor", u"main"); }).substr(0, 33),
              rt::String(u"No marker found for ZDoor/main in"));
    EXPECT_EQ(r->getMarker(u"ZDoor", u"main", false), nullptr);
    EXPECT_EQ(r->getMarkerRect(u"ZDoor", u"main", false), nullptr);
    EXPECT_NE(r->getMarker(u"ZDoor"), nullptr);  // no custom id asked: any matches
}

TEST(level_Room, MarkerPlacesAreAbsoluteCells) {
    Room* r = roomAt(10, 20);
    level::Marker* m = fixture::marker(u"CustomSpot", 2, 3, 5, 4, u"bossSpot", r);
    fixture::marker(u"CustomSpot", 0, 0, 1, 1, u"battleZone", r);
    fixture::marker(u"CustomSpot", 6, 1, 4, 1, u"bossSpot", r);
    tool::CPoint* c = r->getMarkerCenter(m);
    EXPECT_EQ(c->cx, 14);
    EXPECT_EQ(c->cy, 26);
    tool::CRect* rect = r->getMarkerRect(u"CustomSpot", u"bossSpot");
    EXPECT_EQ(rect->cx, 12);
    EXPECT_EQ(rect->cy, 23);
    EXPECT_EQ(rect->wid, 5);
    EXPECT_EQ(rect->hei, 4);
    struct Case {
        rt::Int cx, cy;
        bool covered;
    };
    for (Case k : {Case{12, 23, true}, Case{16, 26, true}, Case{17, 26, false}, Case{12, 27, false}, Case{11, 23, false}})
        EXPECT_EQ(r->hasMarkerAt(u"CustomSpot", k.cx, k.cy) && r->getMarkerOfTypeAt(u"CustomSpot", k.cx, k.cy) == m,
                  k.covered)
            << k.cx << "," << k.cy;
    EXPECT_EQ(r->getMarkerCenter(nullptr), nullptr);
    EXPECT_EQ(r->getMarkerCenterByType(u"CustomSpot", u"battleZone")->cx, 10);  // width 1: its own column
    EXPECT_EQ(r->getMarkerCenterByType(u"CustomSpot", u"battleZone")->cy, 20);
    tool::CPoint* wide = r->getMarkerCenter((*r->markers)[2]);
    EXPECT_EQ(wide->cx, 10 + 6 + 2);  // width 4: two columns right of its own
    EXPECT_EQ(r->getMarkersOfType(u"CustomSpot")->length(), 3);
    EXPECT_EQ(r->getMarkersOfType(u"Npc")->length(), 0);
    rt::Array<tool::CRect*>* rects = r->getMarkerRects(u"CustomSpot", u"bossSpot");
    ASSERT_EQ(rects->length(), 2);
    EXPECT_EQ((*rects)[1]->cx, 16);
    EXPECT_TRUE(r->hasMarker(u"CustomSpot", u"battleZone"));
    EXPECT_FALSE(r->hasMarker(u"CustomSpot", u"arenaCenter"));
    tool::CRect* again = r->getMarkerRect(u"CustomSpot", u"bossSpot");
    EXPECT_NE(again, rect);  // a new rectangle each time, with its own object id
    EXPECT_NE(again->__uid, rect->__uid);
    EXPECT_NE(rect->__uid, 0);
}

TEST(level_Room, DistanceFollowsParentsAndChildren) {
    Room* grand = roomAt(0, 0, u"Boss");
    Room* parent = roomAt(0, 0, u"Corridor");
    Room* self = roomAt(0, 0, u"Combat");
    Room* sibling = roomAt(0, 0, u"Shop");
    Room* child = roomAt(0, 0, u"Treasure");
    hang(grand, parent);
    hang(parent, self);
    hang(parent, sibling);
    hang(self, child);
    auto typeIs = [](const char16_t* t) { return rt::Fn<bool(Room*)>([t](Room* r) { return r->rType == rt::String::fromUnits(t); }); };
    EXPECT_EQ(self->calcDistanceCond(typeIs(u"Boss")), 2);
    EXPECT_EQ(self->calcDistanceCond(typeIs(u"Shop")), 2);
    EXPECT_EQ(self->calcDistanceCond(typeIs(u"Treasure")), 1);
    EXPECT_EQ(self->calcDistanceCond(typeIs(u"Combat")), 0);
    EXPECT_EQ(self->calcDistanceCond(typeIs(u"Exit")), -1);
    EXPECT_TRUE(self->isConnected(parent));
    EXPECT_TRUE(self->isConnected(child));
    EXPECT_FALSE(self->isConnected(sibling));
    EXPECT_FALSE(self->isConnected(nullptr));
    EXPECT_FALSE(grand->isConnected(parent));  // a room without parent is connected to nothing
    EXPECT_TRUE(self->hasParents(u"Boss", false));
    EXPECT_FALSE(self->hasParents(u"Combat", false));
    EXPECT_TRUE(self->hasParents(u"Combat", true));
}

TEST(level_Room, TheEntranceIsTheFirstEnterLink) {
    Room* r = roomAt(0, 0);
    Room* other = roomAt(0, 0);
    r->links->push(new level::RoomLink(0, 3, level::RoomLinkType::EnterOrExit, other, Direction::Left));
    EXPECT_EQ(r->getEnter(), nullptr);
    auto* enter = new level::RoomLink(19, 3, level::RoomLinkType::Enter, other, Direction::Right);
    r->links->push(new level::RoomLink(5, 0, level::RoomLinkType::Exit, other, std::nullopt));
    r->links->push(enter);
    r->links->push(new level::RoomLink(0, 5, level::RoomLinkType::Enter, other, Direction::Up));
    EXPECT_EQ(r->getEnter(), enter);
}

TEST(level_Room, ParentCountsRunUpThroughZBranches) {
    fixture::loadLevelDatabase();
    level::LevelMap* main = fixture::mapOf({"...."});
    level::LevelMap* sub = fixture::mapOf({"...."});
    Room* hub = roomAt(0, 0, u"Combat");
    Room* door = roomAt(0, 0, u"Combat");
    hang(hub, door);
    main->rooms->push(hub);
    main->rooms->push(door);
    auto* toSub = new Room::ZLink();
    toSub->id = 7;
    toSub->map = sub;
    door->zLinks = rt::Array<Room::ZLink*>::of({toSub});

    Room* entry = roomAt(0, 0, u"Combat");
    Room* inner = roomAt(0, 0, u"Corridor");
    Room* deepest = roomAt(0, 0, u"Combat");
    hang(entry, inner);
    hang(inner, deepest);
    entry->isZChild = true;
    auto* back = new Room::ZLink();
    back->id = 7;
    back->map = main;
    entry->zLinks = rt::Array<Room::ZLink*>::of({back});
    sub->rooms->push(entry);
    sub->rooms->push(inner);
    sub->rooms->push(deepest);

    EXPECT_EQ(entry->getZParent(), door);
    EXPECT_EQ(inner->getZParent(), nullptr);  // not a z-child
    EXPECT_TRUE(deepest->isInZBranch());
    EXPECT_FALSE(door->isInZBranch());
    // inner and entry in the sub-map, then door and hub in the map that holds the door.
    EXPECT_EQ(deepest->countParents(u"Combat"), 3);
    EXPECT_EQ(deepest->countParents(u"Corridor"), 1);
    EXPECT_TRUE(deepest->hasParents(u"Corridor", false));
    back->id = 8;  // no room of the other map holds that link
    EXPECT_EQ(entry->getZParent(), nullptr);
    EXPECT_EQ(deepest->countParents(u"Combat"), 1);
}

TEST(level_Room, TextListsTheSetFlagsEachFollowedByAComma) {
    Room* r = roomAt(0, 0, u"Boss");
    r->spawnDistance = 12;
    EXPECT_EQ(r->toString(), rt::String(u"Tpl #4 (Boss, dist=12, flags=, name=node)"));
    r->flags->set(level::RoomFlag::DarkRoom);
    r->flags->set(level::RoomFlag::Outside);
    r->name = rt::String();
    EXPECT_EQ(r->toString(), rt::String(u"Tpl #4 (Boss, dist=12, flags=Outside,DarkRoom,, name=null)"));
}

TEST(level_Room, SanctuariesAreShopsTubeEntrancesAndPausedRooms) {
    for (const char16_t* t : {u"Shop", u"TubeEntrance", u"SpecialPauseGameTime"}) EXPECT_TRUE(roomAt(0, 0, rt::String::fromUnits(t))->isSanctuary());
    for (const char16_t* t : {u"Boss", u"Combat"}) EXPECT_FALSE(roomAt(0, 0, rt::String::fromUnits(t))->isSanctuary());
}

TEST(level_Marker, TextAndEmptyRect) {
    EXPECT_EQ(fixture::marker(u"ZDoor", 3, 7, 2, 4)->toString(), rt::String(u"ZDoor(@3,7:2*4)"));
    EXPECT_EQ(fixture::marker(rt::String(), 0, 1, 1, 1)->toString(), rt::String(u"null(@0,1:1*1)"));
    auto* r = new level::MarkerRect();
    EXPECT_EQ(r->cy + r->xmin + r->xmax + r->ymin + r->ymax, 0);
}

TEST(level_Mob, DefaultsAndText) {
    auto* m = new level::Mob(u"Zombie", 12, 40, 2, 3);
    EXPECT_FALSE(m->elite);
    EXPECT_FALSE(m->dir.has_value());
    EXPECT_EQ(m->loots->length() + m->flawlessLoots->length(), 0);
    EXPECT_FALSE(m->boss || m->inShrine || m->inEgg || m->inStone || m->outOfStoneInstantly || m->disableEliteSkill);
    EXPECT_EQ(m->carriedInfection, 0);
    EXPECT_EQ(m->toString(), rt::String(u"Zombie@12,40(elite=false)"));
    EXPECT_EQ((new level::Mob(u"Runner", 1, 2, 0, 0, true))->toString(), rt::String(u"Runner@1,2(elite=true)"));
}

TEST(level_MerchantData, IsNoMimicUnlessSaid) {
    auto* items = new rt::Array<level::MerchantData::Offer*>();
    EXPECT_FALSE((new level::MerchantData(level::MerchantType::Heals, items))->isMimic);
    EXPECT_TRUE((new level::MerchantData(level::MerchantType::Heals, items, true))->isMimic);
}

}  // namespace
