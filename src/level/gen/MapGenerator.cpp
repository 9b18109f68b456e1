#include "level/gen/MapGenerator.h"

#include <cmath>

#include "cdb/Row.h"
#include "level/RoomFlag.h"
#include "level/gen/TemplateCatalog.h"
#include "libs/Rand.h"
#include "libs/misc/Lib.h"
#include "rt/Error.h"

namespace level::gen {

namespace {

using LinkList = rt::Array<RoomTemplateLink*>;
using ComboList = rt::Array<LinkList*>;

// Room types whose repeated templates cost the layout its score.
bool countsForRepeat(const rt::String& type) {
    return type == u"BasicKeyDoor" || type == u"Combat" || type == u"Corridor" || type == u"Teleport";
}

rt::Fn<rt::Int(rt::Int)> drawOf(libs::Rand* rnd) {
    return [rnd](rt::Int n) { return rnd->random(n); };
}

bool hasParentLink(RoomNode* node) { return node->parent && !node->isZRoot; }

}  // namespace

MapGenerator::MapGenerator(rt::DynRecord* ldat, RoomNode* root, libs::Rand* rnd, LayoutAttempt* res,
                           rt::Fn<void()> ltick, TemplateCatalog* catalog)
    : ldat(ldat), root(root), rnd(rnd), res(res), ltick(ltick ? ltick : rt::Fn<void()>([] {})), catalog(catalog) {
    for (RoomTemplate* t : *catalog->parseAll(this->ltick)) {
        rt::String id = roomId(t);
        if (id.isNull() || id.length() == 0) continue;
        allTemplates->push(t);
        tplUseCounts->set(id, 0);
    }
    templates = new rt::Map<rt::Int, rt::Map<rt::String, rt::Array<RoomTemplate*>*>*>();
    for (RoomTemplate* t : *allTemplates) {
        rt::DynRecord* row = catalog->dat(t);
        if (!cdb::Row::getBool(row, u"active")) continue;
        rt::Int group = cdb::Row::getInt(row, u"group");
        rt::String type = cdb::Row::getString(row, u"type");
        if (type.isNull()) throw rt::Error(u"Null type on template " + roomId(t));
        auto** byType = templates->getPtr(group);
        if (!byType) {
            templates->set(group, new rt::Map<rt::String, rt::Array<RoomTemplate*>*>());
            byType = templates->getPtr(group);
        }
        auto** list = (*byType)->getPtr(type);
        if (!list) {
            (*byType)->set(type, new rt::Array<RoomTemplate*>());
            list = (*byType)->getPtr(type);
        }
        (*list)->push(t);
    }
}

void MapGenerator::generate() {
    res->stack = res->stack->concat(sortChildrenAndGetZRoots());
    while (!valid) {
        tries++;
        valid = tryGenerateMap();
        if (valid) break;
        autoRetry--;
        if (autoRetry % 25 == 0) ltick();
        if (autoRetry <= 0) break;
    }
    rt::Int repeat = 0;
    for (const auto& e : *tplUseCounts) {
        if (e.value <= 1) continue;
        // The type of the room row behind the count; every counted id has a template.
        for (RoomTemplate* t : *allTemplates) {
            if (roomId(t) != e.key) continue;
            if (countsForRepeat(cdb::Row::getString(catalog->dat(t), u"type"))) repeat += e.value - 1;
            break;
        }
    }
    auto* r = new MapResult();
    r->valid = valid;
    r->placed = placedRooms;
    r->root = root;
    r->score = repeat * -25000;
    r->tplRepeat = repeat;
    if (!valid) {
        r->lastError = lastError;
        r->rects = rects;
    }
    res->maps->push(r);
}

rt::Array<RoomNode*>* MapGenerator::sortChildrenAndGetZRoots() {
    auto* zRoots = new rt::Array<RoomNode*>();
    auto* stack = new rt::Array<RoomNode*>();
    stack->push(root);
    while (!stack->isEmpty()) {
        RoomNode* n = stack->pop();
        n->children->sort([](RoomNode* a, RoomNode* b) { return b->childPriority - a->childPriority; });
        for (RoomNode* c : *n->children) stack->push(c);
        for (RoomNode* z : *n->zChildren) zRoots->push(z);
    }
    return zRoots;
}

bool MapGenerator::tryGenerateMap() {
    auto* queue = new rt::Array<RoomNode*>();
    queue->push(root);
    for (rt::String& k : *tplUseCounts->keys()) tplUseCounts->set(k, 0);

    rt::Array<RoomTemplate*>* c = getTemplates(root, u"Corridor");
    rt::Int i = rnd->random(c->length());
    root->template_ = c->isEmpty() ? nullptr : (*c)[i];
    if (!root->template_) throw rt::Error(u"No template for the first room " + root->toString());
    placedRooms = new rt::Array<RoomNode*>();
    placedRooms->push(root);
    rects = new rt::Array<RoomRect*>();
    addRects(root, rects);
    xMin = 0;
    xMax = catalog->wid(root->template_);
    yMin = 0;
    yMax = catalog->hei(root->template_);

    while (!queue->isEmpty()) {
        RoomNode* n = queue->shift();
        ComboList* combos = nullptr;
        if (n->children->length() >= 3) {
            combos = getAllValidExitCombos(n);
        } else {
            auto* excluded = new LinkList();
            if (n->parentLink) excluded->push(n->parentLink);
            combos = catalog->getExitLinkCombos(n->template_, n->children->length(), excluded);
        }
        libs::misc::Lib::shuffleArray(combos, drawOf(rnd));
        bool done = false;
        for (LinkList* combo : *combos) {
            if (tryExitCombo(n, combo)) {
                done = true;
                break;
            }
        }
        if (!done) {
            valid = false;
            n->errors++;
            lastError = n;
            return false;
        }
        for (RoomNode* child : *n->children) queue->push(child);
    }
    return true;
}

ComboList* MapGenerator::getAllValidExitCombos(RoomNode* node) {
    auto* exits = new LinkList();
    for (RoomTemplateLink* l : *catalog->links(node->template_))
        if (l->type != RoomLinkType::Enter && l != node->parentLink) exits->push(l);
    if (exits->length() < node->children->length())
        throw rt::Error(u"not enough exits for template " + catalog->name(node->template_) + u" (" +
                        rt::String::ofInt(exits->length()) + u" instead of  " +
                        rt::String::ofInt(node->children->length()) + u")");
    auto* lists = new ComboList();
    for (RoomNode* child : *node->children) {
        auto* ok = new LinkList();
        for (RoomTemplateLink* e : *exits)
            if (checkLinkConstraint(child, e)) ok->push(e);
        if (ok->isEmpty()) return new ComboList();
        lists->push(ok);
    }
    return getAllLinkSwaps(lists, nullptr);
}

ComboList* MapGenerator::getAllLinkSwaps(ComboList* lists, LinkList* used) {
    auto* out = new ComboList();
    auto* candidates = new LinkList();
    for (RoomTemplateLink* l : *(*lists)[0])
        if (!used || !used->contains(l)) candidates->push(l);
    if (lists->length() == 1) {
        for (RoomTemplateLink* l : *candidates) out->push(LinkList::of({l}));
        return out;
    }
    ComboList* rest = lists->slice(1);
    for (RoomTemplateLink* l : *candidates) {
        LinkList* nextUsed = used ? used->copy() : new LinkList();
        nextUsed->push(l);
        for (LinkList* r : *getAllLinkSwaps(rest, nextUsed)) {
            LinkList* combo = LinkList::of({l});
            for (RoomTemplateLink* x : *r) combo->push(x);
            out->push(combo);
        }
    }
    return out;
}

bool MapGenerator::tryExitCombo(RoomNode* node, LinkList* combo) {
    for (RoomNode* child : *node->children) {
        if (placedRooms->remove(child)) {
            auto* kept = new rt::Array<RoomRect*>();
            for (RoomRect* r : *rects)
                if (r->room != child) kept->push(r);
            rects = kept;
            if (child->template_) {
                rt::String id = roomId(child->template_);
                tplUseCounts->set(id, tplUseCounts->get(id) - 1);
            }
        }
        child->template_ = nullptr;
    }
    for (rt::Int j = 0; j < node->children->length(); j++) {
        auto* req = new Request();
        req->parentRoom = node;
        req->indexChild = j;
        req->childRoom = (*node->children)[j];
        req->parentLink = (*combo)[j];
        if (!tryPlaceChildren(req)) return false;
    }
    return true;
}

bool MapGenerator::tryPlaceChildren(Request* request) {
    RoomNode* child = request->childRoom;
    if (!checkLinkConstraint(child, request->parentLink)) return false;
    rt::Array<Candidate*>* candidates = getValidTemplates(request, rects);
    if (candidates->isEmpty()) return false;
    Candidate* c = chooseTemplate(candidates, request);
    child->x = c->cx;
    child->y = c->cy;
    child->template_ = c->tpl;
    child->parentLink = c->lnk;
    rt::Array<RoomTemplateLink*>* links = request->parentRoom->childrenLinks;
    while (links->length() <= request->indexChild) links->push(nullptr);
    (*links)[request->indexChild] = request->parentLink;
    rt::String id = roomId(c->tpl);
    tplUseCounts->set(id, tplUseCounts->get(id) + 1);
    xMin = std::min(xMin, child->x);
    yMin = std::min(yMin, child->y);
    xMax = std::max(xMax, child->x + catalog->wid(c->tpl));
    yMax = std::max(yMax, child->y + catalog->hei(c->tpl));
    placedRooms->push(child);
    addRects(child, rects);
    return true;
}

MapGenerator::Candidate* MapGenerator::chooseTemplate(rt::Array<Candidate*>* candidates, Request* request) {
    setTemplatesScore(candidates, request);
    candidates->sort([](Candidate* a, Candidate* b) { return b->score - a->score; });
    rt::Int fresh = 0;
    for (Candidate* c : *candidates)
        if (c->useCount == 0) fresh++;
    rt::Int k = tries / 50 + 3;
    rt::Int top = (fresh >= 1 && fresh < k && tries < MAX_TRIES / 4) ? fresh : k;
    rt::Int m = std::min(top, candidates->length());
    rt::Int i = rnd->random(m);
    return candidates->get(i);
}

void MapGenerator::setTemplatesScore(rt::Array<Candidate*>* candidates, Request*) {
    libs::misc::Lib::shuffleArray(candidates, drawOf(rnd));
    bool compact = (genFlags() & 1) == 0 && levelGroup() != 3 && placedRooms->length() >= 6;
    for (Candidate* c : *candidates) {
        if (compact) {
            rt::Int w = std::max(xMax, c->cx + catalog->wid(c->tpl)) - std::min(xMin, c->cx);
            rt::Int h = std::max(yMax, c->cy + catalog->hei(c->tpl)) - std::min(yMin, c->cy);
            if (w < 90) w = 90;
            if (h < 90) h = 90;
            c->score -= static_cast<rt::Int>(std::sqrt(static_cast<double>(w * w + h * h)) / 10);
        }
        c->score -= 200 * c->useCount;
    }
}

bool MapGenerator::checkLinkConstraint(RoomNode* child, RoomTemplateLink* link) {
    switch (child->parentLinkConstraint) {
        case LinkConstraint::All: return true;
        case LinkConstraint::NeverDown: return link->dir != LinkDirection::Down;
        case LinkConstraint::NeverUp: return link->dir != LinkDirection::Up;
        case LinkConstraint::NeverRight: return link->dir != LinkDirection::Right;
        case LinkConstraint::NeverLeft: return link->dir != LinkDirection::Left;
        case LinkConstraint::HorizontalOnly: return !link->vert;
        case LinkConstraint::VerticalOnly: return link->vert;
        case LinkConstraint::HorizontalLevelDirOnly: return !link->vert && get_levelLeftToRight() == (link->doorX > 0);
        case LinkConstraint::RightOnly: return link->dir == LinkDirection::Right;
        case LinkConstraint::LeftOnly: return link->dir == LinkDirection::Left;
        case LinkConstraint::UpOnly: return link->dir == LinkDirection::Up;
        case LinkConstraint::DownOnly: return link->dir == LinkDirection::Down;
    }
    return false;
}

void MapGenerator::addRects(RoomNode* node, rt::Array<RoomRect*>* list) {
    for (RoomRect* r : *catalog->rects(node->template_))
        list->push(new RoomRect(node, node->x + r->x, node->y + r->y, r->wid, r->hei, r->canOverlap));
}

rt::Array<MapGenerator::Candidate*>* MapGenerator::getValidTemplates(Request* request, rt::Array<RoomRect*>* placed) {
    auto* out = new rt::Array<Candidate*>();
    RoomNode* child = request->childRoom;
    RoomNode* parent = request->parentRoom;
    RoomTemplateLink* pl = request->parentLink;
    rt::Int nChildren = child->children->length();
    bool noSizeCheck = child->hasFlag(RoomFlag::NoExitSizeCheck);
    for (RoomTemplate* t : *getTemplates(child, rt::String())) {
        LinkList* links = catalog->links(t);
        if (links->length() <= nChildren) continue;
        for (RoomTemplateLink* f : *links) {
            if (f->type == RoomLinkType::Exit || f->vert != pl->vert || f->dir == pl->dir) continue;
            rt::Int cx = parent->x + pl->doorX - f->doorX;
            rt::Int cy = parent->y + pl->doorY - f->doorY;
            rt::Int freeExits = 0;
            for (RoomTemplateLink* p : *links) {
                if (p == f || p->type == RoomLinkType::Enter) continue;
                if (noSizeCheck || exitProbe(p)->checkFit(placed, cx, cy)) freeExits++;
            }
            if (freeExits < nChildren) continue;
            bool fits = true;
            for (RoomRect* r : *catalog->rects(t)) {
                if (!r->checkFit(placed, cx, cy)) {
                    fits = false;
                    break;
                }
            }
            if (!fits) continue;
            auto* c = new Candidate();
            c->tpl = t;
            c->lnk = f;
            c->cx = cx;
            c->cy = cy;
            c->useCount = tplUseCounts->get(roomId(t));
            out->push(c);
        }
    }
    return out;
}

rt::Array<RoomTemplate*>* MapGenerator::getTemplates(RoomNode* node, const rt::String& fallbackType) {
    if (node->forcedTemplate) {
        auto* list = new rt::Array<RoomTemplate*>();
        for (RoomTemplate* t : *allTemplates)
            if (catalog->dat(t) == node->forcedTemplate) list->push(t);
        if (list->isEmpty())
            throw rt::Error(u"Template not found: " + cdb::Row::getString(node->forcedTemplate, u"id"));
        filterByNumberExit(list, node);
        filterByChildrenConstraints(list, node);
        if (!list->isEmpty()) return list;
    } else {
        auto lookup = [&](const rt::String& type) -> rt::Array<RoomTemplate*>* {
            auto** byType = templates->getPtr(node->group);
            if (!byType || type.isNull()) return nullptr;
            auto** l = (*byType)->getPtr(type);
            return l ? *l : nullptr;
        };
        rt::Array<RoomTemplate*>* found = lookup(node->rType);
        if ((!found || found->isEmpty()) && !fallbackType.isNull()) found = lookup(fallbackType);
        rt::Array<RoomTemplate*>* list = found ? found->copy() : new rt::Array<RoomTemplate*>();
        filterByNumberExit(list, node);
        filterByChildrenConstraints(list, node);
        if (!list->isEmpty()) return list;
    }
    rt::String msg = u"No valid template for " + node->toString() + u" ## Constraints: ";
    if (node->forcedTemplate) msg += u"forceTpl=" + cdb::Row::getString(node->forcedTemplate, u"id") + u"; ";
    if (hasParentLink(node)) msg += u"parent=1; ";
    if (node->children->length() > 0) msg += u"children=" + rt::String::ofInt(node->children->length()) + u"; ";
    msg += u"zDoors=";
    if (node->zLinks->isEmpty()) {
        msg += u"-none-";
    } else {
        for (rt::Int i = 0; i < node->zLinks->length(); i++) {
            if (i > 0) msg += u",";
            rt::String d = (*node->zLinks)[i]->doorId;
            msg += d.isNull() ? rt::String(u"null") : d;
        }
    }
    throw rt::Error(msg + u"; ");
}

void MapGenerator::filterByNumberExit(rt::Array<RoomTemplate*>* list, RoomNode* node) {
    rt::Int enters = hasParentLink(node) ? 1 : 0;
    rt::Int exits = node->children->length();
    auto* kept = new rt::Array<RoomTemplate*>();
    for (RoomTemplate* t : *list)
        if (catalog->hasLinks(t, enters, exits) && catalog->hasZDoors(t, node->zLinks)) kept->push(t);
    list->clear();
    for (RoomTemplate* t : *kept) list->push(t);
}

void MapGenerator::filterByChildrenConstraints(rt::Array<RoomTemplate*>* list, RoomNode* node) {
    rt::Int needH = 0, needV = 0, needRight = 0, needLeft = 0, needUp = 0, needDown = 0;
    rt::Int notDown = 0, notUp = 0, notRight = 0, notLeft = 0;
    for (RoomNode* c : *node->children) {
        switch (c->parentLinkConstraint) {
            case LinkConstraint::HorizontalOnly:
            case LinkConstraint::HorizontalLevelDirOnly: needH++; break;
            case LinkConstraint::RightOnly: needH++, needRight++; break;
            case LinkConstraint::LeftOnly: needH++, needLeft++; break;
            case LinkConstraint::VerticalOnly: needV++; break;
            case LinkConstraint::UpOnly: needV++, needUp++; break;
            case LinkConstraint::DownOnly: needV++, needDown++; break;
            case LinkConstraint::NeverDown: notDown++; break;
            case LinkConstraint::NeverUp: notUp++; break;
            case LinkConstraint::NeverRight: notRight++; break;
            case LinkConstraint::NeverLeft: notLeft++; break;
            case LinkConstraint::All: break;
        }
    }
    auto* kept = new rt::Array<RoomTemplate*>();
    for (RoomTemplate* t : *list) {
        rt::Int h = 0, left = 0, right = 0, v = 0, up = 0, down = 0;
        for (RoomTemplateLink* l : *catalog->links(t)) {
            if (!l->vert) {
                h++;
                (l->doorX == 0 ? left : right)++;
            } else {
                v++;
                (l->doorY == 0 ? up : down)++;
            }
        }
        if (h >= needH && v >= needV && up >= needUp && down >= needDown && right >= needRight && left >= needLeft &&
            v + left >= notRight && v + right >= notLeft && h + down >= notUp && up + h >= notDown)
            kept->push(t);
    }
    list->clear();
    for (RoomTemplate* t : *kept) list->push(t);
}

bool MapGenerator::get_levelLeftToRight() {
    if ((genFlags() & 1) == 0) return true;
    if (!root->template_) return true;
    LinkList* links = catalog->links(root->template_);
    if (links->length() > 1) return true;
    if (links->length() == 1) return (*links)[0]->doorX != 0;
    return true;
}

rt::String MapGenerator::roomId(RoomTemplate* t) { return cdb::Row::getString(catalog->dat(t), u"id"); }

rt::Int MapGenerator::genFlags() {
    if (!ldat) return 0;
    rt::DynRecord* fp = cdb::Row::getRecord(ldat, u"flagsProps");
    return fp ? cdb::Row::getInt(fp, u"genFlags") : 0;
}

rt::Int MapGenerator::levelGroup() { return ldat ? cdb::Row::getInt(ldat, u"group") : 0; }

RoomRect* MapGenerator::exitProbe(RoomTemplateLink* p) {
    if (p->vert) return new RoomRect(nullptr, p->doorX, p->doorY < 1 ? -24 : p->doorY, p->size, 24);
    return new RoomRect(nullptr, p->doorX < 1 ? -24 : p->doorX, p->doorY - p->size + 1, 24, p->size);
}

}  // namespace level::gen
