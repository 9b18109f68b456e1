#pragma once
// One passage of a room, to its parent or to one of its children: the door cell (relative to
// the room's top-left cell), the kind of passage, the direction of travel from the parent into
// the child, and the room on the other side.
#include <optional>

#include "Direction.h"
#include "binser/Serializable.h"
#include "level/RoomLinkType.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace level {

class Room;

class RoomLink : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    RoomLink() = default;
    RoomLink(rt::Int cx, rt::Int cy, RoomLinkType type, Room* peer, std::optional<Direction> dir)
        : cx(cx), cy(cy), type(type), dir(dir), peer(peer) {}

    rt::Int cx = 0;
    rt::Int cy = 0;
    RoomLinkType type = RoomLinkType::Enter;
    std::optional<Direction> dir;
    Room* peer = nullptr;  // not owned
};

}  // namespace level
