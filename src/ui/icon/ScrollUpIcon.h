#pragma once
// A stat scroll: the item's picture over the scroll background, its red, green and blue areas
// repainted in the brutality, survival and tactic colours the player sees (overrides included),
// as they stood when the icon was made.
#include "ui/icon/Icon.h"

namespace ui::icon {

class ScrollUpIcon : public Icon {
public:
    ScrollUpIcon() = default;
    // A null item tile leaves the foreground unpainted.
    static ScrollUpIcon* create(g2d::Tile* itemTile, g2d::Object* parent = nullptr) {
        return (new ScrollUpIcon())->construct(itemTile, parent);
    }

protected:
    ScrollUpIcon* construct(g2d::Tile* itemTile, g2d::Object* parent);
};

}  // namespace ui::icon
