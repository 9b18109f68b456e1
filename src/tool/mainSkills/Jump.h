#pragma once
// The hero's jump skill. Each start chooses one of three jumps: a drop through the one-way
// platform under the hero (jumpDown), a jump from the ground, a ladder or a wall (normalJump),
// or a jump in the air (doubleJump). This base reads the input (a press, or a held button with
// hold-to-jump), keeps the grace window after leaving the ground ("wasOnGround"), counts the air
// jumps against their limit and runs the jump tutorials; the subclasses give each jump its
// physics and feedback.
#include "rt/Fn.h"
#include "tool/HeroMainSkill.h"

namespace tool::mainSkills {

class Jump : public HeroMainSkill {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    Jump() = default;  // blank, as loading makes it

    void init() override;
    void destroy() override;
    // A press of JUMP; or JUMP held with hold-to-jump on, no hold pause and not on a ladder.
    bool isUsingInputs() override;
    // Ready, free to move, not diving, no jump lock, controls free (or a weapon charge that gives
    // way) and an air jump left.
    bool canUse() override;
    // Chooses and performs the jump.
    void onStart() override;
    void passivePreUpdate() override;
    void passiveFixedUpdate() override;

    virtual void jumpDown();
    virtual void normalJump();
    virtual void doubleJump();

    // The air jumps allowed between two landings: 4 with the SuperJumps modifier, 3 with a
    // "QuadrupleJump" item, 2 with a "TripleJump" one, else 1.
    rt::Int airJumpLimit();
    // Whether the hero may drop through the one-way platform under it.
    bool canDropThrough();
    void onStartClimbing(rt::Int value) { airJumps = 0; }

    rt::Int airJumps = 0;            // since the last landing or climb
    double holdNormalJumpLock = 0;   // seconds; set by init, not saved
    double holdDoubleJumpLock = 0;

protected:
    // Completes a jump tutorial; the hero's tip goes away with it.
    void completeTutorial(const char16_t* id);

private:
    rt::Fn<void(rt::Int)> climbListener;
};

}  // namespace tool::mainSkills
