#include "level/gen/mapbuilder/GreenhouseMapBuilder.h"

#include "level/RoomTemplateLink.h"
#include "level/gen/TemplateCatalog.h"

namespace level::gen::mapbuilder {

namespace {

// Greenhouse1x1, GreenhouseZDoor.
bool smallRoomGroup(rt::Int g) { return g == 75 || g == 76; }

}  // namespace

bool GreenhouseMapBuilder::shouldKeepUnusedLink(Room* room, RoomNode* node, RoomTemplateLink* link) {
    if (!smallRoomGroup(node->group)) return false;
    for (RoomNode* s : *roomNodes) {
        if (s == node || s == node->parent || s->parent == node || !smallRoomGroup(s->group) || !s->template_)
            continue;
        rt::Int sw = catalog->wid(s->template_), sh = catalog->hei(s->template_);
        bool neighbour = false;
        LinkDirection wanted = LinkDirection::Up;
        switch (link->dir) {
            case LinkDirection::Up:
                neighbour = s->x == room->x && s->y + sh == room->y + 1;
                wanted = LinkDirection::Down;
                break;
            case LinkDirection::Down:
                neighbour = s->x == room->x && room->y + room->hei == s->y + 1;
                wanted = LinkDirection::Up;
                break;
            case LinkDirection::Right:
                neighbour = room->x + room->wid == s->x + 1 && s->y == room->y;
                wanted = LinkDirection::Left;
                break;
            case LinkDirection::Left:
                neighbour = s->x + sw == room->x + 1 && s->y == room->y;
                wanted = LinkDirection::Right;
                break;
        }
        if (!neighbour) continue;
        for (RoomTemplateLink* l : *catalog->links(s->template_)) {
            if (l->dir != wanted) continue;
            if ((l->doorX == link->doorX && l->doorY == room->hei - 1 - link->doorY) ||
                (l->doorY == link->doorY && l->doorX == room->wid - 1 - link->doorX))
                return true;
        }
    }
    return false;
}

}  // namespace level::gen::mapbuilder
