#pragma once
// The first hero's jump: the ground jump's impulse with extra lift while JUMP stays held, the
// jumps off ladders and walls, the hop through a one-way platform, and the weaker repeated air
// jumps with their effect and sound. Every impulse comes from the skill entry's props: `power`
// (ground jump), `count` and `buff` (steps and strength of the extra lift), `power2` (air jump).
#include "tool/mainSkills/Jump.h"

namespace tool::mainSkills {

class NormalJump : public Jump {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    NormalJump() = default;  // blank, as loading makes it
    using HeroMainSkill::construct;

    void passiveFixedUpdate() override;
    void jumpDown() override;
    void normalJump() override;
    void doubleJump() override;

    rt::Int jumpExtra = 0;  // fixed steps of extra lift left to the current ground jump
};

}  // namespace tool::mainSkills
