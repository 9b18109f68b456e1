#pragma once
// A monster. So far only what hits and damage ask of it: its data row, whether it is an elite,
// and the answers its own code gives about back stabs, trash status and the strength of its
// attacks. Skills, threat, loot and tuning come with the monsters themselves.
#include "Entity.h"

namespace en {

class Mob : public Entity {
public:
    Mob() = default;
    static Mob* create(pr::Level* level, rt::Int cx, rt::Int cy) { return (new Mob())->construct(level, cx, cy); }

    // Multiplier of every attack of the monster.
    virtual double getAttackDamageGlobalMul() { return 1; }
    virtual bool canBeBackStabbed() { return true; }
    virtual bool isTrashMob() { return false; }

    rt::DynRecord* _infos = nullptr;  // the monster's row of the mob sheet
    bool elite = false;
    bool hidden = false;

protected:
    Mob* construct(pr::Level* level, rt::Int cx, rt::Int cy) {
        Entity::construct(level, cx, cy);
        return this;
    }
};

}  // namespace en
