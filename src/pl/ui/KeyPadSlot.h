#pragma once
// What the number key pad needs of the frame of one of its squares: the HUD's skill widget,
// whose icon background shows which digit is selected.
#include <optional>

#include "rt/Types.h"

namespace g2d {
class Object;
}

namespace pl::ui {

class KeyPadSlot {
public:
    virtual ~KeyPadSlot() = default;
    // The widget itself, placed in the square.
    virtual g2d::Object* slotDisplay() = 0;
    // The icon background's colours; none restores the widget's own.
    virtual void setIconBgColors(std::optional<rt::Int> color, std::optional<rt::Int> color2 = std::nullopt) = 0;
};

}  // namespace pl::ui
