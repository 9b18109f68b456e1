#pragma once
// The panel that describes one item wherever the game shows it in full (the pick-up tooltip, the
// replace screens, the pause menus, the forge): a framed box with a header (icon, coloured name,
// cooldown or heart cost), a coloured band with the item's main figures, its stat-scroll counters
// and tier badge, a clipped, self-scrolling description of the item and its affixes and, in game,
// a footer of button hints with the sell price. Every layout starts from scratch: onResize
// removes all children and rebuilds them from the item, the size and the options.
#include <optional>

#include "g2d/Layers.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace g2d {
class Drawable;
class Flow;
class Mask;
}  // namespace g2d
namespace pl::ui {
class AutoScrollManager;
}
namespace tool {
class InventItem;
class TierHolder;
}  // namespace tool

namespace ui {

class Process;
class Text;
class UIBox;

class NewItemDesc : public g2d::Layers {
public:
    // What the panel reads of the running game's hero beyond what items ask the game
    // (tool::InventItem::gameView); installed by the game while a hero exists.
    class HeroView : public rt::Object {
    public:
        // The hero as the holder of stat tiers, for which tiers affect an item.
        virtual tool::TierHolder* tierHolder() = 0;
        virtual rt::Int brutalityTier() = 0;
        virtual rt::Int tacticTier() = 0;
        // The hero class that pays actives with hearts instead of cooldowns.
        virtual bool paysWithHearts() = 0;
    };
    static inline HeroView* hero = nullptr;

    // -- life cycle --
    NewItemDesc() = default;
    // Lays itself out at once (out of game); with `include`, the item counts for the synergy
    // icons although the hero does not carry it yet.
    static NewItemDesc* create(Process* pprocess, tool::InventItem* item, rt::Float width = -1,
                               g2d::Object* parent = nullptr, bool include = false) {
        return (new NewItemDesc())->construct(pprocess, item, width, parent, include);
    }

    // -- content --
    // A null item keeps the main tier; the height goes back to its default.
    void setItem(tool::InventItem* item);
    // Negative: the default width (214 units) or height (147 units).
    void onResize(rt::Float width = -1, rt::Float height = -1);
    // Each frame while shown: moves the description when it is taller than its area.
    void updateContentScroll();
    // Legendary, else colourless, else the main tier's colour, else the default; alpha 1.
    void colorize(g2d::Drawable* d, rt::Int legendaryColor, rt::Int defaultColor, rt::Int colorlessColor);
    // The band's line of figures: damage, shield, active and pet figures, upgrade bonuses.
    void setWeaponMainInfo(Text* text);
    rt::Float get_pixelScale();

    // -- figures (also what the band shows) --
    // The tier figures follow: the hero's relevant tier for the item, or the default tier.
    rt::Int figureTier();
    // The integer shown for a figure at a tier, rounded half away from zero.
    rt::Int scaleForTier(rt::Float value, rt::Int tier);
    // Shortest form of a number rounded to one decimal, half away from zero ("3", "2.5").
    static rt::String oneDecimal(rt::Float v);

    tool::InventItem* ii = nullptr;
    Process* pprocess = nullptr;
    std::optional<rt::Int> sellValue;
    std::optional<rt::Int> buyValue;
    rt::String mainTier;  // null: none
    UIBox* box = nullptr;
    UIBox* outline = nullptr;
    g2d::Flow* scrollableContent = nullptr;
    g2d::Mask* scrollableMask = nullptr;
    pl::ui::AutoScrollManager* itemDescScroll = nullptr;
    bool isIngame = false;
    rt::Int wid = 0;
    rt::Int hei = 0;
    rt::Int baseHei = 0;  // the height of the last layout out of game: in game the footer adds to it
    // The parts of the last layout that tests and owners look at; null when not built.
    Text* nameText = nullptr;
    Text* mainInfo = nullptr;
    g2d::Flow* cooldownFlow = nullptr;
    g2d::Flow* rightFlow = nullptr;
    g2d::Flow* footer = nullptr;

protected:
    NewItemDesc* construct(Process* pprocess, tool::InventItem* item, rt::Float width, g2d::Object* parent,
                           bool include);

private:
    void applyMainTier();
    bool isLegendary();
    bool isColorless();
    rt::String heroMainTier();
    // The description lines into scrollableContent.
    void buildBody();
    Text* descText(rt::Int color);
    bool isLegendaryAffix(const rt::String& affix);
};

}  // namespace ui
