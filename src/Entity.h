#pragma once
// Everything that lives in a level: the hero, monsters, projectiles, interactive objects. So far
// what a level needs to pass on the player's options: whether the entity is set up and still in
// play, and its hook for options that changed.
#include "rt/Object.h"

class Entity : public rt::Object {
public:
    // Called by the level when the player's options changed; entities whose look depends on
    // them rebuild it. Nothing by default.
    virtual void onApplyOptions() {}

    bool initDone = false;   // init has run
    bool destroyed = false;  // set once by destroy
};
