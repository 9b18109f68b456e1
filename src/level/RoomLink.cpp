#include "level/RoomLink.h"

#include "binser/SavedClass.h"
#include "level/Room.h"

template <class V>
void level::RoomLink::visitFields(V& v) {
    v(u"cx", cx);
    v(u"cy", cy);
    v(u"type", type);
    v(u"dir", dir);
    v(u"peer", peer);
}
VV_CLASS(level::RoomLink);
