#pragma once
// A door of a room template: where it lies in the template, how long it is, on which edge and
// whether rooms enter, leave or both through it. The room template reader fills it; the map
// generator picks doors to join a room to its parent and its children.
#include "level/LinkDirection.h"
#include "level/RoomLinkType.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace tool {
class CPoint;
}

namespace level {

class RoomTemplateLink : public rt::Object {
public:
    RoomTemplateLink() = default;
    RoomTemplateLink(rt::Int doorX, rt::Int doorY, rt::Int size, bool vert, RoomLinkType type, LinkDirection dir)
        : doorX(doorX), doorY(doorY), size(size), vert(vert), type(type), dir(dir) {}

    // "#TplLink(x,y,V)" for a door on the top or bottom edge, "H" for a side door.
    rt::String toString() const;

    rt::Int doorX = 0;  // door cell inside the template
    rt::Int doorY = 0;
    rt::Int size = 0;   // door length in cells
    bool vert = false;  // on the top or bottom edge, crossed up or down
    RoomLinkType type = RoomLinkType::Enter;
    LinkDirection dir = LinkDirection::Up;
    rt::Array<tool::CPoint*>* deziz = new rt::Array<tool::CPoint*>();
};

}  // namespace level
