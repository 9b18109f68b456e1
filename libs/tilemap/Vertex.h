#pragma once
// A corner of the tile grid: (x, y) is the top-left corner of cell (x, y).
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::tilemap {

class Vertex : public rt::Object {
public:
    Vertex(rt::Int x, rt::Int y) : x(x), y(y) {}

    rt::Int x = 0;
    rt::Int y = 0;
};

}  // namespace libs::tilemap
