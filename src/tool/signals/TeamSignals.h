#pragma once
// The signals of one team: opponentAdded fires with each entity that has just become an
// opponent of the team. Rebuilt with the team after loading; listeners register again.
#include "libs/signals/Signal1.h"
#include "rt/Object.h"

class Entity;

namespace tool::signals {

class TeamSignals : public rt::Object {
public:
    libs::signals::Signal1<Entity*>* opponentAdded = new libs::signals::Signal1<Entity*>();
};

}  // namespace tool::signals
