#pragma once
// One room of a generated level: a rectangle of the level map filled from one room template,
// with its place in the map's room tree (parent, children, the links through which the hero
// enters and leaves it), the template's markers, and what generation and population decided for
// it: flags, exit, NPCs, monsters, loot, shop, links to rooms of sub-maps behind background
// doors and optional generation parameters. The map owns its rooms; parent, children, link peers
// and the z-links' maps are plain references.
//
// The first room of a sub-map (a z-child) has no parent in its own map: it shares a z-link id
// with the room of the other map that holds the door into it.
#include <optional>

#include "NpcId.h"
#include "binser/EnumFlagsData.h"
#include "binser/FieldFlags.h"
#include "binser/Serializable.h"
#include "level/MerchantType.h"
#include "level/RoomFlag.h"
#include "level/ZDoorContentClue.h"
#include "level/ZDoorType.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace tool {
class CPoint;
class CRect;
class InventItem;
}  // namespace tool

namespace level {

class LevelMap;
class Marker;
class MerchantData;
class Mob;
class Platform;
class RoomLink;
class RoomLoot;

class Room : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // A link to a room of another map, through a background door; both ends of one passage
    // carry the same id. Saved as an anonymous record.
    class ZLink : public rt::Object {
    public:
        template <class V>
        void visitFields(V& v) {
            v(u"contentClue", contentClue, binser::OPT);
            v(u"doorId", doorId);
            v(u"id", id);
            v(u"map", map);
        }
        std::optional<ZDoorContentClue> contentClue;
        rt::String doorId;
        rt::Int id = 0;
        LevelMap* map = nullptr;  // the map of the other end
    };

    // Optional generation parameters: each is absent unless level generation set it. Saved as
    // an anonymous record.
    class GenData : public rt::Object {
    public:
        template <class V>
        void visitFields(V& v) {
            v(u"altarItemGroup", altarItemGroup, binser::OPT);
            v(u"brLegendaryMultiTreasure", brLegendaryMultiTreasure, binser::OPT);
            v(u"broken", broken, binser::OPT);
            v(u"deziz", deziz, binser::OPT);
            v(u"doorCost", doorCost, binser::OPT);
            v(u"doorCurse", doorCurse, binser::OPT);
            v(u"flaskRefill", flaskRefill, binser::OPT);
            v(u"forcePauseTimer", forcePauseTimer, binser::OPT);
            v(u"forcedMerchantType", forcedMerchantType, binser::OPT);
            v(u"isCliffPath", isCliffPath, binser::OPT);
            v(u"itemInWall", itemInWall, binser::OPT);
            v(u"itemLevelBonus", itemLevelBonus, binser::OPT);
            v(u"killsMultiTreasure", killsMultiTreasure, binser::OPT);
            v(u"locked", locked, binser::OPT);
            v(u"maxPerks", maxPerks, binser::OPT);
            v(u"mins", mins, binser::OPT);
            v(u"noHealingShop", noHealingShop, binser::OPT);
            v(u"shouldBeFlipped", shouldBeFlipped, binser::OPT);
            v(u"specificBiome", specificBiome, binser::OPT);
            v(u"subTeleportTo", subTeleportTo, binser::OPT);
            v(u"timedMultiTreasure", timedMultiTreasure, binser::OPT);
            v(u"zDoorLock", zDoorLock, binser::OPT);
            v(u"zDoorType", zDoorType, binser::OPT);
        }
        std::optional<rt::Int> altarItemGroup;
        std::optional<bool> brLegendaryMultiTreasure;
        std::optional<bool> broken;
        std::optional<rt::Int> deziz;
        std::optional<rt::Int> doorCost;
        std::optional<rt::Int> doorCurse;
        std::optional<bool> flaskRefill;
        std::optional<bool> forcePauseTimer;
        std::optional<MerchantType> forcedMerchantType;
        std::optional<bool> isCliffPath;
        rt::String itemInWall;
        std::optional<rt::Int> itemLevelBonus;
        std::optional<bool> killsMultiTreasure;
        std::optional<bool> locked;
        std::optional<rt::Int> maxPerks;
        std::optional<double> mins;
        std::optional<bool> noHealingShop;
        std::optional<bool> shouldBeFlipped;
        rt::String specificBiome;
        std::optional<rt::Int> subTeleportTo;  // id of the room a sub-teleporter of this room leads to
        std::optional<bool> timedMultiTreasure;
        std::optional<bool> zDoorLock;
        ZDoorType* zDoorType = nullptr;
    };

