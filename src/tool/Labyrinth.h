#pragma once
// A random spanning tree over a width × height grid of nodes: the level recipes turn its edges
// into the corridors of a maze of rooms. The tree grows from the start node with the run's seeded
// generator, so a seed always gives the same maze.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"
#include "tool/LabyrinthNode.h"

namespace libs {
class Rand;
}

namespace tool {

class Labyrinth : public rt::Object {
public:
    // start and end are [x, y] lists (one element: [x, 0]; empty or null: [0, 0]); a start that
    // names no node falls back to (0, 0), an end to the far corner.
    Labyrinth(rt::Int width, rt::Int height, rt::Array<rt::Int>* start = nullptr, rt::Array<rt::Int>* end = nullptr);

    // The node at (x, y) when exactly one has those coordinates, else null.
    LabyrinthNode* getNode(rt::Int x, rt::Int y) const;
    // Clears every edge, then grows a random spanning tree from startNode.
    void buildGraph(libs::Rand* rnd);

    rt::Array<LabyrinthNode*>* nodes = new rt::Array<LabyrinthNode*>();
    rt::Int width = 0;
    rt::Int height = 0;
    LabyrinthNode* startNode = nullptr;
    LabyrinthNode* endNode = nullptr;
};

}  // namespace tool
