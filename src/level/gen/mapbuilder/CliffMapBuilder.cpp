#include "level/gen/mapbuilder/CliffMapBuilder.h"

#include <cmath>

#include "Direction.h"
#include "level/RoomLink.h"
#include "rt/Error.h"

namespace level::gen::mapbuilder {

namespace {

constexpr rt::Int TRANSITION = 97;  // CliffTransition
constexpr rt::Int BORDER = 98;      // CliffBorder

bool solidAt(LevelMap* map, rt::Int x, rt::Int y) { return (map->getColl(x, y) & 1) != 0; }

bool enteredFrom(Room* room, std::initializer_list<Direction> dirs) {
    for (RoomLink* l : *room->links) {
        if (l->type != RoomLinkType::Enter || !l->dir) continue;
        for (Direction d : dirs)
            if (*l->dir == d) return true;
    }
    return false;
}

rt::Array<Room*>* sortedByY(rt::Array<Room*>* list) {
    list->sort([](Room* a, Room* b) { return a->y - b->y; });
    return list;
}

}  // namespace

rt::Int CliffMapBuilder::getExtColl(LevelMap* map, Room* room, rt::Int y) {
    for (rt::Int c = room->x + room->wid - 1; c >= room->x; c--)
        if (!map->isValid(c, y) || solidAt(map, c, y)) return c;
    return room->x;
}

bool CliffMapBuilder::isBorder(Room* room) {
    return room->rGroup == TRANSITION || room->rGroup == BORDER || room->rTemplate == u"CL_TransitionOutHigh";
}

void CliffMapBuilder::removeCollisionOutOfRooms(LevelMap* map, rt::Array<Room*>* rooms, rt::Array<bool>* mask,
                                                bool) {
    Room* first = rooms->get(0);
    if (!first) rt::throwNull(u"The cliff map has no first room");
    for (Room* r = first; r; r = r->parent)
        if (r->isZChild) return;

    auto in = [&](rt::Int x, rt::Int y) { return inRoom(mask, map, x, y); };
    auto set = [&](rt::Int x, rt::Int y, ColType v) {
        if (map->isValid(x, y)) map->setCell(x, y, v);
    };
    auto below = [&](Room* r, ColType v) {
        for (rt::Int x = r->x; x < r->x + r->wid; x++)
            for (rt::Int y = r->y + r->hei; y < map->hei && !in(x, y); y++) set(x, y, v);
    };
    auto above = [&](Room* r, ColType v) {
        if (r->y < 2) return;
        for (rt::Int x = r->x; x < r->x + r->wid; x++)
            for (rt::Int y = r->y - 1; y >= 1 && !in(x, y); y--) set(x, y, v);
    };
    auto present = new rt::Array<Room*>();
    for (Room* r : *rooms)
        if (r) present->push(r);

    // The cliff face, band by band along the border rooms from the top down.
    auto* borders = new rt::Array<Room*>();
    for (Room* r : *present)
        if (isBorder(r)) borders->push(r);
    sortedByY(borders);
    if (borders->isEmpty()) rt::throwNull(u"The cliff map has no border room");
    Room* b0 = (*borders)[0];
    rt::Int a = getExtColl(map, b0, b0->y);
    rt::Int g = 0, i = 0;
    while (g < map->hei) {
        rt::Int h = 0, end = 0;
        if (i < borders->length()) {
            Room* b = (*borders)[i];
            if (g < b->y) {
                if (i >= 1) {
                    Room* prev = (*borders)[i - 1];
                    h = getExtColl(map, prev, prev->y + prev->hei - 1);
                } else {
                    h = a;
                }
                end = b->y;
                a = std::min(h, getExtColl(map, b, b->y));
            } else {
                h = b->x + b->wid;
                end = b->y + b->hei - 1;
                a = h;
                i++;
            }
        } else {
            Room* last = borders->last();
            h = getExtColl(map, last, last->y + last->hei - 1);
            end = map->hei - 1;
            a = h - 10;
        }
        for (rt::Int j = g; j <= end; j++) {
            rt::Int m = std::max(h, a);
            double t = static_cast<double>(a - m) * static_cast<double>(j - g) / static_cast<double>(end + 1 - g);
            rt::Int boundary = static_cast<rt::Int>(std::floor(t + static_cast<double>(m)));
            for (rt::Int x = std::max<rt::Int>(boundary, 0); x < map->wid; x++)
                if (!in(x, j)) set(x, j, ColType::Empty);
        }
        g = end + 1;
    }

    auto* enteredRight = new rt::Array<Room*>();
    for (Room* r : *present)
        if (r->rGroup == BORDER && enteredFrom(r, {Direction::Right})) enteredRight->push(r);
    for (Room* r : *enteredRight) below(r, ColType::Plain);
    for (Room* r : *enteredRight) above(r, ColType::Empty);
    for (Room* r : *present)
        if (r->rGroup == BORDER && enteredFrom(r, {Direction::Left, Direction::Down})) below(r, ColType::Empty);
    for (Room* r : *present)
        if (isBorder(r) && enteredFrom(r, {Direction::Left})) above(r, ColType::Plain);

    for (Room* r : *present) {
        if (r->rGroup == BORDER) continue;
        for (rt::Int y = r->y; y <= r->y + r->hei - 2; y++)
            for (rt::Int x = 0; x < r->x; x++)
                if (!in(x, y)) set(x, y, ColType::Plain);
    }
    for (Room* r : *present) {
        if (r->rGroup != BORDER && r->rGroup != TRANSITION && r->rTemplate != u"CliffVuzareraBench") continue;
        for (rt::Int y = r->y; y <= r->y + r->hei - 2; y++)
            for (rt::Int x = r->x; x < map->wid; x++)
                if (!in(x, y)) set(x, y, ColType::Empty);
    }

    // Bands between pairs of transitions: plain up to the line joining their extents, air beyond.
    auto* transitions = new rt::Array<Room*>();
    for (Room* r : *present)
        if (r->rGroup == TRANSITION || r->rTemplate == u"CL_TransitionOutHigh") transitions->push(r);
    sortedByY(transitions);
    for (rt::Int k = 1; k + 1 < transitions->length(); k += 2) {
        Room* ra = (*transitions)[k];
        Room* rb = (*transitions)[k + 1];
        rt::Int yA = ra->y + ra->hei - 1;
        if (rb->y <= yA) continue;
        rt::Int eA = getExtColl(map, ra, yA), eB = getExtColl(map, rb, rb->y);
        for (rt::Int j = yA; j < rb->y; j++) {
            rt::Int kk = static_cast<rt::Int>(std::floor(static_cast<double>(eA) + static_cast<double>(eB - eA) *
                                                                                      static_cast<double>(j - yA) /
                                                                                      static_cast<double>(rb->y - yA)));
            for (rt::Int x = 0; x < map->wid; x++)
                if (!in(x, j)) set(x, j, x <= kk ? ColType::Plain : ColType::Empty);
        }
    }

    // The exit and its ancestors up to the transition stand on wall.
    auto* exits = new rt::Array<Room*>();
    for (Room* r : *present)
        if (r->rTemplate == u"CL_ExitVuzarera") exits->push(r);
    if (exits->length() == 1) {
        for (Room* r = (*exits)[0]; r && r->rGroup != TRANSITION; r = r->parent) {
            for (rt::Int x = r->x; x <= r->x + r->wid - 2; x++)
                for (rt::Int y = r->y + r->hei; y < map->hei && !in(x, y); y++) set(x, y, ColType::Plain);
        }
    }
    inRoomDeziz = mask;
}

LevelMap* CliffMapBuilder::afterLevelMapInitProcess(LevelMap* map) {
    for (Room* r : *map->rooms) {
        if (!r) rt::throwNull(u"Null room in the cliff map");
        if (r->rGroup != TRANSITION) continue;
        bool bordered = false;
        if (r->children) {
            for (Room* c : *r->children) {
                if (!c) rt::throwNull(u"Null child room in the cliff map");
                if (isBorder(c)) bordered = true;
            }
        }
        if (bordered) continue;
        for (rt::Int x = r->x; x < map->wid; x++)
            for (rt::Int y = r->y + r->hei - 3; y <= r->y + r->hei - 1; y++) map->addSpot(LevelMap::SPOT_FATAL_FALL, x, y);
    }
    if (!inRoomDeziz) return map;
    auto I = [&](rt::Int x, rt::Int y) { return inRoom(inRoomDeziz, map, x, y); };
    auto S = [&](rt::Int x, rt::Int y) { return solidAt(map, x, y); };
    rt::Int last = map->hei - 1;
    for (rt::Int x = 0; x < map->wid; x++) {
        for (rt::Int y = 0; y < map->hei; y++) {
            if (I(x, y) || S(x, y)) continue;
            bool spot = false;
            if (y == last || S(x, y + 1)) {
                spot = true;
            } else if (y + 2 > last || S(x, y + 2)) {
                spot = !I(x, y + 1);
            } else if (y + 3 <= last && !S(x, y + 3)) {
                spot = false;
            } else {
                spot = !I(x, y + 2);
            }
            if (spot) map->addSpot(LevelMap::SPOT_FATAL_FALL, x, y);
        }
    }
    return map;
}

}  // namespace level::gen::mapbuilder
