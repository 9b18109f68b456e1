#pragma once
// One extra sprite that repeats an entity's main sprite around it to show a status (ice,
// necromancy, petrification). The entity places it every frame before drawing: by default it
// shows the main sprite's group and frame at an offset and a slightly larger scale.
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::gfx::slib {
class HSprite;
}

namespace _Entity {

class SpriteClone : public rt::Object {
public:
    SpriteClone(libs::gfx::slib::HSprite* e, rt::Float offX, rt::Float offY, rt::Float scaleBonus,
                bool notActualClone = false, bool followHead = false)
        : e(e), notActualClone(notActualClone), followHead(followHead), offX(offX), offY(offY),
          scaleBonus(scaleBonus) {}

    libs::gfx::slib::HSprite* e = nullptr;  // a child of the level's lit layers
    bool notActualClone = false;  // keeps its own animation instead of the main sprite's frame
    bool followHead = false;      // placed from the top of the main sprite's frame, not its pivot
    rt::Float offX = 0;           // pixels from the main sprite
    rt::Float offY = 0;
    rt::Float scaleBonus = 0;     // added to the main sprite's absolute scale
};

}  // namespace _Entity
