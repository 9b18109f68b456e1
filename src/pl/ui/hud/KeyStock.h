#pragma once
// The HUD panel of the keys the hero carries. With a game controller connected it is one row;
// in touch mode it is two columns of four keys each, filled right column first, so that it
// stays clear of the on-screen buttons. The game HUD clears and refills it when the hero's keys
// change, resizes it with itself and asks where the next key will land for the pick-up
// animation. The arrangement is chosen at construction; every operation checks the controller
// state again.
#include <optional>

#include "g2d/Flow.h"
#include "g2d/col/Point.h"

namespace tool {
class InventItem;
}

namespace pl::ui::hud {

class KeyStock : public g2d::Flow {
public:
    // -- life cycle --
    // hudPixelScale: the game HUD's pixel scale when the HUD exists; the keys are then
    // truncate(20 × that) pixels wide instead of 24.
    static KeyStock* create(g2d::Object* parent = nullptr, std::optional<rt::Float> hudPixelScale = std::nullopt) {
        return (new KeyStock())->construct(parent, hudPixelScale);
    }

    // -- keys --
    void clear();
    // One more key picture: the row, else the right column for the first four, then the left
    // column. Fails for an item without a picture (a passive with no item id).
    void addKey(tool::InventItem* item);
    // The panel's and the columns' bounds for the current key size.
    void onResize();
    // Where the next key will appear, relative to the main process's root.
    g2d::col::Point* getNextKeyGlobalPos();

    rt::Int KEY_SIZE = 24;
    g2d::Flow* rFlow = nullptr;  // right column (touch mode)
    g2d::Flow* lFlow = nullptr;  // left column (touch mode)
    rt::Int keys = 0;            // added since the last clear

protected:
    KeyStock* construct(g2d::Object* parent, std::optional<rt::Float> hudPixelScale);
    void initInnerFlow(g2d::Flow* column);

private:
    static bool controllerMode();
};

}  // namespace pl::ui::hud
