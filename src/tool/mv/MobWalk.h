#pragma once
// The walking mover of monsters: the walk's speed follows the mob's speed multiplier, the mob
// turns (after its reaction delay) before it walks, it does not walk while its AI is locked, and
// each step starts the mob's pause. The mob is not part of the saved mover: a loaded mob links
// its mover back to itself (relink) before its first fixed step.
#include "tool/mv/MvWalk.h"

namespace en {
class Mob;
}

namespace tool::mv {

class MobWalk : public MvWalk {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V&) {}

    static MobWalk* create(en::Mob* mob) { return (new MobWalk())->construct(mob); }

    rt::Float getJumpSpeed() override;
    rt::Float getWalkSpeed() override;
    bool canWalk() override;
    void onStep() override;
    void unserializeInit() override;
    // After loading: the mover moves this mob again.
    virtual void relink(en::Mob* mob);

    en::Mob* mob = nullptr;
    bool reverseWalk = false;  // walks against its facing

protected:
    MobWalk* construct(en::Mob* mob);
};

}  // namespace tool::mv
