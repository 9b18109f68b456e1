#include "tool/Labyrinth.h"

#include "libs/Rand.h"

namespace {

void readXY(rt::Array<rt::Int>* l, rt::Int& x, rt::Int& y) {
    x = (l && l->length() > 0) ? (*l)[0] : 0;
    y = (l && l->length() > 1) ? (*l)[1] : 0;
}

}  // namespace

tool::NodeDirection tool::LabyrinthNode::get_direction() const {
    if (!parent) return NodeDirection::None;
    if (parent->isBelow(this)) return NodeDirection::Up;
    if (parent->isAbove(this)) return NodeDirection::Down;
    if (parent->isLeftOf(this)) return NodeDirection::Right;
    if (parent->isRightOf(this)) return NodeDirection::Left;
    return NodeDirection::None;
}

tool::Labyrinth::Labyrinth(rt::Int width, rt::Int height, rt::Array<rt::Int>* start, rt::Array<rt::Int>* end)
    : width(width), height(height) {
    for (rt::Int x = 0; x < width; x++)
        for (rt::Int y = 0; y < height; y++) nodes->push(new LabyrinthNode(x, y, this));
    rt::Int sx, sy;
    readXY(start, sx, sy);
    startNode = getNode(sx, sy);
    if (!startNode) startNode = getNode(0, 0);
    rt::Int ex = width - 1, ey = height - 1;
    if (end) readXY(end, ex, ey);
    endNode = getNode(ex, ey);
    if (!endNode) endNode = getNode(width - 1, height - 1);
}

tool::LabyrinthNode* tool::Labyrinth::getNode(rt::Int x, rt::Int y) const {
    LabyrinthNode* found = nullptr;
    for (LabyrinthNode* n : *nodes) {
        if (n->x != x || n->y != y) continue;
        if (found) return nullptr;
        found = n;
    }
    return found;
}

void tool::Labyrinth::buildGraph(libs::Rand* rnd) {
    for (LabyrinthNode* n : *nodes) {
        n->parent = nullptr;
        n->children->clear();
    }
    if (!startNode) return;
    auto* visited = new rt::Array<LabyrinthNode*>({startNode});
    auto* exhausted = new rt::Array<LabyrinthNode*>();
    while (visited->length() < nodes->length() && exhausted->length() < visited->length()) {
        auto* active = new rt::Array<LabyrinthNode*>();
        for (LabyrinthNode* n : *visited)
            if (!exhausted->contains(n)) active->push(n);
        LabyrinthNode* g = rnd->vectorPick(active);
        auto* free = new rt::Array<LabyrinthNode*>();
        for (LabyrinthNode* n : *nodes)
            if (!visited->contains(n) && n->isNeighborOf(g)) free->push(n);
        if (free->isEmpty()) {
            exhausted->push(g);
            continue;
        }
        LabyrinthNode* v = rnd->vectorPick(free);
        visited->push(v);
        g->children->push(v);
        v->parent = g;
    }
}
