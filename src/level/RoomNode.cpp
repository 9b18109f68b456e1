#include "level/RoomNode.h"

#include "Data.h"
#include "_Data/Room_group_Impl_.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "level/LevelStruct.h"
#include "level/RoomTemplateLink.h"
#include "libs/Rand.h"
#include "rt/Error.h"

namespace level {

namespace {

constexpr rt::Int NO_DISTANCE = 999;

rt::String groupName(rt::Int group) {
    rt::Array<rt::String>* names = _Data::Room_group_Impl_::get_NAMES();
    if (group >= 0 && group < names->length()) return (*names)[group];
    return rt::String::ofInt(group);
}

rt::String joinEnds(rt::Array<rt::String>* ends) {
    if (!ends) return u"null";
    if (ends->length() == 1) return (*ends)[0];
    rt::String s = u"[";
    for (rt::Int i = 0; i < ends->length(); i++) {
        if (i > 0) s += u",";
        s += (*ends)[i];
    }
    return s + u"]";
}

bool isGateType(const rt::String& t) {
    return t == u"LadderGate" || t == u"TeleportGate" || t == u"BreakableGroundGate" || t == u"WallJumpGate" ||
           t == u"TimedDoor";
}

template <class T>
void copyIfSet(std::optional<T>& to, const std::optional<T>& from) {
    if (from.has_value()) to = from;
}

void copyIfSet(rt::String& to, const rt::String& from) {
    if (!from.isNull()) to = from;
}

}  // namespace

RoomNode::RoomNode(const rt::String& rType, rt::Int group, LevelStruct* struct_, const rt::String& uid)
    : struct_(struct_), rType(rType), group(group) {
    setUID(uid);
}

void RoomNode::setUID(const rt::String& newUid) {
    if (!newUid.isNull() && !uid.isNull() && newUid == uid) return;
    if (!struct_) {
        uid = newUid;
        return;
    }
    rt::String base = newUid.isNull() ? rType : newUid;
    if (!uid.isNull() && uid.length() > 0) struct_->nodes->remove(uid);
    rt::String key = base;
    for (rt::Int k = 1; struct_->nodes->exists(key); k++) key = base + rt::String::ofInt(k);
    uid = key;
    struct_->nodes->set(key, this);
    struct_->all->push(this);
}

void RoomNode::forceTemplate(const rt::String& templateId) {
    rt::DynRecord* row = Data::room->resolve(templateId);
    forcedTemplate = row;
    rType = cdb::Row::getString(row, u"type");
    group = cdb::Row::getInt(row, u"group");
}

rt::String RoomNode::toString() const {
    rt::String forced = forcedTemplate ? cdb::Row::getString(forcedTemplate, u"id") : rt::String::empty();
    return uid + u"(id=" + rt::String::ofInt(id) + u",rType=" + rType + u",g=" + groupName(group) + u",forced=" +
           forced + u",d=" + rt::String::ofInt(spawnDistance) + u")";
}

// -- tree links --

RoomNode* RoomNode::set_parent(RoomNode* p) {
    if (p == this) throw rt::Error(u"RoomNode cannot be its own parent");
    // Refused before the node leaves its old parent, so that a failed move leaves the tree whole.
    if (p && isChild(p)) throw rt::Error(u"RoomNode error: " + p->toString() + u" is a child of " + toString());
    if (parent) listOf(parent)->remove(this);
    rt::Int depth = 0;
    if (p) {
        listOf(p)->push(this);
        depth = p->spawnDistance + 1;
    }
    set_spawnDistance(depth);
    parent = p;
    return p;
}

void RoomNode::set_spawnDistance(rt::Int d) {
    spawnDistance = d;
    for (RoomNode* c : *children) c->set_spawnDistance(d + 1);
}

void RoomNode::set_isZRoot(bool v) {
    if (parent && v != isZRoot) {
        listOf(parent)->remove(this);
        (v ? parent->zChildren : parent->children)->push(this);
    }
    isZRoot = v;
}

bool RoomNode::isInZBranch() const {
    for (const RoomNode* n = this; n; n = n->parent)
        if (n->isZRoot) return true;
    return false;
}

bool RoomNode::isChild(const RoomNode* n) const {
    for (RoomNode* c : *children)
        if (c == n || c->isChild(n)) return true;
    for (RoomNode* c : *zChildren)
        if (c == n || c->isChild(n)) return true;
    return false;
}

RoomNode* RoomNode::addZChild(RoomNode* z, std::optional<ZDoorContentClue> contentClue) {
    z->set_isZRoot(true);
    z->set_parent(this);
    rt::Int k = struct_->zLinkId++;
    auto* mine = new ZLink();
    mine->id = k;
    mine->dest = struct_->getId(z->uid);
    mine->contentClue = contentClue;
    zLinks->push(mine);
    auto* theirs = new ZLink();
    theirs->id = k;
    theirs->dest = this;
    theirs->contentClue = contentClue;
    z->zLinks->push(theirs);
    return this;
}

RoomNode* RoomNode::addBefore(RoomNode* target) {
    if (!target) throw rt::Error(u"AddBefore target is null");
    set_parent(target->parent);
    target->set_parent(this);
    return this;
}

RoomNode* RoomNode::addBefore(const rt::String& targetUid) {
    if (targetUid.isNull()) throw rt::Error(u"AddBefore target is null");
    return addBefore(resolve(targetUid));
}

RoomNode* RoomNode::addAfter(RoomNode* target) {
    if (!target) throw rt::Error(u"AddAfter target is null");
    if (target->children->length() > 0) {
        RoomNode* c = (*target->children)[0];
        c->set_parent(nullptr);
        set_parent(target);
        c->set_parent(this);
    } else {
        set_parent(target);
    }
    return this;
}

RoomNode* RoomNode::addAfter(const rt::String& targetUid) { return addAfter(resolve(targetUid)); }

RoomNode* RoomNode::branchTo(RoomNode* target) {
    if (!target) throw rt::Error(u"BranchTo target is null");
    set_parent(target);
    return this;
}

RoomNode* RoomNode::branchTo(const rt::String& targetUid) { return branchTo(resolve(targetUid)); }

RoomNode* RoomNode::addBetween(const rt::String& startUid, rt::Array<rt::String>* ends, rt::Int minDist) {
    rt::Array<RoomNode*>* list = struct_->listBetween(startUid, ends, minDist);
    if (list->isEmpty()) {
        rt::String msg = u"No node between " + startUid + u" and " + joinEnds(ends);
        if (minDist > 0) msg += u" with minDist=" + rt::String::ofInt(minDist);
        throw rt::Error(msg);
    }
    rt::Int i = struct_->rng->random(list->length());
    RoomNode* c = (*list)[i];
    RoomNode* old = c->parent;
    c->set_parent(this);
    set_parent(old);
    return this;
}

RoomNode* RoomNode::branchBetween(const rt::String& startUid, rt::Array<rt::String>* ends, rt::Int minDist,
                                  const rt::String& crossUid) {
    RoomNode* cross = struct_->createCross(crossUid.isNull() ? u"cross_" + uid : crossUid);
    cross->addBetween(startUid, ends, minDist);
    set_parent(cross);
    return this;
}

RoomNode* RoomNode::branchOrAddBetween(libs::Rand* rng, const rt::String& startUid, rt::Array<rt::String>* ends,
                                       rt::Int minDist) {
    if (rng->random(3) == 0) return branchBetween(startUid, ends, minDist);
    return addBetween(startUid, ends, minDist);
}

RoomNode* RoomNode::addToList(rt::Array<RoomNode*>* list1, rt::Array<rt::String>* list2) {
    if (list1) list1->push(this);
    if (list2) list2->push(uid);
    return this;
}

RoomNode* RoomNode::copy(LevelStruct* s, RoomNode* p, rt::Map<RoomNode*, RoomNode*>* map) {
    LevelStruct* target = (!s && !map) ? struct_ : s;
    auto* c = new RoomNode(rType, group, target, rt::String());
    c->isZRoot = isZRoot;
    c->zLinks = zLinks->copy();
    if (p) c->set_parent(p);
    c->id = id;
    c->template_ = template_;
    c->x = x;
    c->y = y;
    c->flags = flags;
    c->uid = uid;
    c->forcedTemplate = forcedTemplate;
    c->exitLevel = exitLevel;
    c->exitName = exitName;
    c->exitColor = exitColor;
    c->parentLinkConstraint = parentLinkConstraint;
    c->genData = genData;
    c->childPriority = childPriority;
    c->npcs = npcs->copy();
    for (RoomNode* ch : *children) ch->copy(s, c, map);
    for (RoomNode* ch : *zChildren) ch->copy(s, c, map);
    if (map) map->set(this, c);
    return c;
}

RoomNode* RoomNode::copyRec(RoomNode* root) {
    auto* map = new rt::Map<RoomNode*, RoomNode*>();
    RoomNode* out = root->copy(nullptr, nullptr, map);
    for (const auto& e : *map) {
        if (e.key->subTeleportTo) e.value->subTeleportTo = map->get(e.key->subTeleportTo);
    }
    return out;
}

// -- settings --

RoomNode* RoomNode::setConstraint(LinkConstraint c) {
    parentLinkConstraint = c;
    return this;
}

RoomNode* RoomNode::setChildPriority(rt::Int p) {
    childPriority = p;
    return this;
}

RoomNode* RoomNode::setExit(const rt::String& levelId) {
    exitLevel = levelId;
    return this;
}

RoomNode* RoomNode::addFlag(RoomFlag f) {
    flags |= 1 << (static_cast<rt::Int>(f) & 31);
    return this;
}

bool RoomNode::hasFlag(RoomFlag f) const { return (flags & (1 << (static_cast<rt::Int>(f) & 31))) != 0; }

RoomNode* RoomNode::addNpc(NpcId npc) {
    npcs->remove(npc);
    npcs->push(npc);
    return this;
}

RoomNode* RoomNode::addGenData(const GenData* r) {
    if (!r) return this;
    if (!genData) genData = new GenData();
    GenData* g = genData;
    copyIfSet(g->altarItemGroup, r->altarItemGroup);
    copyIfSet(g->brLegendaryMultiTreasure, r->brLegendaryMultiTreasure);
    copyIfSet(g->broken, r->broken);
    copyIfSet(g->deziz, r->deziz);
    copyIfSet(g->doorCost, r->doorCost);
    copyIfSet(g->doorCurse, r->doorCurse);
    copyIfSet(g->flaskRefill, r->flaskRefill);
    copyIfSet(g->forcePauseTimer, r->forcePauseTimer);
    copyIfSet(g->forcedMerchantType, r->forcedMerchantType);
    copyIfSet(g->isCliffPath, r->isCliffPath);
    copyIfSet(g->itemInWall, r->itemInWall);
    copyIfSet(g->itemLevelBonus, r->itemLevelBonus);
    copyIfSet(g->killsMultiTreasure, r->killsMultiTreasure);
    copyIfSet(g->locked, r->locked);
    copyIfSet(g->maxPerks, r->maxPerks);
    copyIfSet(g->mins, r->mins);
    copyIfSet(g->noHealingShop, r->noHealingShop);
    copyIfSet(g->shouldBeFlipped, r->shouldBeFlipped);
    copyIfSet(g->specificBiome, r->specificBiome);
    copyIfSet(g->subTeleportTo, r->subTeleportTo);
    copyIfSet(g->timedMultiTreasure, r->timedMultiTreasure);
    copyIfSet(g->zDoorLock, r->zDoorLock);
    if (r->zDoorType) g->zDoorType = r->zDoorType;
    return this;
}

// -- queries --

bool RoomNode::hasParent(const RoomNode* n, bool includeSelf) const {
    if (!n) return false;
    if (includeSelf && n == this) return true;
    for (const RoomNode* a = parent; a; a = a->parent)
        if (a == n) return true;
    return false;
}

bool RoomNode::isParentOf(const RoomNode* n, bool includeSelf) const {
    return n && n->hasParent(this, includeSelf);
}

bool RoomNode::hasParentType(const rt::String& type) const {
    for (const RoomNode* a = parent; a; a = a->parent)
        if (a->rType == type) return true;
    return false;
}

bool RoomNode::hasParentMetaGate(bool includeSelf) const {
    for (const RoomNode* a = includeSelf ? this : parent; a; a = a->parent)
        if (isGateType(a->rType)) return true;
    return false;
}

rt::Int RoomNode::parentDistanceType(const rt::String& type, bool includeSelf) const {
    if (includeSelf && rType == type) return 0;
    rt::Int d = 1;
    for (const RoomNode* a = parent; a; a = a->parent, d++)
        if (a->rType == type) return d;
    return NO_DISTANCE;
}

rt::Int RoomNode::calcDistanceCond(const rt::Fn<bool(RoomNode*)>& cond, bool includeSelf) {
    auto* visited = new rt::Map<rt::String, bool>();
    auto* queue = new rt::Array<RoomNode*>();
    auto* dists = new rt::Array<rt::Int>();
    queue->push(this);
    dists->push(0);
    visited->set(uid, true);
    for (rt::Int head = 0; head < queue->length(); head++) {
        RoomNode* n = (*queue)[head];
        rt::Int d = (*dists)[head];
        if ((n != this || includeSelf) && cond(n)) return d;
        auto visit = [&](RoomNode* m) {
            if (!m || visited->exists(m->uid)) return;
            visited->set(m->uid, true);
            queue->push(m);
            dists->push(d + 1);
        };
        visit(n->parent);
        for (RoomNode* c : *n->children) visit(c);
    }
    return NO_DISTANCE;
}

rt::Int RoomNode::calcTypeDistance(const rt::String& type, bool includeSelf) {
    return calcDistanceCond([type](RoomNode* n) { return n->rType == type; }, includeSelf);
}

RoomNode* RoomNode::getRoot() {
    RoomNode* n = this;
    while (n->parent) n = n->parent;
    return n;
}

RoomNode* RoomNode::searchChildren(const rt::String& type) {
    if (rType == type) return this;
    for (RoomNode* c : *children) {
        RoomNode* f = c->searchChildren(type);
        if (f) return f;
    }
    return nullptr;
}

rt::Int RoomNode::countParents() const {
    rt::Int n = 0;
    for (const RoomNode* a = parent; a; a = a->parent) n++;
    return n;
}

rt::Int RoomNode::countChildrenRec(const rt::Fn<bool(RoomNode*)>& filter) const {
    rt::Int n = 0;
    for (RoomNode* c : *children) {
        if (filter && !filter(c)) continue;
        n += 1 + c->countChildrenRec(nullptr);
    }
    return n;
}

RoomNode* RoomNode::resolve(const rt::String& targetUid) const {
    if (!struct_) throw rt::Error(u"Node " + targetUid + u" not found");
    return struct_->getId(targetUid);
}

}  // namespace level
