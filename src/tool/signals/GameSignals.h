#pragma once
// The game process's signals: `heroInitDone`, raised with the hero once it is set up.
#include "libs/signals/Signal1.h"
#include "rt/Object.h"

namespace tool::signals {

class GameSignals : public rt::Object {
public:
    libs::signals::Signal1<>* heroInitDone = new libs::signals::Signal1<>();
};

}  // namespace tool::signals
