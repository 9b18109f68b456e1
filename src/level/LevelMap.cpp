#include "level/LevelMap.h"

#include "Boot.h"
#include "Cdb.h"
#include "Data.h"
#include "_Data/Level_Impl_.h"
#include "binser/SavedClass.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "g2d/col/Bounds.h"
#include "g3d/Engine.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/Blur.h"
#include "g3d/pass/Copy.h"
#include "gcore/Pixels.h"
#include "rt/Bytes.h"
#include "level/CustomStack.h"
#include "level/DecoTransition.h"
#include "libs/tilemap/Parser.h"
#include "level/DecoPlatform.h"
#include "level/DecoZone.h"
#include "level/Marker.h"
#include "level/Platform.h"
#include "level/Room.h"
#include "level/RoomLoot.h"
#include "rt/Error.h"
#include "tool/CPoint.h"
#include "tool/GameData.h"
#include "tool/LogUtils.h"
#include "tool/TraceUtils.h"

namespace level {

namespace {

using C = CollisionData;

const rt::String BANK = u"Bank";

rt::Int extraLootLevel(rt::Int bossCells) {
    rt::DynArray* rows = Data::difficulty ? Data::difficulty->all : nullptr;
    rt::DynRecord* row = rows ? rows->get(bossCells).asRecord() : nullptr;
    return row ? cdb::Row::getInt(row, u"extraLootLevel") : 0;
}

rt::Int baseLootLevelOf(const rt::String& levelId) {
    return cdb::Row::getInt(Data::level->resolve(levelId), u"baseLootLevel");
}

bool markerCovers(const Room* r, const Marker* m, rt::Int cx, rt::Int cy) {
    rt::Int x = cx - r->x;
    rt::Int y = cy - r->y;
    return m->cx <= x && x < m->cx + m->width && m->cy <= y && y < m->cy + m->height;
}

}  // namespace

// -- life cycle --

LevelMap* LevelMap::create(rt::DynRecord* infos, rt::Int wid, rt::Int hei, rt::Int bossCells,
                           tool::GameData* runData) {
    auto* m = new LevelMap();
    m->initDone = false;
    m->set_infos(infos);
    rt::Int extra = extraLootLevel(bossCells);
    rt::String tierLevel = m->id;
    if (m->id == BANK) {
        // The bank stands in for another level of the run: its loot and monsters follow that one.
        rt::String replaced = runData ? runData->bankReplacedLevel : rt::String();
        if (replaced.isNull()) {
            replaced = u"SewerShort";
            if (runData) runData->bankReplacedLevel = replaced;
            tool::LogUtils::log(u"Bank replaced level couldn't be deserialized from save.", tool::Severity::ERROR);
        }
        m->lootLevel = baseLootLevelOf(replaced) + cdb::Row::getInt(infos, u"baseLootLevel") + extra;
        tierLevel = replaced;
    } else {
        m->lootLevel = cdb::Row::getInt(infos, u"baseLootLevel") + extra;
    }
    m->wid = wid;
    m->hei = hei;
    m->rooms = new rt::Array<Room*>();
    m->mobDmgTier = Cdb::getMobTier(tierLevel, bossCells);
    m->mobLifeTier = Cdb::getMobTier(tierLevel, bossCells, true);
    if (m->id == BANK && tierLevel != u"PrisonCorrupt" && tierLevel != u"PrisonDepths") {
        m->mobDmgTier += Cdb::getMobTier(BANK, bossCells);
        m->mobLifeTier += Cdb::getMobTier(BANK, bossCells, true);
    }
    m->collisions = new binser::Vector<rt::Int>(wid * hei);
    m->groundYr = new binser::Vector<double>(wid * hei);
    for (double& g : *m->groundYr) g = 1.0;
    // A new map is solid everywhere: generation carves the rooms out of it.
    for (rt::Int cx = 0; cx < wid; cx++)
        for (rt::Int cy = 0; cy < hei; cy++) m->setCell(cx, cy, ColType::Plain);
    return m;
}

void LevelMap::unserializeInit() { initDone = false; }

rt::DynRecord* LevelMap::set_infos(rt::DynRecord* infos) {
    this->infos = infos;
    id = cdb::Row::getString(infos, u"id");
    return infos;
}

void LevelMap::init() {
    if (initDone) return;
    initDone = true;

    set_infos(Data::level->resolve(id));
    biome = forcedBiome.isNull() ? _Data::Level_Impl_::get_biome(infos) : Data::biome->resolve(forcedBiome, true);

    platforms = new rt::Array<Platform*>();
    platformGrid = new rt::Array<Platform*>(wid * hei);
    bounds = new g2d::col::Bounds();
    bounds->xMin = 0;
    bounds->yMin = 0;
    bounds->xMax = wid * GRID;
    bounds->yMax = hei * GRID;

    cellToRoom = new rt::Array<rt::Int>(wid * hei);
    for (rt::Int& c : *cellToRoom) c = -1;
    for (Room* r : *rooms)
        for (rt::Int x = r->x; x < r->x + r->wid; x++)
            for (rt::Int y = r->y; y < r->y + r->hei; y++)
                if (isValid(x, y)) (*cellToRoom)[coordId(x, y)] = r->id;

    for (rt::Int cx = 0; cx < wid; cx++) {
        for (rt::Int cy = 0; cy < hei; cy++) {
            // A ladder whose top is buried under two solid cells cannot be climbed: it is no ladder.
            if (cy >= 2 && isLadder(cx, cy) && !isLadder(cx, cy - 2) && isSolid(cx, cy - 1) && isSolid(cx, cy - 2))
                for (rt::Int y = cy; y < hei && isLadder(cx, y); y++) (*collisions)[coordId(cx, y)] &= ~C::COLL_LADDER;
            // Fill in the cell under a slope so that the slope has ground to rest on.
            if (cy < hei - 1 && isSlope(cx, cy) && !isSolid(cx, cy + 1))
                (*collisions)[coordId(cx, cy + 1)] |= C::COLL_SOLID | C::COLL_FLOOR | C::COLL_ONE_WAY | C::COLL_SLOPE_SUPPORT;
        }
    }

    addCollisionOneWayUnderWall();
    addCollisionsAboveDoors();
    initSpots();
    parseAllPlatforms();
    initPlatformOccupation();
}

// -- generation --

void LevelMap::setCell(rt::Int cx, rt::Int cy, ColType colType) {
    if (!isValid(cx, cy)) throw rt::Error(u"out of bounds cell");
    (*collisions)[coordId(cx, cy)] = C::fromColType(colType);
}

void LevelMap::computeCollisionMarkers() {
    for (Room* r : *rooms) {
        if (!r->flags || !r->flags->has(RoomFlag::Outside)) continue;
        for (Marker* m : *r->markers) {
            if (m->kind != u"OverrideColOutside") continue;
            ColType t = ColType::Empty;
            if (m->customId == u"Invisible") t = ColType::Invisible;
            else if (m->customId == u"Ladder") t = ColType::Ladder;
            else if (m->customId == u"OneWay") t = ColType::OneWay;
            else if (m->customId == u"Plain") t = ColType::Plain;
            else if (m->customId == u"RollZone") t = ColType::RollZone;
            for (rt::Int i = 0; i < m->width; i++)
                for (rt::Int j = 0; j < m->height; j++) {
                    rt::Int x = r->x + m->cx + i;
                    rt::Int y = r->y + m->cy + j;
                    // A marker reaching past the map's edge writes only the cells it has.
                    if (isValid(x, y)) (*collisions)[coordId(x, y)] = C::fromColType(t);
                }
        }
    }
}

void LevelMap::addCollisionOneWayUnderWall() {
    const rt::Int keep = C::COLL_SOLID | C::COLL_FLOOR | C::COLL_ONE_WAY | C::COLL_SLOPE_SUPPORT;
    for (rt::Int cx = 0; cx < wid; cx++)
        for (rt::Int cy = 0; cy < hei; cy++) {
            if (!isOneWay(cx, cy)) continue;
            bool wallAbove = cy == 0 || isSolid(cx, cy - 1);
            if (!wallAbove) continue;
            // The support of a slope stays a one-way.
            if (cy >= 2 && isSlope(cx, cy - 2)) continue;
            rt::Int& w = (*collisions)[coordId(cx, cy)];
            w = (w & ~keep) | C::COLL_SOLID;
        }
}

bool LevelMap::isDoorKind(const rt::String& k) {
    return k == u"ATDoorOrange" || k == u"ATMDoor" || k == u"BossDoor" || k == u"CardLockedDoor" ||
           k == u"KeyLockedDoor" || k == u"MoneyDoor" || k == u"TimedDoor" || k == u"TriggeredDoor" ||
           k == u"TwitchDoor" || k == u"Door";
}

void LevelMap::addCollisionsAboveDoors() {
    // The column above every door is closed up to the ceiling.
    for (Room* r : *rooms)
        for (Marker* m : *r->markers) {
            if (!isDoorKind(m->kind)) continue;
            rt::Int x = r->x + m->cx;
            rt::Int y = r->y + m->cy - (m->kind == u"Door" ? 3 : 4);
            if (x < 0 || y < 0) continue;
            for (; y >= 0 && x < wid && y < hei; y--) {
                if (isSolid(x, y)) break;
                (*collisions)[coordId(x, y)] |= C::COLL_SOLID;
            }
        }
}

// -- grid queries --

double LevelMap::getGroundYr(rt::Int cx, rt::Int cy, double xr, double yr) const {
    if (!isValid(cx, cy)) return 1.0;
    rt::Int w = (*collisions)[coordId(cx, cy)];
    if (w & C::COLL_SLOPE) {
        double r = (w & C::COLL_SLOPE_LEFT) ? xr : 1 - xr;
        if (cy + 1 < hei) {
            if (hasColl(cx, cy + 1, C::COLL_SLOPE_SUPPORT) || yr != 1.0) return r;
        }
        return (*groundYr)[coordId(cx, cy)];
    }
    return (*groundYr)[coordId(cx, cy)];
}

rt::Int LevelMap::getGroundY(rt::Int cx, rt::Int cy) const {
    if (cx < 0 || cx >= wid || cy < -1) return cy;
    rt::Int y = cy;
    while (y + 1 < hei && !isSolid(cx, y + 1)) y++;
    return y;
}

rt::Int LevelMap::getCeilY(rt::Int cx, rt::Int cy, bool throughOneWays, bool ignoreSpots) const {
    auto blocks = [&](rt::Int r) {
        if (!isValid(cx, r)) return true;
        if (isSolid(cx, r) && !(throughOneWays && isWorkingOneWay(cx, r))) return true;
        return !ignoreSpots && getSpotFlags(cx, r) != nullptr;
    };
    rt::Int y = cy;
    while (!blocks(y - 1)) y--;
    return y;
}

rt::Int LevelMap::getLeftWall(rt::Int cx, rt::Int cy, bool throughOneWays) const {
    rt::Int x = cx - 1;
    while (true) {
        if (!isValid(x, cy)) return x + 1;
        if (isSolid(x, cy) && !(throughOneWays && isWorkingOneWay(x, cy))) return x + 1;
        x--;
    }
}

rt::Int LevelMap::getRightWall(rt::Int cx, rt::Int cy, bool throughOneWays) const {
    rt::Int x = cx + 1;
    while (true) {
        if (!isValid(x, cy)) return x - 1;
        if (isSolid(x, cy) && !(throughOneWays && isWorkingOneWay(x, cy))) return x - 1;
        x++;
    }
}

double LevelMap::getWaterSurfaceY(rt::Int cx, rt::Int cy) const {
    Room* r = getRoomAt(cx, cy);
    if (!r) return 0.0;
    for (Marker* m : *r->markers)
        if (m->kind == u"Water" && markerCovers(r, m, cx, cy)) return (r->y + m->cy + m->yr) * GRID;
    return 0.0;
}

bool LevelMap::hasMarker(const rt::String& kind, rt::Int cx, rt::Int cy) const {
    Room* r = getRoomAt(cx, cy);
    if (!r) return false;
    for (Marker* m : *r->markers)
        if (m->kind == kind && markerCovers(r, m, cx, cy)) return true;
    return false;
}

bool LevelMap::checkCollRect(rt::Int cx, rt::Int cy, rt::Int w, rt::Int h, bool solid) const {
    if (w < 1 || h < 1) return true;
    for (rt::Int x = cx; x < cx + w; x++)
        for (rt::Int y = cy; y < cy + h; y++) {
            if (!isValid(x, y)) {
                if (!solid) return false;
                continue;
            }
            if (isSolid(x, y) != solid) return false;
            if (hasColl(x, y, C::COLL_INVISIBLE | C::COLL_ROLL_ZONE) || isWorkingOneWay(x, y)) return false;
        }
    return true;
}

rt::Int LevelMap::topWallTopDist(rt::Int cx, rt::Int cy, rt::Int dir) const {
    if (cy < 1 || cx < 0) return 0;
    rt::Int n = 0;
    rt::Int e = cy;
    while (true) {
        if (cx >= wid || e > hei) return n;
        if (isWorkingOneWay(cx, e - 1)) return n + 1;
        if (isSolid(cx, e - 1)) return n;
        rt::Int side = cx + dir;
        if (side >= 0 && side < wid && !isVisibleWall(side, e - 1)) return n;
        n++;
        e--;
        if (e == 0) return cy;
    }
}

// -- rooms --

rt::Int LevelMap::getRoomIdAt(rt::Int cx, rt::Int cy) const {
    if (!isValid(cx, cy) || !cellToRoom) return -1;
    return cellToRoom->get(coordId(cx, cy));
}

Room* LevelMap::getRoomAt(rt::Int cx, rt::Int cy) const {
    rt::Int rid = getRoomIdAt(cx, cy);
    if (rid < 0 || rid >= rooms->length()) return nullptr;
    return (*rooms)[rid];
}

Room* LevelMap::getRoomById(rt::Int id) const {
    for (Room* r : *rooms)
        if (r->id == id) return r;
    return nullptr;
}

bool LevelMap::isRoomRevealedAt(rt::Int cx, rt::Int cy) const {
    Room* r = getRoomAt(cx, cy);
    return !r || r->revealed;
}

bool LevelMap::revealRoomAt(rt::Int cx, rt::Int cy) {
    Room* r = getRoomAt(cx, cy);
    if (!r || r->revealed) return false;
    r->revealed = true;
    return true;
}

// -- spots --

SpotFlags* LevelMap::getSpotFlags(rt::Int cx, rt::Int cy) const {
    rt::Int i = cx + cy * wid;
    return (fastSpots && i >= 0) ? fastSpots->get(i) : nullptr;
}

bool LevelMap::hasSpot(rt::Int kind, rt::Int cx, rt::Int cy) const {
    SpotFlags* f = getSpotFlags(cx, cy);
    return f && f->has(kind);
}

void LevelMap::addSpot(rt::Int kind, double x, double y) {
    rt::Int cx = static_cast<rt::Int>(x);
    rt::Int cy = static_cast<rt::Int>(y);
    rt::Array<tool::CPoint*>* list = spots ? spots->get(kind) : nullptr;
    if (!list) throw rt::Error(u"No spot list for kind " + rt::String::ofInt(kind));
    list->push(new tool::CPoint(cx, cy));
    rt::Int i = cx + cy * wid;
    // A cell above the map has no record to hold the kind.
    if (i < 0) return;
    if (i >= fastSpots->length()) fastSpots->resize(i + 1);
    SpotFlags*& f = (*fastSpots)[i];
    if (!f) f = new SpotFlags();
    if (kind < 32) f->low = static_cast<rt::Int>(static_cast<rt::UInt>(f->low) | (1u << kind));
    else f->high = static_cast<rt::Int>(static_cast<rt::UInt>(f->high) | (1u << (kind - 32)));
}

void LevelMap::removeSpot(rt::Int kind, rt::Int cx, rt::Int cy) {
    rt::Array<tool::CPoint*>* list = spots ? spots->get(kind) : nullptr;
    if (list)
        for (rt::Int i = 0; i < list->length(); i++)
            if ((*list)[i]->cx == cx && (*list)[i]->cy == cy) {
                list->removeAt(i);
                break;
            }
    SpotFlags* f = getSpotFlags(cx, cy);
    if (!f) return;
    if (kind < 32) f->low = static_cast<rt::Int>(static_cast<rt::UInt>(f->low) & ~(1u << kind));
    else if (kind < 64) f->high = static_cast<rt::Int>(static_cast<rt::UInt>(f->high) & ~(1u << (kind - 32)));
}

rt::Array<tool::CPoint*>* LevelMap::getSpots(rt::Int kind) {
    rt::Array<tool::CPoint*>* list = spots ? spots->get(kind) : nullptr;
    return list ? list : new rt::Array<tool::CPoint*>();
}

void LevelMap::addSpotRect(rt::Int kind, rt::Int x, rt::Int y, rt::Int w, rt::Int h) {
    for (rt::Int i = 0; i < w; i++)
        for (rt::Int j = 0; j < h; j++) addSpot(kind, x + i, y + j);
}

void LevelMap::initSpots(bool force) {
    spots = new rt::Map<rt::Int, rt::Array<tool::CPoint*>*>();
    for (rt::Int k = 0; k < SPOT_KINDS; k++) spots->set(k, new rt::Array<tool::CPoint*>());
    if (fastSpots && !force) {
        // Loaded or computed before: only the lists are rebuilt, in cell order.
        for (rt::Int cx = 0; cx < wid; cx++)
            for (rt::Int cy = 0; cy < hei; cy++) {
                SpotFlags* f = getSpotFlags(cx, cy);
                if (!f) continue;
                for (rt::Int k = 0; k < SPOT_KINDS; k++)
                    if (f->has(k)) spots->get(k)->push(new tool::CPoint(cx, cy));
            }
        return;
    }
    fastSpots = new binser::Vector<SpotFlags*>(wid * hei);
    spotsFromCells();
    spotsFromMarkers();
    spotsFromMarkersAgain();
    spotsFromShapes();
    spotsOfPits();
}

void LevelMap::spotsFromCells() {
    for (rt::Int cx = 0; cx < wid; cx++)
        for (rt::Int cy = 0; cy < hei; cy++) {
            if (isLadder(cx, cy)) {
                addSpot(SPOT_LADDER, cx, cy);
                if (!isLadder(cx, cy - 1)) {
                    // The cell above the ladder's top becomes a one-way floor to climb onto.
                    if (cy - 1 >= 0) {
                        addSpot(SPOT_LADDER, cx, cy - 1);
                        (*collisions)[coordId(cx, cy - 1)] |= C::COLL_ONE_WAY;
                    }
                    if (cy - 2 >= 0) addSpot(SPOT_LADDER_TOP, cx, cy - 2);
                }
                if (!isLadder(cx, cy + 1)) addSpot(SPOT_LADDER_BOTTOM, cx, cy);
            }
            if (isSlope(cx, cy) && cy < hei - 1) addSpot(SPOT_NO_WALL_GRAB, cx, cy + 1);
            bool inAir = !isSolid(cx, cy) && cy + 1 < hei && !isSolid(cx, cy + 1);
            if (!inAir) continue;
            auto openSide = [&](rt::Int x) {
                return !isSolid(x, cy) || (cy >= 1 && !isSolid(x, cy - 1) && !isSolid(x, cy + 1));
            };
            if ((cx == 0 || isVisibleWall(cx - 1, cy)) && topWallTopDist(cx, cy, -1) >= 2 && cx + 1 < wid &&
                openSide(cx + 1))
                addSpot(SPOT_WALL_ON_LEFT, cx, cy);
            if ((cx + 1 >= wid || isVisibleWall(cx + 1, cy)) && topWallTopDist(cx, cy, 1) >= 2 && cx >= 1 &&
                openSide(cx - 1))
                addSpot(SPOT_WALL_ON_RIGHT, cx, cy);
        }
}

void LevelMap::spotsFromMarkers() {
    for (Room* r : *rooms)
        for (Marker* m : *r->markers) {
            if (m->cx < 0 || m->cx >= r->wid || m->cy < 0 || m->cy >= r->hei) {
                tool::TraceUtils::trace(u"ERROR! Discarded out-of-bound " + (m->kind.isNull() ? rt::String(u"null") : m->kind) +
                                        u" marker in " + r->toString());
                continue;
            }
            const rt::String& k = m->kind;
            if (k.isNull()) continue;
            rt::Int X = r->x + m->cx;
            rt::Int Y = r->y + m->cy;
            rt::Int W = m->width;
            rt::Int H = m->height;
            if (isDoorKind(k)) {
                addSpot(SPOT_DOOR, X, Y);
                addSpot(SPOT_DOOR_BODY, X, Y);
                addSpot(SPOT_DOOR_BODY, X, Y - 1);
                addSpot(SPOT_DOOR_BODY, X, Y - 2);
            } else if (k == u"AutoRetractableSpikes" || k == u"Spikes") {
                for (rt::Int i = 0; i < W; i++)
                    for (rt::Int j = 0; j < H; j++) {
                        rt::Int x = X + i, y = Y + j;
                        auto freeIn = [&](rt::Int a, rt::Int b) { return isValid(a, b) && !isSolid(a, b); };
                        bool enclosed = freeIn(x, y + 1) && freeIn(x, y - 1) && freeIn(x - 1, y) && freeIn(x + 1, y);
                        if (!enclosed) addSpot(SPOT_SPIKE_ZONE, x, y);
                    }
            } else if (k == u"BreakableGround") {
                addSpotRect(SPOT_BREAKABLE_GROUND, X, Y, W, H);
            } else if (k == u"BreakableTile") {
                for (rt::Int i = -1; i <= W; i++)
                    for (rt::Int j = -1; j <= H; j++) {
                        addSpot(SPOT_NO_LOOT, X + i, Y + j);
                        addSpot(SPOT_BREAKABLE_TILE, X + i, Y + j);
                    }
            } else if (k == u"BreakableWall") {
                addSpotRect(SPOT_NO_LOOT, X - 1, Y - 1, W + 2, H + 2);
            } else if (k == u"DisableMobGen") {
                addSpotRect(SPOT_NO_MOB_GEN, X, Y, W, H);
            } else if (k == u"DisableWallGrab") {
                addSpotRect(SPOT_NO_WALL_GRAB, X, Y, W, H);
            } else if (k == u"Elevator") {
                addSpotRect(SPOT_UNSTABLE, X, Y + 1, W, H - 2);
            } else if (k == u"FakeSpawnCeiling") {
                addSpotRect(SPOT_FAKE_SPAWN_CEILING, X, Y, W, H);
            } else if (k == u"Lava") {
                for (rt::Int i = 0; i < W; i++)
                    for (rt::Int j = 0; j < H; j++) {
                        addSpot(SPOT_LAVA, X + i, Y + j);
                        addSpot(SPOT_NO_MOB_GEN, X + i, Y + j);
                    }
            } else if (k == u"NoLoot") {
                addSpotRect(SPOT_NO_LOOT, X, Y, W, H);
            } else if (k == u"NoMinimap") {
                addSpotRect(SPOT_NO_MINIMAP, X, Y, W, H);
            } else if (k == u"FakeBlackWall" || k == u"SecretBlackWall") {
                addSpotRect(SPOT_NO_MOB_GEN, X, Y, W, H);
            } else if (k == u"SpecialEquipment") {
                if (r->rType == u"TeleportGate") addSpot(SPOT_DOOR, X + W / 2, Y + H - 1);
            } else if (k == u"UnstablePF") {
                addSpotRect(SPOT_UNSTABLE, X, Y, W, H);
            } else if (k == u"Water") {
                for (rt::Int i = 0; i < W; i++)
                    for (rt::Int j = 0; j < H; j++)
                        if (isValid(X + i, Y + j) && !isSolid(X + i, Y + j)) addSpot(SPOT_WATER, X + i, Y + j);
            }
        }
}

void LevelMap::spotsFromMarkersAgain() {
    for (Room* r : *rooms)
        for (Marker* m : *r->markers) {
            if (m->cx < 0 || m->cx >= r->wid || m->cy < 0 || m->cy >= r->hei) {
                tool::TraceUtils::trace(u"ERROR! Discarded out-of-bound " + (m->kind.isNull() ? rt::String(u"null") : m->kind) +
                                        u" marker in " + r->toString());
                continue;
            }
            const rt::String& k = m->kind;
            if (k.isNull()) continue;
            rt::Int X = r->x + m->cx;
            rt::Int Y = r->y + m->cy;
            rt::Int W = m->width;
            rt::Int H = m->height;
            if (k == u"AutoRetractableSpikes" || k == u"Spikes") {
                for (rt::Int i = 0; i < W; i++)
                    for (rt::Int j = 0; j < H; j++)
                        if (hasSpot(SPOT_SPIKE_ZONE, X + i, Y + j)) addSpot(SPOT_NO_LOOT, X + i, Y + j);
            } else if (k == u"BreakableGround" || k == u"BreakableOneWay" || k == u"BreakableTile" || k == u"UnstablePF") {
                addSpotRect(SPOT_NO_LOOT, X, Y - 1, W, H);
            } else if (k == u"Elevator" || k == u"FakeBlackWall" || k == u"NoMinimap" || k == u"Water") {
                addSpotRect(SPOT_NO_LOOT, X, Y, W, H);
            } else if (k == u"MultiPressurePlate" || k == u"SinglePressurePlate") {
                addSpotRect(SPOT_NO_LOOT, X - 1, Y - 1, W + 2, H + 2);
            }
        }
}

void LevelMap::spotsFromShapes() {
    for (rt::Int cx = 0; cx < wid; cx++)
        for (rt::Int cy = 0; cy < hei; cy++) {
            bool solid = isSolid(cx, cy);
            bool belowFree = cy + 1 < hei && !isSolid(cx, cy + 1);
            if (!solid && belowFree) {
                // Ledges: the last floor cell before a drop of at least two rows, and up to three
                // cells of the drop column along the ledge's face.
                auto faceCells = [&](rt::Int face, rt::Int kind) {
                    for (rt::Int r = cy + 1; r <= cy + 3; r++) {
                        if (r >= hei || isSolid(face, r)) {
                            addSpot(kind, cx, r);
                        } else if (r + 1 >= hei || isSolid(face, r + 1)) {
                            break;
                        } else {
                            addSpot(kind, cx, r);
                        }
                    }
                };
                if (cx + 1 < wid && !isSolid(cx + 1, cy) && isSolid(cx + 1, cy + 1) && getGroundY(cx, cy + 1) - cy >= 2) {
                    addSpot(SPOT_DROP_ON_LEFT, cx + 1, cy);
                    faceCells(cx + 1, SPOT_FACE_ON_RIGHT);
                }
                if (cx >= 1 && !isSolid(cx - 1, cy) && isSolid(cx - 1, cy + 1) && getGroundY(cx, cy + 1) - cy >= 2) {
                    addSpot(SPOT_DROP_ON_RIGHT, cx - 1, cy);
                    faceCells(cx - 1, SPOT_FACE_ON_LEFT);
                }
            }
            bool standing = !solid && (cy == hei - 1 || isSolid(cx, cy + 1));
            if (standing) {
                if (cx >= 1 && isSolid(cx - 1, cy) && cy >= 1 && !isSolid(cx - 1, cy - 1) && !isSlope(cx, cy) &&
                    !isSlope(cx - 1, cy - 1))
                    addSpot(SPOT_STEP_ON_LEFT, cx, cy);
                if (cx + 1 < wid && isSolid(cx + 1, cy) && cy >= 1 && !isSolid(cx + 1, cy - 1) && !isSlope(cx, cy) &&
                    !isSlope(cx + 1, cy - 1))
                    addSpot(SPOT_STEP_ON_RIGHT, cx, cy);
                addSpot(SPOT_GROUND, cx, cy);
                if (cy >= 1 && !isSolid(cx, cy - 1) && (cy == 1 || isSolid(cx, cy - 2))) {
                    addSpot(SPOT_LOW_CEILING, cx, cy);
                    addSpot(SPOT_LOW_CEILING, cx, cy - 1);
                }
            }
            if (!solid && hasMarker(u"FatalFall", cx, cy)) addSpot(SPOT_FATAL_FALL, cx, cy);
            if (solid && belowFree && !hasSpot(SPOT_LADDER, cx, cy + 1) && !hasSpot(SPOT_DOOR, cx, cy + 3))
                addSpot(SPOT_CEILING, cx, cy + 1);
        }
}

void LevelMap::spotsOfPits() {
    // A free run along the bottom row is a bottomless pit: falling a few rows below the floors
    // around it is fatal.
    rt::Int x = 0;
    while (x < wid) {
        if (isSolid(x, hei - 1)) {
            x++;
            continue;
        }
        rt::Int s = x;
        while (x + 1 < wid && !isSolid(x + 1, hei - 1)) x++;
        rt::Int e = x;
        x++;
        rt::Int R = 0;
        for (rt::Int c = (s - 1 > 0 ? s - 1 : 0); c <= (e + 1 < wid - 1 ? e + 1 : wid - 1); c++)
            for (rt::Int r = hei - 1; r > R; r--)
                if (isSolid(c, r) && !isSolid(c, r - 1)) {
                    R = r;
                    break;
                }
        for (rt::Int c = s; c <= e; c++) {
            addSpot(SPOT_FATAL_FALL, c, R + 8);
            addSpot(SPOT_FATAL_FALL, c, R + 9);
            addSpot(SPOT_FATAL_FALL, c, R + 10);
        }
    }
}

// -- platforms --

Platform* LevelMap::getPlatformAt(rt::Int cx, rt::Int cy) const {
    if (!isValid(cx, cy) || !platformGrid) return nullptr;
    return platformGrid->get(coordId(cx, cy));
}

bool LevelMap::isWalkCell(rt::Int x, rt::Int y, bool staticOnly) const {
    if (!isValid(x, y) || y >= hei - 1) return false;
    if (isSolid(x, y) || isSlope(x, y)) return false;
    if (staticOnly && y >= 1 && isSlope(x, y - 1)) return false;
    return staticOnly ? isStaticSolid(x, y + 1) : isSolid(x, y + 1);
}

bool LevelMap::startsPlatform(rt::Int x, rt::Int y, bool staticOnly) const {
    if (x == 0) return true;
    auto ground = [&](rt::Int a, rt::Int b) { return staticOnly ? isStaticSolid(a, b) : isSolid(a, b); };
    if (ground(x - 1, y)) {
        if (y == 0 || !isSlope(x - 1, y - 1)) return true;
        if (!hasColl(x - 1, y - 1, C::COLL_SLOPE_LEFT)) {
            if (!isOneWay(x - 1, y) && !isOneWay(x, y - 1)) return true;
        } else {
            if (!isOneWay(x - 1, y) && !(x >= 2 && isOneWay(x - 2, y - 1))) return true;
        }
    }
    if (!ground(x - 1, y + 1)) return true;
    if (hasSpot(SPOT_DOOR, x - 1, y)) return true;
    return isSlope(x - 1, y);
}

Platform* LevelMap::parsePlatform(rt::Int cx, rt::Int cy) {
    rt::Int w = 1;
    while (true) {
        rt::Int x = cx + w;
        if (x >= wid) break;
        bool passable = !isStaticSolid(x, cy);
        if (!passable && isSlope(x, cy - 1)) {
            // The slope's support, or the cell beside the slope on its high side, carries on.
            rt::Int high = hasColl(x, cy - 1, C::COLL_SLOPE_LEFT) ? x - 1 : x + 1;
            passable = isOneWay(x, cy) || isOneWay(high, cy - 1);
        }
        if (!passable) break;
        if (cy + 1 < hei && !isStaticSolid(x, cy + 1)) break;
        if (hasSpot(SPOT_DOOR, x, cy)) break;
        w++;
    }
    auto* p = new Platform(this, cx, cy, w);
    if (Room* r = getRoomAt(cx, cy)) r->addPlatform(p);
    for (rt::Int x = cx; x < cx + w; x++)
        if (hasSpot(SPOT_WATER, x, cy)) p->addOccupation(x, 1);
    return p;
}

void LevelMap::writePlatform(Platform* p) {
    for (rt::Int x = p->left; x < p->left + p->wid; x++) {
        if (isValid(x, p->walkY)) (*platformGrid)[coordId(x, p->walkY)] = p;
        if (isValid(x, p->collY)) (*platformGrid)[coordId(x, p->collY)] = p;
    }
}

LevelMap* LevelMap::parseAllPlatforms() {
    platforms = new rt::Array<Platform*>();
    for (rt::Int cx = 0; cx < wid; cx++)
        for (rt::Int cy = 0; cy < hei; cy++)
            if (isWalkCell(cx, cy, true) && startsPlatform(cx, cy, true)) platforms->push(parsePlatform(cx, cy));
    platformGrid = new rt::Array<Platform*>(wid * hei);
    for (Platform* p : *platforms) writePlatform(p);
    updateGroundYrs();
    return this;
}

bool LevelMap::parsePlatformAt(rt::Int cx, rt::Int cy) {
    auto* old = new rt::Array<Platform*>();
    for (rt::Int x = cx - 1; x <= cx + 1; x++) {
        Platform* p = getPlatformAt(x, cy);
        if (p && !old->contains(p)) old->push(p);
    }
    rt::Int from = cx;
    rt::Int to = cx;
    if (!old->isEmpty()) {
        from = old->get(0)->left;
        to = old->get(0)->right();
        for (Platform* p : *old) {
            if (p->left < from) from = p->left;
            if (p->right() > to) to = p->right();
        }
    }
    auto* made = new rt::Array<Platform*>();
    for (rt::Int x = from; x <= to; x++)
        if (isWalkCell(x, cy, false) && startsPlatform(x, cy, false)) made->push(parsePlatform(x, cy));
    for (rt::Int x = from; x <= to; x++)
        if (isValid(x, cy)) (*platformGrid)[coordId(x, cy)] = nullptr;
    for (Platform* p : *old) platforms->remove(p);
    for (Platform* p : *made) {
        platforms->push(p);
        writePlatform(p);
    }
    updateGroundYrs();
    return true;
}

void LevelMap::updateGroundYrs() {
    for (Platform* p : *platforms)
        for (rt::Int x = p->left; x < p->left + p->wid; x++)
            if (isValid(x, p->walkY)) (*groundYr)[coordId(x, p->walkY)] = 1.0;
}

rt::Array<Platform*>* LevelMap::getRoomPlatforms(rt::Int roomId, bool fullyInside) {
    auto* out = new rt::Array<Platform*>();
    for (Platform* p : *platforms) {
        bool in = fullyInside ? getRoomIdAt(p->left, p->walkY) == roomId && getRoomIdAt(p->right(), p->walkY) == roomId
                              : p->overlapsRoom(roomId);
        if (in) out->push(p);
    }
    return out;
}

rt::Int LevelMap::countRoomPlatforms(rt::Int roomId, bool fullyInside) {
    return getRoomPlatforms(roomId, fullyInside)->length();
}

void LevelMap::addPlatformOccupation(rt::Int cx, rt::Int cy, rt::Int radius) {
    if (radius < 0) return;
    if (Platform* p = getPlatformAt(cx, cy)) {
        p->addOccupation(cx, radius);
        return;
    }
    if (Platform* l = getPlatformAt(cx - 1, cy)) l->addOccupation(cx - 1, radius - 1);
    if (Platform* r = getPlatformAt(cx + 1, cy)) r->addOccupation(cx + 1, radius - 1);
}

void LevelMap::initPlatformOccupation() {
    for (Room* r : *rooms)
        for (Marker* m : *r->markers) {
            rt::DynRecord* row = (m->kind.isNull() || !Data::roomMarker) ? nullptr : Data::roomMarker->resolve(m->kind, true);
            if (!row) continue;
            std::optional<rt::Int> d = cdb::Row::getOptInt(row, u"pfOccupationDist");
            if (!d) continue;
            for (rt::Int x = r->x + m->cx - *d; x <= r->x + m->cx + m->width - 1 + *d; x++)
                for (rt::Int y = r->y + m->cy - *d; y <= r->y + m->cy + m->height - 1 + *d; y++)
                    addPlatformOccupation(x, y, 0);
        }
}

// -- decoration analyses --

void LevelMap::addDeco(rt::Int cx, rt::Int cy, DecoFlag f) {
    if (isValid(cx, cy)) (*decoGrid)[coordId(cx, cy)] |= decoBit(f);
}

void LevelMap::addDecoRect(rt::Int x, rt::Int y, rt::Int w, rt::Int h, DecoFlag f) {
    for (rt::Int i = 0; i < w; i++)
        for (rt::Int j = 0; j < h; j++) addDeco(x + i, y + j, f);
}

void LevelMap::initDecoFlags() {
    using F = DecoFlag;
    decoGrid = new rt::Array<rt::Int>(wid * hei);
    parser = new libs::tilemap::Parser(decoGrid, wid, hei);

    for (rt::Int cx = 0; cx < wid; cx++)
        for (rt::Int cy = 0; cy < hei; cy++) {
            if ((getColl(cx, cy) & 0x30) != 0x10) continue;
            addDeco(cx, cy, F::Ladder);
            if (!isLadder(cx, cy - 1)) {
                addDeco(cx, cy - 1, F::Ladder);
                addDeco(cx, cy - 1, F::OneWay);
                addDeco(cx, cy - 2, F::LadderTop);
            }
        }

    static const char16_t* const UPS[] = {u"AnyUp", u"BrutalityUp", u"QuarterUp", u"SurvivalUp", u"TacticUp"};
    for (Room* r : *rooms) {
        for (Marker* m : *r->markers) {
            const rt::String& k = m->kind;
            if (k.isNull()) continue;
            rt::Int X = r->x + m->cx, Y = r->y + m->cy, W = m->width, H = m->height;
            if (k == u"ATDoorOrange" || k == u"ATMDoor" || k == u"BossDoor" || k == u"CardLockedDoor" || k == u"Door" ||
                k == u"KeyLockedDoor") {
                addDecoRect(X, Y - 2, 1, 3, F::Door);
            } else if (k == u"BreakableGround") {
                addDecoRect(X, Y, W, H, F::WallUsed);
                for (F f : {F::OnGround, F::NoDeco, F::NoSmoke}) addDecoRect(X, Y - 1, W, 1, f);
            } else if (k == u"BreakableOneWay") {
                addDecoRect(X, Y - 1, W, 2, F::GroundUsed);
            } else if (k == u"BreakableTile") {
                for (F f : {F::NoBgWallHole, F::Collision, F::WallUsed, F::NoDeco, F::NoFrontDeco}) addDecoRect(X, Y, W, H, f);
            } else if (k == u"CarnivorousPlant") {
                addDecoRect(X - 1, Y - 1, 3, 1, F::NoDeco);
            } else if (k == u"CustomDeco") {
                if (m->customId == u"noHoles") addDecoRect(X, Y, W, H, F::NoBgWallHole);
            } else if (k == u"FakeBlackWall") {
                addDecoRect(X - 1, Y - 1, W + 2, H + 2, F::NoFrontDeco);
            } else if (k == u"FlipPF" || k == u"UnstablePF") {
                addDecoRect(X, Y - 1, W, H, F::GroundUsed);
            } else if (k == u"Lava") {
                addDecoRect(X, Y, W, H, F::NoDeco);
            } else if (k == u"SecretBlackWall") {
                addDecoRect(X, Y, W, H, F::Collision);
                addDecoRect(X - 1, Y - 1, W + 2, H + 2, F::NoFrontDeco);
            } else if (k == u"Water") {
                addDecoRect(X, Y, W, H, F::Water);
            }
        }
        // Stat scrolls and altar items keep their cell and the one above it bare.
        for (RoomLoot* l : *r->loots) {
            if (l->kind != RoomLoot::Kind::FreeItem) continue;
            rt::String id = (l->item && l->item->kind) ? l->item->kind->itemId : rt::String();
            bool up = false;
            for (const char16_t* u : UPS) up = up || id == rt::String::fromUnits(u);
            if (!up && !l->flag) continue;
            addDeco(l->cx, l->cy, F::NoDeco);
            addDeco(l->cx, l->cy - 1, F::NoDeco);
        }
    }

    // The last floor cell before a drop of at least two cells.
    for (rt::Int x = 0; x < wid; x++)
        for (rt::Int y = 0; y < hei; y++) {
            if (isSolid(x, y) || y + 1 >= hei || isSolid(x, y + 1)) continue;
            if (x + 1 < wid && !isSolid(x + 1, y) && isSolid(x + 1, y + 1) && getGroundY(x, y + 1) >= y + 2)
                addDeco(x + 1, y, F::NearCliff);
            if (x >= 1 && !isSolid(x - 1, y) && isSolid(x - 1, y + 1) && getGroundY(x, y + 1) >= y + 2)
                addDeco(x - 1, y, F::NearCliff);
        }

    for (Room* r : *rooms) {
        bool outside = r->flags && r->flags->has(RoomFlag::Outside) && !r->flags->has(RoomFlag::InsideOut);
        rt::Array<Marker*>* areas = r->getMarkersOfType(outside ? rt::String(u"BgWall") : rt::String(u"NoBgWall"));
        for (rt::Int x = r->x; x < r->x + r->wid; x++)
            for (rt::Int y = r->y; y < r->y + r->hei; y++) {
                bool wall = !isValid(x, y) ||
                            (isPlainWall(x, y) &&
                             (!isOneWay(x, y) || ((y == hei - 1 || isSolid(x, y + 1)) && !isSlope(x, y - 1))) &&
                             !hasDecoFlag(x, y, F::Ladder));
                if (wall) continue;
                bool inArea = false;
                for (Marker* m : *areas)
                    inArea = inArea || (r->x + m->cx <= x && x < r->x + m->cx + m->width && r->y + m->cy <= y &&
                                        y < r->y + m->cy + m->height);
                if (inArea == outside) addDeco(x, y, F::BgWall);
            }
    }

    auto hiddenSolid = [&](rt::Int x, rt::Int y) {
        rt::Int w = getColl(x, y);
        return isValid(x, y) && (w & 0xA0) != 0 && (w & 0x100) == 0;
    };
    auto workingOneWay = [&](rt::Int x, rt::Int y) {
        return isPlainWall(x, y) && isOneWay(x, y) &&
               ((isValid(x, y + 1) && !isSolid(x, y + 1)) || isSlope(x, y - 1));
    };
    for (rt::Int x = 0; x < wid; x++)
        for (rt::Int y = 0; y < hei; y++) {
            if (hasSpot(SPOT_FATAL_FALL, x, y) && (y == 0 || !hasSpot(SPOT_FATAL_FALL, x, y - 1)))
                addDeco(x, y, F::FatalFall);
            if (isPlainWall(x, y)) {
                addDeco(x, y, F::Collision);
                if (workingOneWay(x, y)) addDeco(x, y, F::OneWay);
                continue;
            }
            if (hiddenSolid(x, y)) addDeco(x, y, F::Invisible);
            else if (y < hei - 1 && hiddenSolid(x, y + 1)) addDeco(x, y, F::OnInvisible);
            if (y < hei - 1) {
                if (isSlope(x, y)) {
                    addDeco(x, y, F::Slope);
                } else if (isPlainWall(x, y + 1)) {
                    addDeco(x, y, F::OnGround);
                    if (isOneWay(x, y + 1) && y + 2 < hei && !isSolid(x, y + 2)) addDeco(x, y, F::OnOneWay);
                    if (y + 2 < hei && !isSolid(x, y + 2) && !hasDecoFlag(x, y + 2, F::BgWall))
                        addDeco(x, y + 1, F::StonePlatform);
                }
            }
            if (y > 0 && isPlainWall(x, y - 1)) {
                addDeco(x, y, F::Ceiling);
                if (isOneWay(x, y - 1) && (!isSolid(x, y) || (y >= 2 && isSlope(x, y - 2)))) addDeco(x, y, F::UnderOneWay);
            }
            if (x == 0 || x == wid - 1 || isPlainWall(x + 1, y) || isPlainWall(x - 1, y)) addDeco(x, y, F::NearWall);
        }
}

bool LevelMap::hasZoneDecoFlag(DecoFlag flag, rt::Int x, rt::Int y, rt::Int w, rt::Int h, bool all) const {
    if (w < 1 || h < 1) return all;
    for (rt::Int cx = x; cx < x + w; cx++)
        for (rt::Int cy = y; cy < y + h; cy++) {
            bool has = hasDecoFlag(cx, cy, flag);
            if (!all && has) return true;
            if (all && !has) return false;
        }
    return all;
}

bool LevelMap::hasZoneAnyDecoFlag(rt::Int mask, rt::Int x, rt::Int y, rt::Int w, rt::Int h) const {
    for (rt::Int cx = x; cx < x + w; cx++)
        for (rt::Int cy = y; cy < y + h; cy++)
            if (getDecoWord(cx, cy) & mask) return true;
    return false;
}

bool LevelMap::hasMobStatue() const {
    rt::DynArray* mobs = cdb::Row::getList(infos, u"mobs");
    if (!mobs) return false;
    for (const rt::Dyn& e : *mobs) {
        rt::DynRecord* props = e.asRecord() ? cdb::Row::getRecord(e.asRecord(), u"props") : nullptr;
        if (props && cdb::Row::getBool(props, u"inStone")) return true;
    }
    return false;
}

rt::Array<DecoZone*>* LevelMap::listDecoZones(rt::Int flags, rt::Int minArea, std::optional<rt::Int> exclude) {
    rt::Int mask = exclude ? (*exclude | decoBit(DecoFlag::Tmp)) : (decoBit(DecoFlag::Tmp) | decoBit(DecoFlag::NoDeco));
    auto* zones = new rt::Array<DecoZone*>();
    auto* stack = new CustomStack();
    auto* hist = new rt::Array<rt::Int>(wid);
    auto* found = new g2d::col::Bounds();
    // An empty rectangle is never taken, whatever minArea says: it would be found again forever.
    rt::Int least = minArea > 1 ? minArea : 1;
    while (true) {
        found->empty();
        rt::Int area = findBiggestRect(flags, mask, stack, hist, found);
        if (area < least) break;
        rt::Int X = static_cast<rt::Int>(found->xMin), Y = static_cast<rt::Int>(found->yMin);
        rt::Int W = static_cast<rt::Int>(found->xMax - found->xMin), H = static_cast<rt::Int>(found->yMax - found->yMin);
        addDecoRect(X, Y, W, H, DecoFlag::Tmp);
        auto* z = new DecoZone();
        z->xmin = X;
        z->xmax = X + W;
        z->ymin = Y;
        z->ymax = Y + H;
        zones->push(z);
        // Keeps the loading screen moving through a long search.
        if (zones->length() % 15 == 0) Boot::tryRender();
    }
    for (DecoZone* z : *zones) DecoZone::init(z, this);
    return zones;
}

rt::Int LevelMap::findBiggestRect(rt::Int flags, rt::Int exclude, CustomStack* stack, rt::Array<rt::Int>* hist,
                                  g2d::col::Bounds* found) {
    auto* tmp = new g2d::col::Bounds();
    tmp->empty();
    for (rt::Int& h : *hist) h = 0;
    rt::Int best = 0;
    for (rt::Int y = 0; y < hei; y++) {
        for (rt::Int x = 0; x < wid; x++) {
            rt::Int d = getDecoWord(x, y);
            (*hist)[x] = (d & (flags | exclude)) == flags ? (*hist)[x] + 1 : 0;
        }
        rt::Int a = maxHist(stack, hist, tmp);
        if (a > best) {
            found->xMin = tmp->xMin;
            found->xMax = tmp->xMax;
            found->yMin = tmp->yMin + y;
            found->yMax = tmp->yMax + y;
            best = a;
        }
    }
    return best;
}

rt::Int LevelMap::maxHist(CustomStack* stack, rt::Array<rt::Int>* hist, g2d::col::Bounds* found) {
    rt::Int n = hist->length();
    rt::Int best = 0;
    rt::Int i = 0;
    stack->length = 0;
    auto popOne = [&]() {
        rt::Int t = stack->pop();
        rt::Int height = (*hist)[t];
        rt::Int left = stack->isEmpty() ? 0 : stack->top() + 1;
        rt::Int width = i - left;
        if (height * width > best) {
            best = height * width;
            found->xMin = left;
            found->yMin = 1 - height;
            found->xMax = left + width;
            found->yMax = 1;
        }
    };
    while (i < n) {
        if (stack->isEmpty() || (*hist)[i] >= (*hist)[stack->top()]) stack->push(i++);
        else popOne();
    }
    while (!stack->isEmpty()) popOne();
    return best;
}

// -- shapes for the level display --

rt::Array<LevelMap::WallRun*>* LevelMap::listWalls(rt::Int minHei, bool solidOnly) {
    auto* out = new rt::Array<WallRun*>();
    WallRun* left = nullptr;
    WallRun* right = nullptr;
    auto wallAt = [&](rt::Int x, rt::Int y) { return solidOnly ? isPlainWall(x, y) : isSolid(x, y); };
    auto close = [&](WallRun*& run) {
        if (run && run->h >= minHei) out->push(run);
        run = nullptr;
    };
    for (rt::Int x = 0; x < wid; x++)
        for (rt::Int y = 0; y < hei; y++) {
            bool w = wallAt(x, y);
            auto open = [&](rt::Int side) { return w ? !wallAt(side, y) : !isSolid(side, y); };
            if (x >= 1 && open(x - 1)) {
                if (left) left->h++;
                else left = new WallRun(x, y, -1);
            } else {
                close(left);
            }
            if (x + 1 < wid && open(x + 1)) {
                if (right) right->h++;
                else right = new WallRun(x, y, 1);
            } else {
                close(right);
            }
        }
    close(left);
    close(right);
    return out;
}

rt::Array<DecoPlatform*>* LevelMap::listDecoPlatforms(rt::Int minLen, rt::Int flags, rt::Int exclude, rt::Int split,
                                                      rt::Int forbid) {
    auto* out = new rt::Array<DecoPlatform*>();
    for (rt::Int y = 0; y < hei; y++) {
        rt::Int start = -1;
        rt::Int s = 0;
        rt::Int bits = 0;
        auto end = [&](rt::Int at) {
            rt::Int len = at - start;
            if (len >= minLen && (bits & forbid) == 0) out->push(new DecoPlatform(start, y, len, bits));
            start = -1;
        };
        for (rt::Int x = 0; x < wid; x++) {
            rt::Int d = getDecoWord(x, y);
            bool q = (d & (flags | exclude)) == flags;
            if (start >= 0) {
                if (!q || (d & split) != s) end(x);
                else bits |= d;
            }
            if (start < 0 && q) {
                start = x;
                s = d & split;
                bits = d;
            }
        }
        if (start >= 0) end(wid);
    }
    return out;
}

rt::Array<DecoTransition*>* LevelMap::listWallTransitions(libs::tilemap::Selector* wall, libs::tilemap::Selector* open,
                                                          libs::tilemap::Selector* band, libs::tilemap::Selector* floor,
                                                          libs::tilemap::Selector* above) {
    using libs::tilemap::Segment;
    auto* out = new rt::Array<DecoTransition*>();
    auto* rights = new rt::Array<DecoTransition*>();
    auto* lefts = new rt::Array<DecoTransition*>();
    auto min = [](rt::Int a, rt::Int b) { return a < b ? a : b; };
    for (Segment* s : *parser->getTransitionSegments(3, wall, open)) {
        rt::Int n = min(parser->scanTransition(s->a->x, s->a->y, 1, band, wall),
                        parser->scanTransition(s->a->x, s->b->y, 1, wall, band));
        // A door at the foot of the face keeps the strip one cell wide.
        if (n >= 2 && hasDecoFlag(s->a->x, s->b->y - 1, DecoFlag::Door)) n = 1;
        if (n < 1) continue;
        auto* t = new DecoTransition(s->a->x, s->a->x + n, s->a->y, s->b->y, Direction::Right);
        out->push(t);
        rights->push(t);
    }
    for (Segment* s : *parser->getTransitionSegments(1, wall, open)) {
        rt::Int n = min(parser->scanTransition(s->a->x - 1, s->a->y, 3, band, wall),
                        parser->scanTransition(s->a->x - 1, s->b->y, 3, wall, band));
        if (n >= 2 && hasDecoFlag(s->a->x - 1, s->b->y - 1, DecoFlag::Door)) n = 1;
        if (n < 1) continue;
        auto* t = new DecoTransition(s->a->x - n, s->a->x, s->a->y, s->b->y, Direction::Left);
        out->push(t);
        lefts->push(t);
    }
    for (Segment* s : *parser->getTransitionSegments(2, wall, open)) {
        rt::Int n = min(parser->scanTransition(s->a->x, s->a->y - 1, 0, band, wall),
                        parser->scanTransition(s->b->x, s->a->y - 1, 0, wall, band));
        if (n >= 1) out->push(new DecoTransition(s->a->x, s->b->x, s->a->y - n, s->a->y, Direction::Up));
    }
    for (Segment* s : *parser->getTransitionSegments(0, floor, above)) {
        rt::Int n = min(parser->scanTransition(s->a->x, s->a->y, 2, band, floor),
                        parser->scanTransition(s->b->x, s->a->y, 2, floor, band));
        if (n >= 1) out->push(new DecoTransition(s->a->x, s->b->x, s->a->y, s->a->y + n, Direction::Down));
    }
    // A right strip and a left strip running into each other share the wall between them.
    for (DecoTransition* r : *rights)
        for (DecoTransition* l : *lefts)
            if (r->xmin <= l->xmin && l->xmin < r->xmax) {
                rt::Int m = r->xmin + (l->xmax - l->xmin) / 2;
                r->xmax = m;
                l->xmin = m;
            }
    return out;
}

rt::Array<libs::tilemap::Polygon*>* LevelMap::getCollisionPolygons() {
    auto* p = new libs::tilemap::Parser(collisions, wid, hei);
    return p->getCollisionPolygons(new libs::tilemap::Selector(1, 0xFD, libs::tilemap::Compare::Equal, 0));
}

void LevelMap::buildBlurredCols(g3d::impl::RenderContext* ctx) {
    auto* bytes = rt::Bytes::alloc(wid * hei * 4);
    for (rt::Int i = 0; i < wid * hei; i++) {
        bool solid = (*collisions)[i] & C::COLL_SOLID;
        // White where solid, opaque black elsewhere: every colour channel holds the solidity.
        for (rt::Int c = 0; c < 3; c++) bytes->set(i * 4 + c, solid ? 255 : 0);
        bytes->set(i * 4 + 3, 255);
    }
    auto* cells = g3d::mat::Texture::fromPixels(new gcore::Pixels(wid, hei, bytes, g3d::mat::Texture::nativeFormat));
    auto* half = new g3d::mat::Texture(wid >> 1, hei >> 1, {g3d::mat::TextureFlags::Target});
    auto* full = new g3d::mat::Texture(wid, hei, {g3d::mat::TextureFlags::Target});
    // Blurring at half size lets the GPU do the work cheaply.
    g3d::pass::Copy::run(cells, half);
    (new g3d::pass::Blur(4, 1, 0, 1))->apply(ctx, half, full);
    g3d::Engine::CURRENT->clear(0);
    gcore::Pixels* px = full->capturePixels();
    blurredCols = new rt::Array<double>(wid * hei);
    for (rt::Int i = 0; i < wid * hei; i++) (*blurredCols)[i] = px->bytes->get(px->offset + i * 4) / 256.0;
    cells->dispose();
    half->dispose();
    full->dispose();
}

}  // namespace level

template <class V>
void level::LevelMap::visitFields(V& v) {
    v(u"fastSpots", fastSpots);
    v(u"collisions", collisions);
    v(u"groundYr", groundYr);
    v(u"rooms", rooms);
    v(u"wid", wid);
    v(u"hei", hei);
    v(u"id", id);
    v(u"viewportRect", viewportRect);
    v(u"dynamicViewportRect", dynamicViewportRect);
    v(u"mobDmgTier", mobDmgTier);
    v(u"mobLifeTier", mobLifeTier);
    v(u"lootLevel", lootLevel);
    v(u"forcedBiome", forcedBiome);
    v(u"seed", seed);
}
VV_CLASS(level::LevelMap);
