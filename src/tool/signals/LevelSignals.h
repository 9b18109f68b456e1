#pragma once
// The running level's signals: `bossTryToPreventDeath`, raised with two values when a boss is
// about to die and something may still keep it alive.
#include "libs/signals/Signal2.h"
#include "rt/Object.h"

namespace tool::signals {

class LevelSignals : public rt::Object {
public:
    libs::signals::Signal2<>* bossTryToPreventDeath = new libs::signals::Signal2<>();
};

}  // namespace tool::signals
