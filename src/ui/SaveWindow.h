#pragma once
// One card of the save-slot screen: a fixed-size panel summing up one slot. It shows the slot's
// title and either a centred message (empty slot, unreadable save, save this version cannot use)
// or the profile's summary: when it was last saved, its run count, its permanent upgrades, its key
// items and its boss cells. The current slot's card is lit (fainter background, tinted gradients
// along its top and bottom edges, the small logo in its corner). Built once, never updated: the
// screen makes new cards whenever the save files change.
#include "g2d/Layers.h"
#include "rt/Types.h"

namespace g2d {
class Flow;
}
namespace libs::gfx::slib {
class HSprite;
}
namespace tool {
class SlotSummary;
}

namespace ui {

class Process;
class Text;
class UIBox;

class SaveWindow : public g2d::Layers {
public:
    // -- life cycle --
    // A card of wid x hei screen pixels at the pixel scale of the screen that owns it (1 without
    // one), not attached to any parent.
    static SaveWindow* create(Process* owner, rt::Int wid, rt::Int hei, tool::SlotSummary* si) {
        return (new SaveWindow())->construct(owner, wid, hei, si);
    }

    // The current slot is set in the options and is this card's slot.
    bool isCurrent() const { return current; }

    tool::SlotSummary* si = nullptr;
    rt::Int wid = 0;  // screen pixels
    rt::Int hei = 0;

    // What the card drew (null when its case has none), for the screen and its checks.
    UIBox* bg = nullptr;
    UIBox* outline = nullptr;
    libs::gfx::slib::HSprite* gradientBottom = nullptr;  // current slot only
    libs::gfx::slib::HSprite* gradientTop = nullptr;     // current slot only
    libs::gfx::slib::HSprite* logo = nullptr;            // current slot only
    Text* title = nullptr;
    Text* message = nullptr;  // the centred message of a slot without a summary
    Text* date = nullptr;
    Text* runs = nullptr;
    g2d::Flow* bossCells = nullptr;
    g2d::Flow* keyItems = nullptr;
    g2d::Flow* upgrades = nullptr;

protected:
    SaveWindow* construct(Process* owner, rt::Int wid, rt::Int hei, tool::SlotSummary* si);

private:
    rt::Int px(rt::Float v) const;
    Text* bigText(const rt::String& text, rt::Int color = 0xFFFFFF);
    libs::gfx::slib::HSprite* separator(rt::Float y);
    // Lays out a reflowed icon row centred across the card.
    void centre(g2d::Flow* row, rt::Float y);
    void buildSummary(rt::Float top);

    rt::Float s = 1;  // the owner's pixel scale
    bool current = false;
};

}  // namespace ui
