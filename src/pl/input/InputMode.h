#pragma once
// The flag word of the touch control modes that older options stored: bit n is the flag of
// ModeFlags index n. The options read it into their swipe-dodge and floating-joystick switches:
// with AUTO set the AUTO_ bits count, otherwise the ORIG_ ones.
#include <optional>

#include "pl/input/ModeFlags.h"
#include "rt/Types.h"

namespace pl::input {

class InputMode {
public:
    // Floating joystick in both modes, no swipe dodge.
    static constexpr rt::Int DEFAULT = (1 << static_cast<int>(ModeFlags::ORIG_FPAD)) |
                                       (1 << static_cast<int>(ModeFlags::AUTO_FPAD));

    // The stored word when there is one above 0, else DEFAULT.
    static rt::Int _new(std::optional<rt::Int> value) { return value && *value > 0 ? *value : DEFAULT; }
    static bool has(rt::Int mode, ModeFlags flag) { return (mode & (1 << static_cast<int>(flag))) != 0; }
    static rt::Int set(rt::Int mode, ModeFlags flag) { return mode | (1 << static_cast<int>(flag)); }
    static rt::Int unset(rt::Int mode, ModeFlags flag) { return mode & ~(1 << static_cast<int>(flag)); }
    // The swipe-dodge and floating-joystick switches the word stands for.
    static bool swipeDodge(rt::Int mode) {
        return has(mode, has(mode, ModeFlags::AUTO) ? ModeFlags::AUTO_SWIPE : ModeFlags::ORIG_SWIPE);
    }
    static bool floatingPad(rt::Int mode) {
        return has(mode, has(mode, ModeFlags::AUTO) ? ModeFlags::AUTO_FPAD : ModeFlags::ORIG_FPAD);
    }
};

}  // namespace pl::input
