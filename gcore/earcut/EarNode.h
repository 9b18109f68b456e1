#pragma once
// One vertex of a polygon being cut into triangles by `Earcut`: a node of the polygon's ring and,
// for large polygons, of the z-order list the ear test searches. Nodes belong to the pool of the
// triangulator that made them and are reused from one call to the next.
#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore::earcut {

class EarNode : public rt::Object {
public:
    EarNode* next = nullptr;       // adjacent nodes in the polygon ring
    EarNode* prev = nullptr;
    EarNode* nextZ = nullptr;      // adjacent nodes in z-order, only while the index is in use
    EarNode* prevZ = nullptr;
    EarNode* allocNext = nullptr;  // next node in the pool's list of every node it ever made
    rt::Float x = 0;
    rt::Float y = 0;
    rt::Int i = -1;         // index of the vertex in the caller's point list
    rt::Int z = -1;         // z-order value, -1 until computed
    bool steiner = false;   // a lone hole point: never dropped as degenerate
};

}  // namespace gcore::earcut
