#include "level/gen/mapbuilder/RiradCastleMapBuilder.h"

#include "Data.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "level/gen/TemplateCatalog.h"
#include "libs/Rand.h"
#include "rt/Error.h"

namespace level::gen::mapbuilder {

namespace {

constexpr rt::Int EXTENSION_GROUP = 127;  // RiradCastleBigRoomExtensions

}  // namespace

void RiradCastleMapBuilder::initRoomNodes() {
    MapBuilder::initRoomNodes();
    addBigRoomExtension();
}

LevelMap* RiradCastleMapBuilder::buildMap() {
    LevelMap* map = MapBuilder::buildMap();
    buildBigRoomExtensionTransitions(map);
    if (!map->viewportRect) rt::throwNull(u"The castle map has no camera limits");
    for (rt::Int x = 0; x < map->wid; x++)
        for (rt::Int y = 0; y < map->viewportRect->yMin; y++)
            if ((map->getColl(x, y) & 1) == 0) map->setCell(x, y, ColType::Invisible);
    return map;
}

RiradCastleMapBuilder::Bounds* RiradCastleMapBuilder::getBigRoomExtensionBounds() {
    RoomNode* t = nullptr;
    RoomNode* e = nullptr;
    for (RoomNode* n : *roomNodes) {
        if (n->uid == u"bigRoom1-TransEnd") t = n;
        if (n->uid == u"bigRoom1-Extension") e = n;
    }
    auto* b = new Bounds();
    if (!t || !e) return b;
    b->startX = t->x + catalog->wid(t->template_);
    b->startY = t->y;
    b->width = e->x - b->startX;
    b->height = catalog->hei(t->template_);
    return b;
}

void RiradCastleMapBuilder::addBigRoomExtension() {
    Bounds* b = getBigRoomExtensionBounds();
    rt::Int remaining = b->width;
    computeExtensionPossibleRooms();
    rt::Int offset = 0;
    while (remaining > 0) {
        RoomTemplate* t = pickExtensionRoom(remaining);
        if (!t) throw rt::Error(u"No extension room fits " + rt::String::ofInt(remaining) + u" cells of the big room");
        addIndependentRoom(b->startX + offset, b->startY, t);
        remaining -= catalog->wid(t);
        offset += catalog->wid(t);
    }
}

void RiradCastleMapBuilder::computeExtensionPossibleRooms() {
    extensionPossibleRooms = new rt::Map<rt::Int, rt::Array<RoomTemplate*>*>();
    roomSizes = new rt::Array<rt::Int>();
    auto add = [this](RoomTemplate* t) {
        rt::Int w = catalog->wid(t);
        auto** list = extensionPossibleRooms->getPtr(w);
        if (!list) {
            extensionPossibleRooms->set(w, new rt::Array<RoomTemplate*>());
            list = extensionPossibleRooms->getPtr(w);
        }
        (*list)->push(t);
        return w;
    };
    for (rt::DynRecord* row : *Data::room->byIndex) {
        if (cdb::Row::getInt(row, u"group") != EXTENSION_GROUP) continue;
        roomSizes->push(add(catalog->getTemplate(row, false)));
        if ((cdb::Row::getInt(row, u"flags") & 4) == 0) add(catalog->getTemplate(row, true));
    }
    roomSizes->sort([](rt::Int a, rt::Int b) { return b - a; });
}

RoomTemplate* RiradCastleMapBuilder::pickExtensionRoom(rt::Int w) {
    for (rt::Int c : *roomSizes) {
        if (c > w) continue;
        rt::Array<RoomTemplate*>* list = extensionPossibleRooms->get(c);
        return (*list)[rnd->random(list->length())];
    }
    auto** ones = extensionPossibleRooms->getPtr(1);
    if (!ones) throw rt::Error(u"No extension room of width 1 for the big room");
    return (*ones)->first();
}

LevelMap* RiradCastleMapBuilder::buildBigRoomExtensionTransitions(LevelMap* map) {
    Bounds* b = getBigRoomExtensionBounds();
    if (b->height > 2) {
        for (rt::Int y = b->startY + 1; y <= b->startY + b->height - 2; y++) {
            map->setCell(b->startX - 1, y, ColType::Empty);
            map->setCell(b->startX + b->width, y, ColType::Empty);
        }
    }
    return map;
}

void RiradCastleMapBuilder::addIndependentRoom(rt::Int x, rt::Int y, RoomTemplate* t) {
    rt::DynRecord* row = catalog->dat(t);
    auto* n = new RoomNode(cdb::Row::getString(row, u"type"), cdb::Row::getInt(row, u"group"), nullptr, rt::String());
    n->forceTemplate(cdb::Row::getString(row, u"id"));
    n->template_ = t;
    n->id = roomNodes->length();
    n->x = x;
    n->y = y;
    roomNodes->push(n);
}

}  // namespace level::gen::mapbuilder
