#pragma once
// The touch controls' side of the input controller: which on-screen input stands for an action,
// and how many physical game controllers were last seen (the touch controls hide while one is
// connected).
#include <optional>

#include "rt/Types.h"

namespace pl {

class TouchController {
public:
    // The touch key of the action (an on-screen button or a joystick direction), none for the
    // actions the touch controls do not offer.
    static std::optional<rt::Int> getTouchMapping(rt::Int action);

    static rt::Int lastKnownControllerCount;
};

}  // namespace pl
