#pragma once
// A straight run of cell edges from corner a to corner b (b excluded), with the side its first
// selector lies on (see Parser::getTransitionSegments).
#include "libs/tilemap/Vertex.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {

class Segment : public rt::Object {
public:
    Segment(Vertex* a, Vertex* b, rt::Int normal) : a(a), b(b), normal(normal) {}

    Vertex* a = nullptr;
    Vertex* b = nullptr;
    rt::Int normal = 0;
};

}  // namespace libs::tilemap
