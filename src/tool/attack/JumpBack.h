#pragma once
// A monster's hop backwards, away from where it faces, for monsters that walk with
// tool::mv::MobWalk.
#include "tool/MobAttack.h"

namespace tool::attack {

class JumpBack : public MobAttack {
public:
    static JumpBack* create(const rt::String& id, en::Mob* owner) { return (new JumpBack())->construct(id, owner); }
    // One circle of the row's `radius` centred on the monster.
    void initWithInfo(rt::DynRecord* row) override;

protected:
    JumpBack* construct(const rt::String& id, en::Mob* owner);
};

}  // namespace tool::attack
