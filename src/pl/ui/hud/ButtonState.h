#pragma once
// One look of an on-screen button: the frame and picture tiles and their alphas. A missing tile
// keeps the tile shown, so the pressed look usually changes only the alphas.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {
class Tile;
}

namespace pl::ui::hud {

class ButtonState : public rt::Object {
public:
    // No tiles, both alphas 1.
    void reset() {
        bgTile = nullptr;
        iconTile = nullptr;
        bgAlpha = 1;
        iconAlpha = 1;
    }

    g2d::Tile* bgTile = nullptr;
    g2d::Tile* iconTile = nullptr;
    rt::Float bgAlpha = 1;
    rt::Float iconAlpha = 1;
};

}  // namespace pl::ui::hud
