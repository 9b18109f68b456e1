#include "level/Room.h"

#include "binser/SavedClass.h"
#include "level/LevelMap.h"
#include "level/Marker.h"
#include "level/MerchantData.h"
#include "level/Mob.h"
#include "level/Platform.h"
#include "level/RoomLink.h"
#include "level/RoomLoot.h"
#include "rt/Error.h"
#include "tool/CPoint.h"
#include "tool/CRect.h"
#include "tool/InventItem.h"

namespace level {

namespace {

bool matches(const Marker* m, const rt::String& kind, const rt::String& customId) {
    return m->kind == kind && (customId.isNull() || m->customId == customId);
}

rt::String orNull(const rt::String& s) { return s.isNull() ? rt::String(u"null") : s; }

}  // namespace

Room::Room(LevelMap* map, rt::Int id, const rt::String& rTemplate, const rt::String& rType, rt::Int rGroup)
    : id(id), rType(rType), rGroup(rGroup), rTemplate(rTemplate), map(map) {}

void Room::unserializeInit() { platforms = new rt::Array<Platform*>(); }

// -- markers --

rt::Array<Marker*>* Room::getMarkersOfType(const rt::String& kind) {
    auto* out = new rt::Array<Marker*>();
    for (Marker* m : *markers)
        if (m->kind == kind) out->push(m);
    return out;
}

Marker* Room::getMarker(const rt::String& kind, const rt::String& customId, bool mustExist) {
    for (Marker* m : *markers)
        if (matches(m, kind, customId)) return m;
    if (!mustExist) return nullptr;
    rt::String what = orNull(kind);
    if (!customId.isNull()) what = what + u"/" + customId;
    throw rt::Error(u"No marker found for " + what + u" in " + toString());
}

tool::CRect* Room::getMarkerRect(const rt::String& kind, const rt::String& customId, bool mustExist) {
    Marker* m = getMarker(kind, customId, mustExist);
    if (!m) return nullptr;
    return new tool::CRect(x + m->cx, y + m->cy, m->width, m->height);
}

rt::Array<tool::CRect*>* Room::getMarkerRects(const rt::String& kind, const rt::String& customId) {
    auto* out = new rt::Array<tool::CRect*>();
    for (Marker* m : *markers)
        if (matches(m, kind, customId)) out->push(new tool::CRect(x + m->cx, y + m->cy, m->width, m->height));
    return out;
}

tool::CPoint* Room::getMarkerCenterByType(const rt::String& kind, const rt::String& customId) {
    return getMarkerCenter(getMarker(kind, customId, true));
}

tool::CPoint* Room::getMarkerCenter(Marker* m) {
    if (!m) return nullptr;
    return new tool::CPoint(x + m->cx + (m->width >> 1), y + m->cy + m->height - 1);
}

Marker* Room::getMarkerOfTypeAt(const rt::String& kind, rt::Int cx, rt::Int cy) {
    for (Marker* m : *markers)
        if (m->kind == kind && x + m->cx <= cx && cx < x + m->cx + m->width && y + m->cy <= cy &&
            cy < y + m->cy + m->height)
            return m;
    return nullptr;
}

bool Room::hasMarkerAt(const rt::String& kind, rt::Int cx, rt::Int cy) { return getMarkerOfTypeAt(kind, cx, cy); }

bool Room::hasMarker(const rt::String& kind, const rt::String& customId) {
    for (Marker* m : *markers)
        if (matches(m, kind, customId)) return true;
    return false;
}

// -- the room tree --

bool Room::isConnected(Room* r) {
    if (!r || !parent) return false;
    return r == parent || r->parent == this;
}

RoomLink* Room::getEnter() {
    for (RoomLink* l : *links)
        if (l->type == RoomLinkType::Enter) return l;
    return nullptr;
}

rt::Int Room::calcDistanceCond(const rt::Fn<bool(Room*)>& test) {
    if (test(this)) return 0;
    auto* frontier = rt::Array<Room*>::of({this});
    auto* visited = rt::Array<Room*>::of({this});
    rt::Int d = 0;
    while (!frontier->isEmpty()) {
        auto* next = new rt::Array<Room*>();
        for (Room* r : *frontier) {
            if (test(r)) return d;
            if (r->parent && !visited->contains(r->parent)) {
                visited->push(r->parent);
                next->push(r->parent);
            }
            if (r->children)
                for (Room* c : *r->children)
                    if (c && !visited->contains(c)) {
                        visited->push(c);
                        next->push(c);
                    }
        }
        d++;
        frontier = next;
    }
    return -1;
}

bool Room::hasParents(const rt::String& type, bool includeSelf) {
    if (includeSelf && rType == type) return true;
    return countParents(type) > 0;
}

bool Room::isInZBranch() {
    for (Room* r = this; r; r = r->parent)
        if (r->isZChild) return true;
    return false;
}

Room* Room::getZParent() {
    if (!isZChild || !zLinks || zLinks->isEmpty()) return nullptr;
    ZLink* l = (*zLinks)[0];
    if (!l->map) return nullptr;
    for (Room* r : *l->map->rooms) {
        if (!r->zLinks) continue;
        for (ZLink* z : *r->zLinks)
            if (z->id == l->id) return r;
    }
    return nullptr;
}

rt::Int Room::countParents(const rt::String& type) {
    rt::Int n = 0;
    Room* q = parent;
    while (q) {
        if (q->rType == type) n++;
        if (q->parent) q = q->parent;
        else if (q->isZChild) q = q->getZParent();
        else q = nullptr;
    }
    return n;
}

rt::Array<rt::String>* Room::sanctuaryTypes() {
    static rt::Array<rt::String>* types = nullptr;
    if (!types) {
        types = new rt::Array<rt::String>();  // static storage: the collector sees it
        types->push(u"Shop");
        types->push(u"TubeEntrance");
        types->push(u"SpecialPauseGameTime");
    }
    return types;
}

bool Room::isSanctuary() { return sanctuaryTypes()->contains(rType); }

void Room::addPlatform(Platform* p) { platforms->push(p); }

// -- text --

rt::String Room::toString() const {
    rt::String f = u"";
    if (flags) {
        const binser::EnumDecl& decl = vvEnumDecl(RoomFlag{});
        for (rt::Int i = 0; i < decl.count; i++)
            if ((static_cast<rt::UInt>(flags->value) >> i) & 1u) f = f + rt::String::fromUnits(decl.constructors[i]) + u",";
    }
    return orNull(tplName) + u" #" + rt::String::ofInt(id) + u" (" + orNull(rType) + u", dist=" +
           rt::String::ofInt(spawnDistance) + u", flags=" + f + u", name=" + orNull(name) + u")";
}

}  // namespace level

template <class V>
void level::Room::visitFields(V& v) {
    v(u"id", id);
    v(u"rType", rType);
    v(u"rGroup", rGroup);
    v(u"rTemplate", rTemplate);
    v(u"revealed", revealed);
    v(u"x", x);
    v(u"y", y);
    v(u"wid", wid);
    v(u"hei", hei);
    v(u"map", map);
    v(u"markers", markers);
    v(u"tplName", tplName);
    v(u"name", name);
    v(u"parent", parent);
    v(u"children", children);
    v(u"links", links);
    v(u"flags", flags);
    v(u"spawnDistance", spawnDistance);
    v(u"metaGates", metaGates);
    v(u"exitLevel", exitLevel);
    v(u"exitName", exitName);
    v(u"exitColor", exitColor);
    v(u"isZChild", isZChild);
    v(u"zLinks", zLinks);
    v(u"npcs", npcs);
    v(u"mobs", mobs);
    v(u"loots", loots);
    v(u"secretLevels", secretLevels);
    v(u"merchant", merchant);
    v(u"genData", genData);
}
VV_CLASS(level::Room);