    template <class V>
    void visitFields(V& v);

    // -- life cycle --
    Room() = default;
    Room(LevelMap* map, rt::Int id, const rt::String& rTemplate, const rt::String& rType, rt::Int rGroup);
    // The platforms list is rebuilt when the map parses its platforms again.
    void unserializeInit() override;

    // -- markers: the first match in marker order; a null custom id matches any --
    rt::Array<Marker*>* getMarkersOfType(const rt::String& kind);
    // Fails with "No marker found for ..." when none matches and mustExist is set.
    Marker* getMarker(const rt::String& kind, const rt::String& customId = rt::String(), bool mustExist = true);
    // The marker's rectangle in absolute cells; null when getMarker gives none.
    tool::CRect* getMarkerRect(const rt::String& kind, const rt::String& customId = rt::String(),
                               bool mustExist = true);
    rt::Array<tool::CRect*>* getMarkerRects(const rt::String& kind, const rt::String& customId = rt::String());
    tool::CPoint* getMarkerCenterByType(const rt::String& kind, const rt::String& customId = rt::String());
    // The middle column and the bottom row of the marker, in absolute cells; null for null.
    tool::CPoint* getMarkerCenter(Marker* m);
    Marker* getMarkerOfTypeAt(const rt::String& kind, rt::Int cx, rt::Int cy);
    bool hasMarkerAt(const rt::String& kind, rt::Int cx, rt::Int cy);
    bool hasMarker(const rt::String& kind, const rt::String& customId = rt::String());

    // -- the room tree --
    // Whether one of the two rooms is the other's parent; a room without parent is connected
    // to nothing.
    bool isConnected(Room* r);
    RoomLink* getEnter();
    // Parent and child steps to the nearest room that passes the test: 0 for this room, -1
    // when none reachable does.
    rt::Int calcDistanceCond(const rt::Fn<bool(Room*)>& test);
    bool hasParents(const rt::String& rType, bool includeSelf);
    bool isInZBranch();
    // The room of the other map that holds the door into this room's sub-map.
    Room* getZParent();
    // Ancestors of that type, continuing up through z-branches into the maps that hold them.
    rt::Int countParents(const rt::String& rType);
    bool isSanctuary();
    void addPlatform(Platform* p);

    // -- text --
    // tplName #id (rType, dist=d, flags=F, name=name)
    rt::String toString() const;

    // Room types that are sanctuaries, in this order.
    static rt::Array<rt::String>* sanctuaryTypes();

    rt::Int id = 0;  // index in the map's rooms
    rt::String rType;
    rt::Int rGroup = 0;
    rt::String rTemplate;
    bool revealed = false;
    rt::Int x = 0;  // top-left cell in the map
    rt::Int y = 0;
    rt::Int wid = 0;  // cells
    rt::Int hei = 0;
    LevelMap* map = nullptr;
    rt::Array<Marker*>* markers = new rt::Array<Marker*>();
    rt::String tplName;
    rt::String name;
    Room* parent = nullptr;
    rt::Array<Room*>* children = nullptr;
    rt::Array<RoomLink*>* links = new rt::Array<RoomLink*>();
    binser::EnumFlags<RoomFlag>* flags = nullptr;
    rt::Int spawnDistance = 0;
    rt::Array<rt::String>* metaGates = new rt::Array<rt::String>();
    rt::String exitLevel;
    rt::String exitName;
    std::optional<rt::Int> exitColor;
    bool isZChild = false;
    rt::Array<ZLink*>* zLinks = nullptr;
    rt::Array<NpcId>* npcs = new rt::Array<NpcId>();
    rt::Array<Mob*>* mobs = new rt::Array<Mob*>();
    rt::Array<RoomLoot*>* loots = new rt::Array<RoomLoot*>();
    rt::Array<tool::InventItem*>* secretLevels = new rt::Array<tool::InventItem*>();
    MerchantData* merchant = nullptr;
    GenData* genData = new GenData();
    rt::Array<Platform*>* platforms = new rt::Array<Platform*>();  // rebuilt, never saved
};

}  // namespace level
