#pragma once
// The outline of an area of cells, as the corners where it turns, in order.
#include "libs/tilemap/Vertex.h"
#include "rt/Array.h"
#include "rt/Object.h"

namespace libs::tilemap {

class Polygon : public rt::Object {
public:
    rt::Array<Vertex*>* points = new rt::Array<Vertex*>();
};

}  // namespace libs::tilemap
