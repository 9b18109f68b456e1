#include "level/gen/MapBuilder.h"

#include "Data.h"
#include "Direction.h"
#include "binser/EnumFlagsData.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "level/Marker.h"
#include "level/Mob.h"
#include "level/RndBlock.h"
#include "level/RoomLink.h"
#include "level/RoomRect.h"
#include "level/RoomTemplateLink.h"
#include "level/gen/TemplateCatalog.h"
#include "rt/Error.h"
#include "tool/CPoint.h"

namespace level::gen {

namespace {

constexpr rt::Int MARGIN = 15;  // cells between the rooms and every edge of the map

bool solid(rt::Int v) { return (v & 1) != 0; }

}  // namespace

MapBuilder::MapBuilder(GenContext* user, rt::DynRecord* infos, rt::Int seed, MapResult* genMapData,
                       libs::Rand* rnd, TemplateCatalog* catalog)
    : user(user), infos(infos), seed(seed), genMapData(genMapData), rnd(rnd), catalog(catalog) {}

void MapBuilder::initRoomNodes() {
    roomNodes = new rt::Array<RoomNode*>();
    auto* stack = new rt::Array<RoomNode*>();
    stack->push(genMapData->root);
    rt::Int n = 0;
    while (!stack->isEmpty()) {
        RoomNode* c = stack->pop();
        c->id = n;
        for (RoomNode* child : *c->children) stack->push(child);
        roomNodes->push(c);
        n++;
    }
    rt::Array<RoomNode*>* placed = genMapData->placed;
    if (placed && placed->length() < roomNodes->length()) {
        auto* kept = new rt::Array<RoomNode*>();
        for (RoomNode* c : *roomNodes)
            if (placed->contains(c)) kept->push(c);
        roomNodes = kept;
    }
}

LevelMap* MapBuilder::buildMap() {
    initRoomNodes();
    RoomNode* r = genMapData->root;
    if (!r->template_) throw rt::Error(u"The first room of the map has no template: " + r->toString());
    rt::Int minX = r->x, minY = r->y;
    rt::Int maxX = r->x + catalog->wid(r->template_), maxY = r->y + catalog->hei(r->template_);
    for (RoomNode* n : *roomNodes) {
        minX = std::min(minX, n->x);
        minY = std::min(minY, n->y);
        if (!n->template_) continue;
        maxX = std::max(maxX, n->x + catalog->wid(n->template_));
        maxY = std::max(maxY, n->y + catalog->hei(n->template_));
    }
    rt::Int dx = MARGIN - minX, dy = MARGIN - minY;
    for (RoomNode* n : *roomNodes) {
        n->x += dx;
        n->y += dy;
    }
    if (genMapData->rects) {
        for (RoomRect* rr : *genMapData->rects) {
            rr->x += dx;
            rr->y += dy;
        }
    }
    LevelMap* map = LevelMap::create(infos, maxX - minX + 2 * MARGIN, maxY - minY + 2 * MARGIN,
                                     user ? user->bossCells() : 0, user ? user->runData() : nullptr);
    if (r->genData && !r->genData->specificBiome.isNull()) map->forcedBiome = r->genData->specificBiome;
    map->seed = seed;
    if (genFlag(1) && fillsInvisibleMargin(map)) {
        for (rt::Int x = 0; x < map->wid; x++)
            for (rt::Int y = 0; y < map->hei; y++) map->setCell(x, y, ColType::Invisible);
    }

    auto* rooms = new rt::Array<Room*>();
    bool incomplete = false;
    for (RoomNode* n : *roomNodes) {
        if (!n->template_) {
            incomplete = true;
            continue;
        }
        rt::String tplId = cdb::Row::getString(catalog->dat(n->template_), u"id");
        auto* room = new Room(map, n->id, tplId, n->rType, n->group);
        room->isZChild = n->isZRoot;
        while (rooms->length() <= n->id) rooms->push(nullptr);
        (*rooms)[n->id] = room;
        if (n->rType == u"Lore" && user && marksLoreRooms()) user->markLoreRoomAsGenerated(infos, tplId);
    }
    auto* inRoomDeziz = new rt::Array<bool>(map->wid * map->hei);
    for (RoomNode* n : *roomNodes)
        if (n->template_) fillRoomData(n, roomAt(rooms, n->id), map, inRoomDeziz, rooms);
    if (appliesCollisionMarkers()) map->computeCollisionMarkers();

    // Of two rooms that mark a door on their shared cell, the one with the lower id drops its marker.
    for (Room* room : *rooms) {
        if (!room) continue;
        for (rt::Int j = 0; j < room->markers->length(); j++) {
            Marker* s = (*room->markers)[j];
            if (s->kind != u"Door") continue;
            bool shared = false;
            for (Room* other : *rooms) {
                if (!other || other == room) continue;
                for (Marker* v : *other->markers) {
                    if (v->kind == u"Door" && room->x + s->cx == other->x + v->cx &&
                        room->y + s->cy == other->y + v->cy) {
                        shared = true;
                        break;
                    }
                }
                if (shared) break;
            }
            if (shared) room->markers->removeAt(j);
        }
    }

    for (RoomNode* n : *roomNodes) {
        if (!n->template_) continue;
        Room* room = roomAt(rooms, n->id);
        room->parent = (n->parent && !n->isZRoot) ? roomAt(rooms, n->parent->id) : nullptr;
        room->children = new rt::Array<Room*>();
        for (RoomNode* c : *n->children) room->children->push(roomAt(rooms, c->id));
    }
    if (shapesOutside(map)) removeCollisionOutOfRooms(map, rooms, inRoomDeziz, incomplete);
    if (incomplete) return map;

    auto* vr = new LevelMap::ViewportRect();
    vr->xMin = 0;
    vr->yMin = 0;
    vr->xMax = map->wid;
    vr->yMax = map->hei;
    for (Room* room : *rooms) {
        if (!room) continue;
        for (Marker* m : *room->markers) {
            if (m->kind != u"ViewportLimit") continue;
            if (m->width == room->wid) {
                rt::Int row = room->y + m->cy;
                if (m->cy <= 0 || m->customId == u"up") vr->yMin = std::max(vr->yMin, row);
                else vr->yMax = std::min(vr->yMax, row);
            } else if (m->height == room->hei) {
                rt::Int col = room->x + m->cx;
                if (m->cx <= 0 || m->customId == u"left") vr->xMin = std::max(vr->xMin, col);
                else vr->xMax = std::min(vr->xMax, col);
            } else {
                throw rt::Error(u"Invalid ViewportLimit marker");
            }
        }
    }
    map->viewportRect = vr;
    return map;
}

LevelMap* MapBuilder::afterLevelMapInitProcess(LevelMap* map) { return map; }

void MapBuilder::removeCollisionOutOfRooms(LevelMap* map, rt::Array<Room*>* rooms, rt::Array<bool>* inRoomDeziz,
                                           bool incomplete) {
    if (!genFlag(0) || genFlag(15) || incomplete) return;
    Room* first = roomAt(rooms, 0);
    if (!first) throw rt::Error(u"The outside fill needs the first room of the map");
    auto outside = [](Room* r) { return r->flags && r->flags->has(RoomFlag::Outside); };

    // The outermost rooms of the open-air part reached from the first room.
    Room* left = first;
    Room* right = first;
    auto* queue = new rt::Array<Room*>();
    queue->push(first);
    for (rt::Int head = 0; head < queue->length(); head++) {
        Room* r = (*queue)[head];
        if (r->x + r->wid < left->x + left->wid) left = r;
        if (r->x + r->wid > right->x + right->wid) right = r;
        if (!r->children) continue;
        for (Room* c : *r->children)
            if (c && outside(c)) queue->push(c);
    }
    auto clampRow = [](Room* r, rt::Int y) { return std::min(std::max(y, r->y), r->y + r->hei - 1); };

    if (outside(left)) {
        for (rt::Int y = 0; y < map->hei; y++) {
            rt::Int e = map->getColl(left->x, clampRow(left, y));
            ColType v = genFlag(9)           ? ColType::Empty
                        : genFlag(8)         ? ColType::Plain
                        : (e & 32) != 0      ? ColType::Invisible
                        : solid(e)           ? ColType::Plain
                                             : ColType::Empty;
            for (rt::Int x = 0; x < left->x; x++) {
                if (inRoom(inRoomDeziz, map, x, y)) break;
                map->setCell(x, y, v);
            }
        }
    }
    if (outside(right)) {
        rt::Int edge = right->x + right->wid - 1;
        for (rt::Int y = 0; y < map->hei; y++) {
            rt::Int e = map->getColl(edge, clampRow(right, y));
            ColType v = genFlag(9)      ? ColType::Empty
                        : (e & 32) != 0 ? ColType::Invisible
                        : solid(e)      ? ColType::Plain
                                        : ColType::Empty;
            for (rt::Int x = edge + 1; x < map->wid; x++) {
                if (inRoom(inRoomDeziz, map, x, y)) break;
                map->setCell(x, y, v);
            }
        }
    }

    for (Room* room : *rooms) {
        if (!room || !outside(room)) continue;
        bool forceTop = room->flags->has(RoomFlag::ForceCollExtTop);
        bool forceBottom = room->flags->has(RoomFlag::ForceCollExtBottom);
        for (rt::Int x = room->x; x < room->x + room->wid; x++) {
            // Above.
            if (!inRoom(inRoomDeziz, map, x, room->y - 1)) {
                bool tested = forceTop || !genFlag(2);
                if (tested && isWall(map, x, room->y)) {
                    ColType ext = genFlag(7) ? ColType::Plain : ColType::Invisible;
                    for (rt::Int y = room->y - 1; y >= 0; y--) {
                        if (inRoom(inRoomDeziz, map, x, y) && solid(map->getColl(x, y))) break;
                        map->setCell(x, y, ext);
                        setInRoom(inRoomDeziz, map, x, y);
                    }
                } else {
                    ColType open = (map->getColl(x, room->y) & 32) != 0 ? ColType::Invisible : ColType::Empty;
                    for (rt::Int y = room->y - 1; y >= 0; y--) {
                        if (inRoom(inRoomDeziz, map, x, y)) break;
                        map->setCell(x, y, open);
                    }
                }
            }
            // Below.
            rt::Int below = room->y + room->hei;
            if (!inRoom(inRoomDeziz, map, x, below)) {
                bool open = (!forceBottom && genFlag(3)) || !isWall(map, x, below - 1);
                if (open) {
                    for (rt::Int y = below; y < map->hei; y++) {
                        if (inRoom(inRoomDeziz, map, x, y)) break;
                        map->setCell(x, y, ColType::Empty);
                    }
                }
            }
        }
    }
}

void MapBuilder::fillRoomData(RoomNode* node, Room* room, LevelMap* map, rt::Array<bool>* inRoomDeziz,
                              rt::Array<Room*>* rooms) {
    RoomTemplate* t = node->template_;
    if (node->subTeleportTo) {
        auto* gd = new RoomNode::GenData();
        gd->subTeleportTo = node->subTeleportTo->id;
        node->addGenData(gd);
    }
    room->genData = node->genData;
    room->x = node->x;
    room->y = node->y;
    room->wid = catalog->wid(t);
    room->hei = catalog->hei(t);
    room->tplName = catalog->name(t);
    room->name = node->uid;
    room->flags = new binser::EnumFlags<RoomFlag>(node->flags);
    room->exitLevel = node->exitLevel;
    room->exitName = node->exitName;
    room->exitColor = node->exitColor;
    if (catalog->flip(t)) room->flags->set(RoomFlag::TemplateFlip);
    if ((cdb::Row::getInt(catalog->dat(t), u"flags") & 8) != 0) room->flags->set(RoomFlag::Holes);
    room->spawnDistance = node->spawnDistance;
    room->npcs = node->npcs;
    while (map->rooms->length() <= room->id) map->rooms->push(nullptr);
    (*map->rooms)[room->id] = room;

    for (RoomNode* a = node->parent; a; a = a->parent) {
        if (a->rType == u"BreakableGroundGate") room->metaGates->push(u"BreakableGroundKey");
        else if (a->rType == u"LadderGate") room->metaGates->push(u"LadderKey");
        else if (a->rType == u"TeleportGate") room->metaGates->push(u"TeleportKey");
        else if (a->rType == u"WallJumpGate") room->metaGates->push(u"WallJumpKey");
    }

    fillRoomCollisions(node, map, inRoomDeziz);
    for (Marker* m : *catalog->markers(t)) room->markers->push(m);

    rt::Array<RoomTemplateLink*>* links = catalog->links(t);
    for (RoomTemplateLink* l : *links) {
        if (l == node->parentLink || node->childrenLinks->contains(l)) continue;
        if (keepUnusedLink(room, node, l)) continue;
        for (tool::CPoint* c : *l->deziz) {
            map->setCell(node->x + c->cx, node->y + c->cy, ColType::Plain);
            removeMarkersAt(room, c->cx, c->cy);
        }
    }
    for (RoomTemplateLink* l : *links) {
        RoomLinkType type;
        Room* peer = nullptr;
        rt::Int i = node->childrenLinks->indexOf(l);
        if (l == node->parentLink) {
            type = RoomLinkType::Enter;
            peer = node->parent ? roomAt(rooms, node->parent->id) : nullptr;
        } else if (i >= 0) {
            type = RoomLinkType::Exit;
            peer = i < node->children->length() ? roomAt(rooms, (*node->children)[i]->id) : nullptr;
        } else {
            continue;
        }
        Direction dir;
        bool atZero = l->vert ? l->doorY == 0 : l->doorX == 0;
        if (type == RoomLinkType::Exit) dir = l->vert ? (atZero ? Direction::Up : Direction::Down)
                                                      : (atZero ? Direction::Left : Direction::Right);
        else dir = l->vert ? (atZero ? Direction::Down : Direction::Up) : (atZero ? Direction::Right : Direction::Left);
        room->links->push(new RoomLink(l->doorX, l->doorY, type, peer, dir));
    }
    for (Mob* m : *catalog->mobs(t)) room->mobs->push(m);
    for (RndBlock* b : *catalog->getVariant(t, rnd)) {
        for (tool::CPoint* c : *b->deziz) {
            map->setCell(node->x + c->cx, node->y + c->cy,
                         b->type == RndBlockType::Add ? ColType::Plain : ColType::Empty);
            removeMarkersAt(room, c->cx, c->cy);
        }
    }
}

void MapBuilder::fillRoomCollisions(RoomNode* node, LevelMap* map, rt::Array<bool>* inRoomDeziz) {
    RoomTemplate* t = node->template_;
    rt::Int wid = catalog->wid(t), hei = catalog->hei(t);
    rt::Array<ColType>* cols = catalog->cols(t);
    for (rt::Int r = 0; r < hei; r++) {
        for (rt::Int c = 0; c < wid; c++) {
            ColType v = (*cols)[c + r * wid];
            rt::Int x = node->x + c, y = node->y + r;
            if (inRoom(inRoomDeziz, map, x, y)) {
                rt::Int stored = map->getColl(x, y);
                if (solid(stored) && !((stored & 32) != 0 && v == ColType::Plain)) continue;
            }
            map->setCell(x, y, v);
            setInRoom(inRoomDeziz, map, x, y);
        }
    }
}

bool MapBuilder::keepUnusedLink(Room*, RoomNode*, RoomTemplateLink*) { return false; }

rt::Int MapBuilder::genFlags() const {
    if (!infos) return 0;
    rt::DynRecord* fp = cdb::Row::getRecord(infos, u"flagsProps");
    return fp ? cdb::Row::getInt(fp, u"genFlags") : 0;
}

bool MapBuilder::isWall(LevelMap* map, rt::Int x, rt::Int y) {
    rt::Int v = map->getColl(x, y);
    if ((v & 0xE1) != 1) return false;
    if ((v & 8) == 0) return true;
    if (map->isValid(x, y + 1) && !solid(map->getColl(x, y + 1))) return false;
    if (map->isValid(x, y - 1) && (map->getColl(x, y - 1) & 512) != 0) return false;
    return true;
}

bool MapBuilder::inRoom(rt::Array<bool>* mask, LevelMap* map, rt::Int x, rt::Int y) {
    if (x < 0 || y < 0 || x >= map->wid) return false;
    return mask->get(x + y * map->wid);
}

void MapBuilder::setInRoom(rt::Array<bool>* mask, LevelMap* map, rt::Int x, rt::Int y) {
    rt::Int i = x + y * map->wid;
    if (x >= 0 && y >= 0 && x < map->wid && i < mask->length()) (*mask)[i] = true;
}

void MapBuilder::removeMarkersAt(Room* room, rt::Int cx, rt::Int cy) {
    for (Marker* m : *room->markers->copy()) {
        if (m->cx != cx || m->cy != cy) continue;
        if (cdb::Row::getBool(Data::roomMarker->resolve(m->kind), u"keep")) continue;
        room->markers->remove(m);
    }
}

Room* MapBuilder::roomAt(rt::Array<Room*>* rooms, rt::Int id) { return rooms->get(id); }

}  // namespace level::gen
