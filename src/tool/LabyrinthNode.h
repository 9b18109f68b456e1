#pragma once
// One node of a labyrinth grid (y grows downward) and its place in the spanning tree.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"
#include "tool/NodeDirection.h"

namespace tool {

class Labyrinth;

class LabyrinthNode : public rt::Object {
public:
    LabyrinthNode(rt::Int x, rt::Int y, Labyrinth* lab) : x(x), y(y), lab(lab) {}

    // -- neighbourhood --
    bool isAbove(const LabyrinthNode* o) const { return x == o->x && y + 1 == o->y; }
    bool isBelow(const LabyrinthNode* o) const { return x == o->x && y == o->y + 1; }
    bool isLeftOf(const LabyrinthNode* o) const { return x + 1 == o->x && y == o->y; }
    bool isRightOf(const LabyrinthNode* o) const { return x == o->x + 1 && y == o->y; }
    bool isNeighborOf(const LabyrinthNode* o) const { return isAbove(o) || isBelow(o) || isLeftOf(o) || isRightOf(o); }
    // The side on which this node lies from its parent; None without an adjacent parent.
    NodeDirection get_direction() const;

    rt::Int x = 0;
    rt::Int y = 0;
    LabyrinthNode* parent = nullptr;
    rt::Array<LabyrinthNode*>* children = new rt::Array<LabyrinthNode*>();
    Labyrinth* lab = nullptr;
};

}  // namespace tool
