#pragma once
// A node of the planar graph of lines: its vertex and the node reached along a line in each
// direction, when there is one.
#include "rt/Object.h"

namespace libs::tilemap {
class Vertex;
}

namespace libs::tilemap::_Segment {

class Neighbors : public rt::Object {
public:
    explicit Neighbors(Vertex* vert) : vert(vert) {}

    Vertex* vert = nullptr;
    Neighbors* up = nullptr;
    Neighbors* right = nullptr;
    Neighbors* down = nullptr;
    Neighbors* left = nullptr;
};

}  // namespace libs::tilemap::_Segment
