#pragma once
// The small symbol of a stat tier: brutality, survival, tactic, another tier by its own tile
// name, or the neutral symbol (untinted) for no tier. A tier's symbol is tinted from black to
// the tier's colour as the player sees it.
#include "g2d/Bitmap.h"

namespace ui::icon {

class TierIcon : public g2d::Bitmap {
public:
    // -- life cycle --
    TierIcon() = default;
    static TierIcon* create(const rt::String& tierKind, g2d::Object* parent = nullptr) {
        return (new TierIcon())->construct(tierKind, parent);
    }
    // Picks tileName for tierKind and adds the tint; nothing without a tier.
    void initTierIcon();

    // -- shared by the icons --
    // A frame-0 tile of the interface library.
    static g2d::Tile* uiTile(const rt::String& name);
    // The colour of a tier the player sees: the override when it is on, else the sheet's
    // (the sheet's alone while no player options exist).
    static rt::Int tierColor(const rt::String& tierId);

    rt::String tierKind;  // null: neutral
    rt::String tileName = u"iconNeutral";

protected:
    TierIcon* construct(const rt::String& tierKind, g2d::Object* parent);
};

}  // namespace ui::icon
