#include "level/Platform.h"

#include "level/LevelMap.h"
#include "level/Room.h"
#include "tool/CPoint.h"

namespace level {

Platform::Platform(LevelMap* lMap, rt::Int left, rt::Int walkY, rt::Int wid)
    : lMap(lMap), left(left), walkY(walkY), collY(walkY + 1), wid(wid) {
    for (rt::Int x = left; x < left + wid; x++) {
        rt::Int h = walkY - lMap->getCeilY(x, walkY, false, false) + 1;
        heights->push(h);
        if (h < minHeight) minHeight = h;
        if (h > maxHeight) maxHeight = h;
    }
}

rt::Array<tool::CPoint*>* Platform::getPoints() {
    auto* out = new rt::Array<tool::CPoint*>();
    for (rt::Int x = left; x < left + wid; x++) out->push(new tool::CPoint(x, walkY));
    return out;
}

rt::Array<tool::CPoint*>* Platform::getFreePoints() {
    auto* out = new rt::Array<tool::CPoint*>();
    for (rt::Int x = left; x < left + wid; x++)
        if (!isOccupied(x)) out->push(new tool::CPoint(x, walkY));
    return out;
}

rt::Array<rt::Int>* Platform::listFreeXs(rt::Int margin, std::optional<rt::Int> roomId,
                                         const rt::Fn<bool(rt::Int, rt::Int)>& filter) {
    auto* out = new rt::Array<rt::Int>();
    if (occupiedCount >= wid) return out;
    for (rt::Int x = left + margin; x <= left + wid - 1 - margin; x++) {
        if (isOccupied(x)) continue;
        if (roomId && lMap->getRoomIdAt(x, walkY) != *roomId) continue;
        if (filter && !filter(x, walkY)) continue;
        out->push(x);
    }
    return out;
}

void Platform::addOccupation(rt::Int x, rt::Int radius) {
    if (x < left || x >= left + wid) return;
    for (rt::Int c = x - radius; c <= x + radius; c++) {
        if (c < left || c >= left + wid) continue;
        if (!occupations) occupations = new rt::Map<rt::Int, bool>();
        if (!occupations->exists(c - left)) occupiedCount++;
        occupations->set(c - left, true);
    }
}

bool Platform::isOccupied(rt::Int x) const { return occupations && occupations->exists(x - left); }

rt::Array<rt::Int>* Platform::sampleColumns() const {
    auto* out = new rt::Array<rt::Int>();
    for (rt::Int x = left; x < right(); x += 5) out->push(x);
    out->push(right());
    return out;
}

bool Platform::overlapsRoom(rt::Int roomId) {
    for (rt::Int x : *sampleColumns())
        if (lMap->getRoomIdAt(x, walkY) == roomId) return true;
    return false;
}

bool Platform::hasRoomType(const rt::String& rType) {
    for (rt::Int x : *sampleColumns()) {
        Room* r = lMap->getRoomAt(x, walkY);
        if (r && r->rType == rType) return true;
    }
    return false;
}

bool Platform::isInRoomGroup(rt::Int group) {
    // An end outside every room matches nothing instead of failing.
    Room* l = lMap->getRoomById(lMap->getRoomIdAt(left, walkY));
    if (l && l->rGroup == group) return true;
    Room* r = lMap->getRoomById(lMap->getRoomIdAt(right(), walkY));
    return r && r->rGroup == group;
}

}  // namespace level
