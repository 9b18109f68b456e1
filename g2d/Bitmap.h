#pragma once
// A scene object that draws one tile. So far it holds the tile; drawing comes with the renderer.
#include "g2d/Object.h"

namespace g2d {

class Tile;

class Bitmap : public Object {
public:
    explicit Bitmap(Tile* tile = nullptr, Object* parent = nullptr) : Object(parent), tile(tile) {}

    Tile* tile = nullptr;
};

}  // namespace g2d
