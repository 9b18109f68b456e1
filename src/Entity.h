#pragma once
// Everything that lives in a level: the hero, monsters, projectiles, interactive objects. So far
// what a level needs to pass on the player's options: whether the entity is set up and still in
// play, and its hook for options that changed; and where it stands and whether it lives, which
// the level's sounds that follow it read.
#include "rt/Object.h"
#include "rt/Types.h"

class Entity : public rt::Object {
public:
    // Called by the level when the player's options changed; entities whose look depends on
    // them rebuild it. Nothing by default.
    virtual void onApplyOptions() {}

    bool initDone = false;   // init has run
    bool destroyed = false;  // set once by destroy
    rt::Int cx = 0;          // grid cell of the feet
    rt::Int cy = 0;
    rt::Float xr = 0.5;      // ratios inside the cell
    rt::Float yr = 1.0;
    rt::Float hei = 24;      // pixels
    rt::Int life = 1;
};
