#pragma once
// A scene object that draws one tile. So far it holds the tile; drawing comes with the renderer.
#include "g2d/Object.h"

namespace g2d {

class Tile;

class Bitmap : public Object {
public:
    explicit Bitmap(Tile* tile = nullptr) : tile(tile) {}
    static Bitmap* create(Tile* tile = nullptr, Object* parent = nullptr) {
        auto* b = new Bitmap(tile);
        b->construct(parent);
        return b;
    }

    Tile* tile = nullptr;
};

}  // namespace g2d
