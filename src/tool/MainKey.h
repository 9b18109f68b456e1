#pragma once
// A key the interface shows a picture of: a game pad button (0..27, the game pad's key ids), a
// key code of the keyboard or a touch button, each with an optional code (none: no key).
#include <optional>

#include "rt/Types.h"

namespace tool {

struct MainKey {
    enum class Kind { MK_Gamepad, MK_Keyboard, MK_Touch };

    static MainKey MK_Gamepad(std::optional<rt::Int> pad = std::nullopt) { return {Kind::MK_Gamepad, pad}; }
    static MainKey MK_Keyboard(std::optional<rt::Int> key = std::nullopt) { return {Kind::MK_Keyboard, key}; }
    static MainKey MK_Touch(std::optional<rt::Int> touch = std::nullopt) { return {Kind::MK_Touch, touch}; }

    Kind kind = Kind::MK_Gamepad;
    std::optional<rt::Int> code;
};

}  // namespace tool
