#pragma once
// A perk: the item's picture over the perk background, which is tinted from black to the colour
// of the perk's tier as it stood when the icon was made.
#include "ui/icon/Icon.h"

namespace ui::icon {

class PerkIcon : public Icon {
public:
    PerkIcon() = default;
    // A null tier tints with the neutral colour.
    static PerkIcon* create(const rt::String& tierKind, g2d::Tile* itemTile, g2d::Object* parent = nullptr) {
        return (new PerkIcon())->construct(tierKind, itemTile, parent);
    }

protected:
    PerkIcon* construct(const rt::String& tierKind, g2d::Tile* itemTile, g2d::Object* parent);
};

}  // namespace ui::icon
