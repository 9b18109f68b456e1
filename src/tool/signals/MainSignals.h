#pragma once
// The root process's signals: `userLoaded`, raised when the player's profile has been loaded.
// Listeners added later are not called for a load that already happened.
#include "libs/signals/Signal.h"
#include "rt/Object.h"

namespace tool::signals {

class MainSignals : public rt::Object {
public:
    libs::signals::Signal* userLoaded = new libs::signals::Signal(false);
};

}  // namespace tool::signals
