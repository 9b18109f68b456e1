#include "tool/BoilerRoomNavigation.h"

#include <cmath>
#include <cstdlib>

#include "Entity.h"
#include "level/LevelMap.h"
#include "pr/Level.h"
#include "rt/Sort.h"

tool::BoilerRoomNavigation* tool::BoilerRoomNavigation::instance = nullptr;

namespace {

// Tenths of a cell: straight steps exactly, diagonal distances rounded down.
rt::Int distance(rt::Int ax, rt::Int ay, rt::Int bx, rt::Int by) {
    rt::Int dx = std::abs(ax - bx), dy = std::abs(ay - by);
    if (dx != 0 && dy != 0) return static_cast<rt::Int>(std::floor(std::sqrt(static_cast<double>(dx * dx + dy * dy)) * 10));
    return (dx + dy) * 10;
}

bool sameMonster(Entity* a, Entity* b) { return a == b || (a && b && a->__uid != 0 && a->__uid == b->__uid); }

}  // namespace

tool::BoilerRoomNavigation* tool::BoilerRoomNavigation::construct(pr::Level* level) {
    Process::construct(level);
    this->level = level;
    levelWidth = level->map ? level->map->wid : 0;
    instance = this;
    return this;
}

void tool::BoilerRoomNavigation::setLevel(pr::Level* level) {
    if (destroyed || isDisposed()) {
        destroyed = false;
        init();
    }
    this->level = level;
    levelWidth = level->map ? level->map->wid : 0;
    level->addChild(this);
}

void tool::BoilerRoomNavigation::pushOrUpdatePathRequest(Entity* requester, CPoint* target) {
    for (PathRequest* r : *pathRequestQueue)
        if (sameMonster(r->requester, requester)) {
            r->target = target;
            return;
        }
    auto* r = new PathRequest();
    r->requester = requester;
    r->target = target;
    pathRequestQueue->push(r);
}

void tool::BoilerRoomNavigation::cancelPathRequest(Entity* requester) {
    for (rt::Int i = 0; i < pathRequestQueue->length(); i++)
        if (sameMonster((*pathRequestQueue)[i]->requester, requester)) {
            pathRequestQueue->removeAt(i);
            return;
        }
}

void tool::BoilerRoomNavigation::update() {
    if (pathRequestQueue->isEmpty()) return;
    PathRequest* r = (*pathRequestQueue)[0];
    rt::Array<CPoint*>* path = generatePath(r->target->cx, r->target->cy, r->requester->cx, r->requester->cy);
    if (onPathGenerated) onPathGenerated(r->requester, path);
    pathRequestQueue->remove(r);
}

bool tool::BoilerRoomNavigation::isCollision(rt::Int x, rt::Int y) const {
    level::LevelMap* m = level->map;
    if (x < 0 || y < 0 || x >= m->wid || y >= m->hei) return true;
    auto word = [m](rt::Int cx, rt::Int cy) -> rt::Int {
        rt::Int i = cx + cy * m->wid;
        return (i >= 0 && i < m->collisions->length()) ? (*m->collisions)[i] : 0;
    };
    rt::Int w = word(x, y);
    if ((w & 1) == 0) return false;
    if (w & 64) return false;  // roll zones let walkers through
    if (w & 8) {
        // A one-way platform with open space below is passable; one resting on ground is not.
        if (y + 1 < m->hei && (word(x, y + 1) & 1) == 0) return false;
        if (y > 0 && (word(x, y - 1) & 512)) return false;
    }
    return true;
}

tool::BoilerRoomNavigation::SearchNode* tool::BoilerRoomNavigation::getNodeFromPosition(rt::Int x, rt::Int y) {
    rt::Int k = posToKey(x, y);
    if (SearchNode* n = nodeCache->get(k)) return n;
    auto* n = new SearchNode();
    n->x = x;
    n->y = y;
    nodeCache->set(k, n);
    return n;
}

rt::Array<tool::CPoint*>* tool::BoilerRoomNavigation::generatePath(rt::Int goalX, rt::Int goalY, rt::Int startX,
                                                                   rt::Int startY) {
    auto* open = new rt::Array<SearchNode*>();
    auto* closed = new rt::Array<SearchNode*>();
    SearchNode* current = getNodeFromPosition(startX, startY);
    open->push(current);
    // Ties of the ordering count as "before", so the sort is never asked about equal keys; the
    // runtime's merge sort stays in bounds and deterministic whatever the comparator answers.
    auto before = [](SearchNode* a, SearchNode* b) {
        if (a->fCost != b->fCost) return a->fCost < b->fCost;
        if (a->hCost != b->hCost) return a->hCost < b->hCost;
        return true;
    };
    while (!open->isEmpty()) {
        if (distance(current->x, current->y, goalX, goalY) < 16) break;
        current = open->shift();
        current->open = false;
        current->closed = true;
        closed->push(current);
        for (rt::Int x = current->x - 1; x <= current->x + 1; x++)
            for (rt::Int y = current->y - 1; y <= current->y + 1; y++) {
                if (isCollision(x, y)) continue;
                SearchNode* n = getNodeFromPosition(x, y);
                if (n->closed) continue;
                rt::Int g = current->gCost + ((x == current->x || y == current->y) ? 10 : 14);
                if (n->open) {
                    if (g < n->gCost) {
                        n->gCost = g;
                        n->fCost = g + n->hCost;
                        n->parent = current;
                    }
                } else {
                    n->gCost = g;
                    n->hCost = distance(x, y, goalX, goalY);
                    n->fCost = g + n->hCost;
                    n->parent = current;
                    n->open = true;
                    open->push(n);
                }
            }
        rt::stableSort(open->begin(), open->length(), before);
    }
    auto* path = new rt::Array<CPoint*>();
    if (distance(current->x, current->y, goalX, goalY) < 16)
        for (SearchNode* n = current; n->parent; n = n->parent) path->push(new CPoint(n->x, n->y));
    open->clear();
    closed->clear();
    nodeCache = new rt::Map<rt::Int, SearchNode*>();
    return path;
}
