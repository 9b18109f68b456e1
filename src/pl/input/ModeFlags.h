#pragma once
// The touch control modes a stored mode word can hold; each one's position is its bit.

namespace pl::input {

enum class ModeFlags {
    AUTO,        // the automatic control mode is on
    ORIG_SWIPE,  // swipe dodge in the normal mode
    ORIG_FPAD,   // floating joystick in the normal mode
    AUTO_SWIPE,  // swipe dodge in the automatic mode
    AUTO_FPAD,   // floating joystick in the automatic mode
};

}  // namespace pl::input
