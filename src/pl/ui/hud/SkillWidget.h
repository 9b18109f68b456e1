#pragma once
// What a touch skill button needs of the game HUD's skill widget (the slot of a weapon, a skill,
// the healing flask or the homunculus): the widget is a display object of the HUD's layers that
// the button moves and dims, and asks about its frame and its item.
#include "rt/Types.h"

namespace g2d {
class Object;
}

namespace pl::ui::hud {

class SkillWidget {
public:
    static constexpr rt::Int ICONBG_SIZE = 30;  // the slot's icon background, in design units

    virtual ~SkillWidget() = default;
    // The widget itself, in the HUD's layers.
    virtual g2d::Object* skillDisplay() = 0;
    virtual rt::Float skillPixelScale() = 0;
    // The widget draws its main frame (2 units wider, 12 taller than the icon background).
    virtual bool skillHasMainBg() = 0;
    // The slot holds an item.
    virtual bool skillHasItem() = 0;
    // The slot is the game HUD's healing flask or homunculus slot, which react even when empty.
    virtual bool skillIsFlaskOrHomunculus() = 0;
    // Lays the widget out again at the current pixel scale.
    virtual void skillResize() = 0;
};

}  // namespace pl::ui::hud
