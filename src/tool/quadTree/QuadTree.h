#pragma once
// The level's point quad tree of breakables (breakable tiles, one-way platforms and props): they
// belong to no team and are not stepped with the other entities; every frame the level asks the
// tree for those inside the camera's rectangle of cells and runs only them. The tree only grows
// during a level: a divided node never merges back.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"
#include "tool/quadTree/QtPoint.h"
#include "tool/quadTree/QtRectangle.h"

class Entity;
namespace g2d {
class Graphics;
}

namespace tool::quadTree {

class QuadTree : public rt::Object {
public:
    QuadTree(QtRectangle* boundary, rt::Int capacity, rt::Int minimumSquareSize, g2d::Graphics* debugGraphic = nullptr);

    void initBoundaries(QtRectangle* boundary, rt::Int capacity, rt::Int minimumSquareSize, g2d::Graphics* debugGraphic);
    // Whether a node took the entity; false for a cell outside the boundary.
    bool insert(rt::Int cx, rt::Int cy, Entity* entity);
    bool tryInsert(rt::Int cx, rt::Int cy, Entity* entity);
    // Takes the entity out of the node that holds it. Always answers false (callers never rely
    // on the answer); ancestors keep their counts.
    bool remove(rt::Int cx, rt::Int cy, Entity* entity);
    // Appends to found (a new array when null) every entity whose cell the range contains.
    rt::Array<Entity*>* query(QtRectangle* range, rt::Array<Entity*>* found = nullptr);
    rt::Int countEntities() const { return nbEntities; }
    void subdivide();

    QtRectangle* boundary = nullptr;
    rt::Int capacity = 0;
    rt::Int nbEntities = 0;  // insertions through this node less removals made here
    rt::Int colorQuad = 0;   // debug colour: a saturated random hue
    rt::Int minimumSquareSize = 0;
    rt::Array<QtPoint*>* points = nullptr;
    rt::Array<Entity*>* entities = nullptr;  // parallel to points
    QuadTree* northEast = nullptr;
    QuadTree* northWest = nullptr;
    QuadTree* southEast = nullptr;
    QuadTree* southWest = nullptr;
    bool divided = false;
    g2d::Graphics* debugGraphic = nullptr;

private:
    bool insertInChildren(rt::Int cx, rt::Int cy, Entity* entity);
};

}  // namespace tool::quadTree
