#include "level/RoomTemplate.h"

#include <cmath>
#include <cstdint>

#include "CdbKindsByName.h"
#include "Data.h"
#include "cdb/ColumnType.h"
#include "cdb/Row.h"
#include "gcore/Res.h"
#include "gcore/fs/NotFound.h"
#include "gcore/res/Any.h"
#include "gcore/res/Loader.h"
#include "libs/Rand.h"
#include "rt/Clock.h"
#include "rt/Date.h"
#include "rt/Error.h"
#include "tiled/Tmx.h"
#include "tiled/TmxGroupLayer.h"
#include "tiled/TmxObject.h"
#include "tiled/TmxObjectLayer.h"
#include "tiled/TmxTileLayer.h"
#include "tiled/TmxXmlParser.h"
#include "tool/TraceUtils.h"

namespace level {

namespace {

// Room row flag bits.
constexpr rt::Int FLAG_LINK_REVERSED = 1;
constexpr rt::Int FLAG_NO_FLIP = 4;
constexpr rt::Int FLAG_SHAFTS = 2 | 16;  // both set: keep the space below floor openings free

constexpr rt::Int SHAFT_DEPTH = 1000;  // cells

rt::String num(rt::Int v) { return rt::String::ofInt(v); }
rt::String num(double v) { return rt::String::ofFloat(v); }

bool isBlockingOrClimbable(ColType t) {
    return t == ColType::Plain || t == ColType::OneWay || t == ColType::Ladder || t == ColType::Invisible;
}

bool isSolid(ColType t) { return t == ColType::Plain || t == ColType::Invisible; }

// The room sheet's group names: the value names of its group column.
rt::Array<rt::String>* groupNames() {
    static rt::Array<rt::String>* names = nullptr;  // static storage: a collector root
    static rt::DynRecord* readFrom = nullptr;       // the sheet they were read from
    rt::DynRecord* sheet = Data::room ? Data::room->sheet : nullptr;
    if (!sheet) throw rt::Error(u"No room sheet loaded");
    if (names && readFrom == sheet) return names;
    names = nullptr;
    rt::Dyn columns = sheet->get(u"columns");
    if (!columns.isNull()) {
        for (const rt::Dyn& c : *columns.asArray()) {
            rt::DynRecord* col = c.asRecord();
            if (col->get(u"name").asString() != u"group") continue;
            auto* type = dynamic_cast<cdb::ColumnType*>(col->get(u"type").asObject());
            if (type && type->values) names = type->values;
        }
    }
    if (!names) throw rt::Error(u"The room sheet's group column names no groups");
    readFrom = sheet;
    return names;
}

}  // namespace

rt::Array<RoomTemplate*>* RoomTemplate::ALL = nullptr;

rt::Array<RoomTemplate*>* RoomTemplate::parseAll(const rt::Fn<void()>& progress) {
    if (ALL) return ALL;
    ALL = new rt::Array<RoomTemplate*>();
    rt::Float start = rt::Clock::stamp();
    rt::String startDate = rt::Date::now().toString();
    progress();
    try {
        for (rt::DynRecord* row : *Data::room->byIndex) {
            rt::Int flags = cdb::Row::getInt(row, u"flags");
            bool noFlip = (flags & FLAG_NO_FLIP) != 0;
            ALL->push(getTemplate(row, false));
            if (!noFlip) ALL->push(getTemplate(row, true));
            if (flags & FLAG_LINK_REVERSED) {
                ALL->push(getTemplate(row, false, true));
                if (!noFlip) ALL->push(getTemplate(row, true, true));
            }
            progress();
        }
    } catch (...) {
        // A half-read list would later pass for the whole one: the next call reads (and fails) again.
        ALL = nullptr;
        throw;
    }
    tool::TraceUtils::trace(u"PARSEALL TOOK " + rt::String::ofFloat(rt::Clock::stamp() - start) + u" sec  " +
                            startDate + u" " + rt::Date::now().toString());
    return ALL;
}

// -- life cycle --

RoomTemplate* RoomTemplate::getTemplate(rt::DynRecord* row, bool flip, bool linkFlip) {
    return new RoomTemplate(row, flip, linkFlip);
}

RoomTemplate::RoomTemplate(rt::DynRecord* row, bool flip, bool linkFlip) : dat(row), flip(flip) {
    rt::String path = mapPath(row);
    gcore::res::Any* res = nullptr;
    try {
        res = gcore::Res::load(path);
    } catch (const rt::Error& e) {
        if (gcore::fs::NotFound::of(e)) throw rt::Error(u"Tmx missing for room " + id() + u" with path " + path);
        throw;
    }
    read(tiled::TmxXmlParser::parseRes(res, nullptr), linkFlip);
}

RoomTemplate::RoomTemplate(rt::DynRecord* row, tiled::Tmx* map, bool flip, bool linkFlip) : dat(row), flip(flip) {
    read(map, linkFlip);
}

// -- lookups over templates --

rt::Map<rt::Int, rt::Map<rt::String, rt::Array<RoomTemplate*>*>*>* RoomTemplate::getMap(
    rt::Array<RoomTemplate*>* templates) {
    auto* out = new rt::Map<rt::Int, rt::Map<rt::String, rt::Array<RoomTemplate*>*>*>();
    for (RoomTemplate* t : *templates) {
        if (!cdb::Row::getBool(t->dat, u"active")) continue;
        rt::Int group = cdb::Row::getInt(t->dat, u"group");
        rt::String type = cdb::Row::getString(t->dat, u"type");
        if (type.isNull()) throw rt::Error(u"Null type on template " + t->id());
        if (!out->exists(group)) out->set(group, new rt::Map<rt::String, rt::Array<RoomTemplate*>*>());
        auto* byType = out->get(group);
        if (!byType->exists(type)) byType->set(type, new rt::Array<RoomTemplate*>());
        byType->get(type)->push(t);
    }
    return out;
}

ColType RoomTemplate::getCellType(rt::Int id) {
    switch (id) {
        case 0: return ColType::Empty;
        case 1: return ColType::Plain;
        case 2: return ColType::OneWay;
        case 3: return ColType::Ladder;
        case 4: return ColType::Invisible;
        case 5: return ColType::RollZone;
        case 6: return ColType::SlopeRight;
        case 7: return ColType::SlopeLeft;
        default: throw rt::Error(u"Invalid cell type: #" + num(id));
    }
}

rt::String RoomTemplate::groupName(rt::Int group) {
    rt::Array<rt::String>* names = groupNames();
    if (group < 0 || group >= names->length()) throw rt::Error(u"Unknown room group #" + num(group));
    return (*names)[group];
}

rt::String RoomTemplate::mapPath(rt::DynRecord* row) {
    return u"tiled/tmx/" + groupName(cdb::Row::getInt(row, u"group")) + u"/" + cdb::Row::getString(row, u"id") +
           u".tmx";
}

// -- questions of the map generator --

bool RoomTemplate::hasLinks(rt::Int enters, rt::Int exits) const {
    rt::Int e = 0, x = 0, b = 0;
    for (RoomTemplateLink* l : *links) {
        if (l->type == RoomLinkType::Enter) e++;
        else if (l->type == RoomLinkType::Exit) x++;
        else b++;
    }
    if (e >= enters && x >= exits) return true;
    return b + std::min<rt::Int>(0, e - enters) + std::min<rt::Int>(0, x - exits) >= 0;
}

rt::Array<rt::Array<RoomTemplateLink*>*>* RoomTemplate::getExitLinkCombos(
    rt::Int count, rt::Array<RoomTemplateLink*>* excluded) const {
    auto* candidates = new rt::Array<RoomTemplateLink*>();
    for (RoomTemplateLink* l : *links)
        if (l->type != RoomLinkType::Enter && !(excluded && excluded->contains(l))) candidates->push(l);
    rt::Int n = candidates->length();
    if (n < count)
        throw rt::Error(u"not enough exits for template " + name + u" (" + num(n) + u" instead of  " + num(count) +
                        u")");
    auto* out = new rt::Array<rt::Array<RoomTemplateLink*>*>();
    if (count <= 0) {
        out->push(new rt::Array<RoomTemplateLink*>());
        return out;
    }
    // C(n, count) subsets, walked by Gosper's rule from the lowest count bits.
    std::int64_t subsets = 1;
    for (rt::Int i = 0; i < count; i++) subsets = subsets * (n - i) / (i + 1);
    std::int64_t m = (std::int64_t{1} << count) - 1;
    for (std::int64_t s = 0; s < subsets; s++) {
        auto* combo = new rt::Array<RoomTemplateLink*>();
        for (rt::Int i = 0; i < n; i++)
            if (m & (std::int64_t{1} << i)) combo->push((*candidates)[i]);
        out->push(combo);
        if (combo->length() > 1) {
            auto* reversed = new rt::Array<RoomTemplateLink*>();
            for (rt::Int i = combo->length() - 1; i >= 0; i--) reversed->push((*combo)[i]);
            out->push(reversed);
        }
        std::int64_t low = m & -m;
        std::int64_t ripple = m + low;
        m = (((m ^ ripple) / low) >> 2) | ripple;
    }
    return out;
}

rt::Array<RndBlock*>* RoomTemplate::getVariant(libs::Rand* rnd) const {
    rt::Int n = rndBlocks->length();
    rt::Int r = rnd->random(static_cast<rt::Int>(std::int64_t{1} << n));
    auto* out = new rt::Array<RndBlock*>();
    for (rt::Int i = 0; i < n; i++)
        if ((r >> i) & 1) out->push((*rndBlocks)[i]);
    return out;
}

bool RoomTemplate::hasLinkAt(rt::Int x, rt::Int y) const {
    for (RoomTemplateLink* l : *links)
        for (tool::CPoint* p : *l->deziz)
            if (p->cx == x && p->cy == y) return true;
    return false;
}

bool RoomTemplate::hasZDoors(rt::Array<RoomNode::ZLink*>* zLinks) const {
    if (!zLinks || zLinks->length() == 0) return true;
    rt::Int doors = 0;
    for (Marker* m : *markers)
        if (m->kind == u"ZDoor") doors++;
    if (doors < zLinks->length()) return false;
    for (RoomNode::ZLink* z : *zLinks) {
        if (z->doorId.isNull()) continue;
        bool found = false;
        for (Marker* m : *markers)
            if (m->kind == u"ZDoor" && m->customId == z->doorId) found = true;
        if (!found) return false;
    }
    return true;
}

// -- reading steps --

rt::Array<rt::Array<tool::CPoint*>*>* RoomTemplate::getGroups(rt::Int id, rt::Array<rt::Int>* linkIds,
                                                               rt::Array<bool>* used) {
    auto* groups = new rt::Array<rt::Array<tool::CPoint*>*>();
    const rt::Int dx[4] = {-1, 1, 0, 0};
    const rt::Int dy[4] = {0, 0, -1, 1};
    for (rt::Int y = 0; y < hei; y++)
        for (rt::Int x = 0; x < wid; x++) {
            rt::Int i = x + y * wid;
            if ((*used)[i] || (*linkIds)[i] != id) continue;
            (*used)[i] = true;
            auto* group = new rt::Array<tool::CPoint*>();
            group->push(new tool::CPoint(x, y));
            for (rt::Int k = 0; k < group->length(); k++) {
                tool::CPoint* p = (*group)[k];
                for (rt::Int d = 0; d < 4; d++) {
                    rt::Int nx = p->cx + dx[d], ny = p->cy + dy[d];
                    if (nx < 0 || ny < 0 || nx >= wid || ny >= hei) continue;
                    rt::Int j = nx + ny * wid;
                    if ((*used)[j] || (*linkIds)[j] != id) continue;
                    (*used)[j] = true;
                    group->push(new tool::CPoint(nx, ny));
                }
            }
            groups->push(group);
        }
    return groups;
}

void RoomTemplate::addHLinks(rt::Int id, rt::Int s, rt::Array<rt::Int>* linkIds, rt::Array<bool>* used) {
    for (rt::Array<tool::CPoint*>* group : *getGroups(id, linkIds, used)) {
        auto* l = new RoomTemplateLink();
        l->deziz = group;
        l->vert = false;
        bool door = false;
        rt::Int minY = INT32_MAX, maxY = INT32_MIN;
        for (tool::CPoint* p : *group) {
            bool left = p->cx == 0, right = p->cx == wid - 1;
            if (!left && !right) continue;
            l->dir = left ? LinkDirection::Left : LinkDirection::Right;
            minY = std::min(minY, p->cy);
            maxY = std::max(maxY, p->cy);
            if (p->cy + 1 < hei && isSolid(colAt(p->cx, p->cy + 1))) {
                door = true;
                l->doorX = p->cx;
                l->doorY = p->cy;
                if (s == 0) l->type = RoomLinkType::EnterOrExit;
                else if ((s > 0) == left) l->type = RoomLinkType::Enter;
                else l->type = RoomLinkType::Exit;
            }
        }
        if (!door) throw rt::Error(u"invalid horizontal link group " + l->toString() + u" in room " + name);
        l->size = maxY - minY + 1;
        links->push(l);
    }
}

void RoomTemplate::addVLinks(rt::Int id, rt::Int s, rt::Array<rt::Int>* linkIds, rt::Array<bool>* used) {
    for (rt::Array<tool::CPoint*>* group : *getGroups(id, linkIds, used)) {
        auto* l = new RoomTemplateLink();
        l->deziz = group;
        l->vert = true;
        bool door = false;
        rt::Int minX = INT32_MAX, maxX = INT32_MIN;
        for (tool::CPoint* p : *group) {
            bool top = p->cy == 0, bottom = p->cy == hei - 1;
            if (!top && !bottom) continue;
            l->dir = top ? LinkDirection::Up : LinkDirection::Down;
            minX = std::min(minX, p->cx);
            maxX = std::max(maxX, p->cx);
            if (p->cx > 0 && colAt(p->cx - 1, p->cy) == ColType::Plain) {
                door = true;
                l->doorX = p->cx;
                l->doorY = p->cy;
                if (s == 0) l->type = RoomLinkType::EnterOrExit;
                else if ((s > 0) == top) l->type = RoomLinkType::Enter;
                else l->type = RoomLinkType::Exit;
            }
        }
        if (!door) {
            // A group that never reaches the edge reports the columns it spans.
            if (minX > maxX)
                for (tool::CPoint* p : *group) {
                    minX = std::min(minX, p->cx);
                    maxX = std::max(maxX, p->cx);
                }
            throw rt::Error(u"invalid vertical link group " + l->toString() + u" in room " + name + u" (minX: " +
                            num(minX) + u", maxX: " + num(maxX) + u")");
        }
        l->size = maxX - minX + 1;
        links->push(l);
    }
}

void RoomTemplate::addRndBlocks(rt::Int id, RndBlockType type, rt::Array<rt::Int>* linkIds, rt::Array<bool>* used) {
    for (rt::Array<tool::CPoint*>* group : *getGroups(id, linkIds, used)) {
        auto* b = new RndBlock();
        b->type = type;
        b->deziz = group;
        rndBlocks->push(b);
    }
}

// -- private --

void RoomTemplate::read(tiled::Tmx* map, bool linkFlip) {
    wid = map->width;
    hei = map->height;
    cols = new rt::Array<ColType>(wid * hei);
    name = id() + (flip ? rt::String(u" <=>") : rt::String(u"")) + (linkFlip ? rt::String(u" (LF)") : rt::String(u""));
    readCols(map);
    checkCols();
    rt::Array<rt::Int>* linkIds = readLinkIds(map);
    auto* used = new rt::Array<bool>(wid * hei);
    checkLinkCells(linkIds);

    rndBlocks = new rt::Array<RndBlock*>();
    addRndBlocks(7, RndBlockType::Add, linkIds, used);
    addRndBlocks(8, RndBlockType::Del, linkIds, used);

    links = new rt::Array<RoomTemplateLink*>();
    addHLinks(2, flip ? -1 : 1, linkIds, used);
    addHLinks(4, flip ? 1 : -1, linkIds, used);
    addHLinks(5, 0, linkIds, used);
    addVLinks(1, -1, linkIds, used);
    addVLinks(3, 1, linkIds, used);
    addVLinks(6, 0, linkIds, used);
    if (linkFlip)
        for (RoomTemplateLink* l : *links) {
            if (l->type == RoomLinkType::Enter) l->type = RoomLinkType::Exit;
            else if (l->type == RoomLinkType::Exit) l->type = RoomLinkType::Enter;
        }

    readMarkers(map);
    mobs = new rt::Array<Mob*>();
    addRects();
    possibleExits = 0;
    for (RoomTemplateLink* l : *links)
        if (l->type != RoomLinkType::Enter) possibleExits++;
}

void RoomTemplate::readCols(tiled::Tmx* map) {
    tiled::TmxTileLayer* col = map->rootLayer->findTileLayer(u"col");
    if (!col) throw rt::Error(u"Missing layer col in room " + id());
    rt::Int colFirst = map->tilesetGIDs->exists(u"col") ? map->tilesetGIDs->get(u"col") : 0;
    for (rt::Int y = 0; y < hei; y++)
        for (rt::Int x = 0; x < wid; x++) {
            rt::Int sx = flip ? wid - 1 - x : x;
            rt::Int at = sx + y * map->width;
            rt::Int raw = at < col->data->length() ? (*col->data)[at] & tiled::Tmx::CLEAR_UPPER_BITS : 0;
            rt::Int cellId = 0;
            if (raw != 0) {
                rt::Int k = raw - colFirst;
                if (k >= MAX_COL_CELL_ID)
                    throw rt::Error(u"Illegal col cell! #" + num(k + 1) + u" at " + num(x) + u"," + num(y) + u" in " +
                                    id());
                cellId = k + 1;
            }
            ColType t = getCellType(cellId);
            if (flip && t == ColType::SlopeLeft) t = ColType::SlopeRight;
            else if (flip && t == ColType::SlopeRight) t = ColType::SlopeLeft;
            (*cols)[x + y * wid] = t;
        }
}

void RoomTemplate::checkCols() const {
    rt::Int group = cdb::Row::getInt(dat, u"group");
    bool ladderEdges = group == GROUP_QUEEN_TRANSITION || group == GROUP_LIGHTHOUSE;
    for (rt::Int x = 0; x < wid; x++)
        for (rt::Int y = 0; y < hei; y++) {
            ColType t = colAt(x, y);
            if (t == ColType::Ladder) {
                bool bad = false;
                if ((y == 0 || y == hei - 1) && !ladderEdges) bad = true;
                // Nothing above the top row to check in the groups that allow it there.
                if (y > 0 && !isBlockingOrClimbable(colAt(x, y - 1))) bad = true;
                if (y < hei - 1 && !ladderEdges && !isBlockingOrClimbable(colAt(x, y + 1))) bad = true;
                if (bad) throw rt::Error(u"Invalid ladder on " + id() + u" at [" + num(x) + u"," + num(y) + u"]");
            }
            if (t == ColType::Empty && y > 0 && y < hei - 1 && colAt(x, y - 1) == ColType::Plain &&
                colAt(x, y + 1) == ColType::Plain)
                throw rt::Error(u"Missing RollZone on " + id() + u" at [" + num(x) + u"," + num(y) + u"]");
        }
}

rt::Array<rt::Int>* RoomTemplate::readLinkIds(tiled::Tmx* map) {
    tiled::TmxTileLayer* lnk = map->rootLayer->findTileLayer(u"lnk");
    if (!lnk) throw rt::Error(u"Missing layer lnk in room " + id());
    rt::Int lnkFirst = map->tilesetGIDs->exists(u"lnk") ? map->tilesetGIDs->get(u"lnk") : 0;
    auto* ids = new rt::Array<rt::Int>(wid * hei);
    for (rt::Int y = 0; y < hei; y++)
        for (rt::Int x = 0; x < wid; x++) {
            rt::Int at = x + y * wid;
            rt::Int raw = at < lnk->data->length() ? (*lnk->data)[at] & tiled::Tmx::CLEAR_UPPER_BITS : 0;
            rt::Int v = 0;
            if (raw != 0) {
                v = raw - lnkFirst + 1;
                if (v < 1 || v > 8)
                    throw rt::Error(u"Illegal lnk cell! #" + num(v) + u" at " + num(x) + u"," + num(y) + u" in " +
                                    id());
            }
            (*ids)[at] = v;
        }
    if (flip)
        for (rt::Int y = 0; y < hei; y++)
            for (rt::Int x = 0; x < wid / 2; x++) {
                rt::Int a = x + y * wid, b = wid - 1 - x + y * wid;
                rt::Int t = (*ids)[a];
                (*ids)[a] = (*ids)[b];
                (*ids)[b] = t;
            }
    return ids;
}

void RoomTemplate::checkLinkCells(rt::Array<rt::Int>* linkIds) const {
    for (rt::Int x = 0; x < wid; x++)
        for (rt::Int y = 0; y < hei; y++) {
            ColType t = colAt(x, y);
            rt::Int l = (*linkIds)[x + y * wid];
            if (t == ColType::Empty || l < 1 || l > 6) continue;
            bool side = x == 0 || x == wid - 1;
            bool edgeRow = y == 0 || y == hei - 1;
            bool horizontal = l == 2 || l == 4 || l == 5;
            if (isSolid(t) || (horizontal && side) || (!horizontal && edgeRow))
                throw rt::Error(u"Error on " + id() + u" at [" + num(x) + u"," + num(y) + u"]: collision on link.");
        }
}

void RoomTemplate::readMarkers(tiled::Tmx* map) {
    tiled::TmxObjectLayer* layer = map->rootLayer->findObjectLayer(u"markers");
    if (!layer) throw rt::Error(u"Missing layer markers in room " + id());
    markers = new rt::Array<Marker*>();
    rt::Int errors = 0;
    rt::String report = u"";
    auto lookup = [](rt::String (*kind)(const rt::String&), const rt::String& v) {
        return v.isNull() ? v : kind(v);
    };
    for (tiled::TmxObject* o : *layer->objects) {
        try {
            rt::String kind = CdbKindsByName::getRoomMarkerKind(o->type);
            rt::DynRecord* row = Data::roomMarker->resolve(kind, true);
            if (!row)
                throw rt::Error(u"No matching roomMarker found for type " + o->type + u" at x=" + num(o->x) +
                                u", y=" + num(o->y));
            rt::Int cx = static_cast<rt::Int>(o->x / PX_PER_CELL);
            rt::Int cy = static_cast<rt::Int>(o->y / PX_PER_CELL);
            rt::Int w = static_cast<rt::Int>(o->width / PX_PER_CELL);
            rt::Int h = static_cast<rt::Int>(o->height / PX_PER_CELL);
            double xr = o->getFloat(u"xr");
            double yr = o->getFloat(u"yr");
            // A value that is not a number is as wrong as one out of range.
            if (!(xr >= -1 && xr <= 1) || !(yr >= -1 && yr <= 1))
                throw rt::Error(u"xr & yr should be in [-1,1] range");
            if (cx < 0 || cy < 0 || w < 1 || h < 1 || cx + w > wid || cy + h > hei) throw rt::Error(u"out of bounds");
            if (o->shape != tiled::TmxShape::Rectangle && o->shape != tiled::TmxShape::Point) {
                const char16_t* shapes[] = {u"Rectangle", u"Point", u"Ellipse", u"Polyline", u"Polygon"};
                rt::String shape = rt::String::fromUnits(shapes[static_cast<int>(o->shape)]);
                throw rt::Error(u"unsupported shape \"" + shape + u"\"");
            }
            if (std::fmod(o->width, PX_PER_CELL) != 0 || std::fmod(o->height, PX_PER_CELL) != 0)
                throw rt::Error(u"marker has non-integer dimensions");
            if (flip) {
                cx = wid - (cx + w);
                if (xr != 0) xr = 1 - xr;
            }
            // A zero read from the map means "not set": the marker kind's default applies.
            if (xr == 0) xr = cdb::Row::getOptFloat(row, u"defaultXr").value_or(0.0);
            if (yr == 0) yr = cdb::Row::getOptFloat(row, u"defaultYr").value_or(0.0);
            rt::Int dir = o->getInt(u"dir", 1);
            if (o->hasProperty(u"dir") && flip) dir = -dir;
            auto* m = new Marker(cx, cy, kind, w, h, xr, yr, dir, o->getString(u"customId"),
                                 lookup(&CdbKindsByName::getMobKind, o->getString(u"mob")),
                                 lookup(&CdbKindsByName::getItemKind, o->getString(u"item")),
                                 lookup(&CdbKindsByName::getLightConfKind, o->getString(u"light")),
                                 lookup(&CdbKindsByName::getLevelKind, o->getString(u"level")),
                                 lookup(&CdbKindsByName::getLayerKind, o->getString(u"layer")),
                                 o->getString(u"offset"), o->getString(u"playMode"), o->getString(u"playSpeed"),
                                 o->getString(u"blendMode"), o->getString(u"color"), o->getString(u"color2"),
                                 o->getBool(u"ignoreTwitch", false), o->getString(u"rotation"));
            if (kind == u"VineLadderUp" && cy > 0) {
                for (rt::Int y = cy - 1;; y--) {
                    ColType t = colAt(cx, y);
                    if (t == ColType::Invisible) break;
                    if (y == 0)
                        throw rt::Error(u"out of bounds : it must have an invisible collision above Vine Ladder");
                    if (t != ColType::Empty) throw rt::Error(u"Invisible collision missing above");
                }
            }
            if (kind == u"VineLadderDown" && cy + 1 < hei && colAt(cx, cy + 1) == ColType::Plain)
                throw rt::Error(u"Invisible collision missing underneath");
            markers->push(m);
        } catch (const rt::Error& e) {
            if (e.kind() != rt::ErrorKind::Message) throw;
            errors++;
            report += o->type + u"#" + num(o->id) + u": " + e.message() + u"\n";
        }
    }
    if (errors > 0) throw rt::Error(num(errors) + u" errors in " + id() + u".tmx.\n" + report);
}

void RoomTemplate::addRects() {
    rects = new rt::Array<RoomRect*>();
    rects->push(new RoomRect(nullptr, 0, 0, wid, hei, false));
    rt::Int flags = cdb::Row::getInt(dat, u"flags");
    if ((flags & FLAG_SHAFTS) == FLAG_SHAFTS) {
        rt::Int y = hei - 1;
        rt::Int a = -1, b = -1;  // the run of openings under way
        auto close = [&] {
            if (a < 0) return;
            rt::Int x0 = a < 2 ? 0 : a - 1;
            rt::Int x1 = std::min(b + 2, wid);
            rects->push(new RoomRect(nullptr, x0, hei, x1 - x0, SHAFT_DEPTH, false));
            a = b = -1;
        };
        for (rt::Int x = 0; x < wid; x++) {
            if (hasLinkAt(x, y)) continue;  // a door neither opens nor closes a run
            ColType t = colAt(x, y);
            if (t == ColType::Empty || t == ColType::OneWay) {
                if (a < 0) a = x;
                b = x;
            } else {
                close();
            }
        }
        close();
    }
    if (id() == u"ClockTowerExit") rects->push(new RoomRect(nullptr, 0, -SHAFT_DEPTH, wid, SHAFT_DEPTH, false));
    for (Marker* m : *markers) {
        if (m->kind != u"ViewportLimit") continue;
        if (m->width == wid) rects->push(new RoomRect(nullptr, -5000, m->cy, 10000, m->height, true));
        else if (m->height == hei) rects->push(new RoomRect(nullptr, m->cx, -5000, m->width, 10000, true));
        else throw rt::Error(u"Invalid ViewportLimit marker in " + id());
    }
}

rt::String RoomTemplate::id() const { return cdb::Row::getString(dat, u"id"); }

}  // namespace level
