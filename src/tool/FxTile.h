#pragma once
// One entry of the effect-tile table: the picture an effect draws its particles with, and its
// index in the table. The particle limiter counts runs of allocations by that index; a negative
// id marks a tile that is never limited.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {
class Tile;
}

namespace tool {

class FxTile : public rt::Object {
public:
    FxTile(rt::Int id, g2d::Tile* tile) : id(id), tile(tile) {}

    rt::Int id = -1;             // index in the effect-tile table; negative: never limited
    g2d::Tile* tile = nullptr;   // shared, never changed by the particles that copy it
};

}  // namespace tool
