#pragma once
// A rat on the ground: it sits and looks back, runs to and fro along its platform (turning now
// and then and at the platform's end), and runs away, faster, from a member of the hero's team
// that comes near. A rat with no ground below settles on the ground under it, which becomes its
// home; one with no ground at all in the map goes away for good.
#include "Critter.h"

class Entity;

namespace critter {

class Rat : public Critter {
public:
    // -- life cycle --
    Rat(pr::Level* level, rt::Int cx, rt::Int cy) : Critter(level, cx, cy) {}
    void init() override;

    // -- per frame --
    // Bobs while it moves; sunk a pixel while inside a wall.
    void postUpdate() override;

    // -- per fixed step --
    void fixedUpdate() override;

    rt::Float spd = 0;        // run speed factor
    Entity* foe = nullptr;    // the last team member that scared it
    rt::Float fleeDist2 = 0;  // cells², nearer team members scare it

private:
    // Settles on the ground below when it does not stand; false when it was disposed of.
    bool fall();
    void watch();
    void run();
    void idle();
};

}  // namespace critter
