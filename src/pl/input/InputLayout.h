#pragma once
// The touch layouts: their order is their index, their position in the layout resource's list
// and the number in their save file's name.

namespace pl::input {

enum class InputLayout {
    INGAME_TOUCH,        // in-game controls, swipe dodge off
    INGAME_TOUCH_SWIPE,  // in-game controls, swipe dodge on
    INGAME_AUTO,         // in-game controls of the automatic mode (kept and edited, never shown)
    INGAME_AUTO_SWIPE,
    AUGMENU,  // the weapon and skill buttons only
    MENU,     // everything hidden
};

constexpr int INPUT_LAYOUT_COUNT = 6;

}  // namespace pl::input
