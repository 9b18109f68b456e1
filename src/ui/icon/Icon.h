#pragma once
// Item and stat-tier pictures of the inventory, shops, tooltips and the HUD. An Icon is a bitmap
// with an optional foreground bitmap over it; createItemIcon picks, from the item sheet, a plain
// item picture, a stat scroll over its background in the player's tier colours (ScrollUpIcon) or
// a perk over a background tinted with its tier colour (PerkIcon). TierIcon is the small symbol
// of a stat tier.
#include "g2d/Bitmap.h"

namespace ui::icon {

class Icon : public g2d::Bitmap {
public:
    // -- life cycle --
    Icon() = default;
    static Icon* create(g2d::Tile* tile, g2d::Object* parent = nullptr) {
        return (new Icon())->construct(tile, parent);
    }
    // The icon for an item of the item sheet; an id without a row is refused by the sheet.
    static Icon* createItemIcon(const rt::String& itemId, g2d::Object* parent = nullptr);

    // -- foreground --
    // Replaces the foreground by a new bitmap of tile, drawn over the icon.
    void addForeground(g2d::Tile* tile);
    void removeForegound();

    // -- pivot and size (of the icon's tile and the foreground's; a missing tile is skipped) --
    // The pivot at (rx, ry) of each tile's size, in whole pixels.
    void setCenterRatio(rt::Float rx = 0.5, rt::Float ry = 0.5);
    // Stretches the pictures to width x height pixels.
    void scaleToSize(rt::Int width, rt::Int height);

    g2d::Bitmap* foreground = nullptr;

protected:
    Icon* construct(g2d::Tile* tile, g2d::Object* parent);
};

}  // namespace ui::icon
