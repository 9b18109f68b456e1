#pragma once
// The options menus' shared values: the pad inputs offered for rebinding, the four directions
// (up, down, left, right) of each stick and of the d-pad, and the flag that makes the next
// refresh redraw every line of the menu.
#include "rt/Types.h"

namespace ui {

class OptionsBase {
public:
    static constexpr rt::Int PAD_KEYS[] = {0, 1, 2, 3, 6, 7, 8, 9, 4, 5, 11, 10};
    static constexpr rt::Int LSTICK_PAD_KEYS[] = {21, 20, 17, 18};
    static constexpr rt::Int RSTICK_PAD_KEYS[] = {27, 26, 23, 24};
    static constexpr rt::Int DPAD_PAD_KEYS[] = {12, 13, 14, 15};
    static bool shouldUpdateEveryWidget;
};

}  // namespace ui
