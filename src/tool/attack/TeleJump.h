#pragma once
// A monster's teleport jump: at the start of the charge it picks a standing spot near its target,
// at the execution it leaves the ground (no gravity, no collisions, drawn in front) and flies along
// an arc that its owner advances with updateJump, and on landing everything is restored and the
// opponents around may be stunned and pushed. Without a spot the execution cancels the jump and
// its cooldown. Its owner gives it the jump data (setTeleJumpData) so as to save it.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "tool/MobAttack.h"

namespace tool {
class CPoint;
}

namespace tool::attack {

class TeleJumpData;

class TeleJump : public MobAttack {
public:
    static TeleJump* create(const rt::String& id, en::Mob* owner) { return (new TeleJump())->construct(id, owner); }
    // The search radius from the row's `props.distance`. No area of its own: it never starts by
    // itself.
    void initWithInfo(rt::DynRecord* row) override;
    // Takes the owner's jump data and resets it: both points (-1, -1), no jump running.
    void setTeleJumpData(TeleJumpData* data);
    void forceSetPoint(rt::Int x, rt::Int y);
    // Advances a running jump (while the owner's cooldown `teleJumping` or `forceTelejump` runs);
    // the owner calls it each frame or fixed step.
    void updateJump();

    // -- fields --
    TeleJumpData* jumpData = nullptr;
    tool::CPoint* point = nullptr;  // the destination cell
    rt::Int maxDistance = 0;        // cells
    rt::Fn<void()> chargeAnimSequence;
    rt::Fn<tool::CPoint*()> chooseDestination;
    rt::Fn<void()> onExecuteSucceed;
    // The monsters that wait while this one jumps; none by default (group jumpers give theirs).
    rt::Fn<rt::Array<Entity*>*()> listAlikes;
    rt::Fn<void()> onJumpChargeStartCallback;
    rt::Fn<void()> onJumpEndCallback;
    rt::Fn<void()> onJumpEnd;  // the landing

protected:
    TeleJump* construct(const rt::String& id, en::Mob* owner);

private:
    tool::CPoint* chooseDefaultDestination();
    void startJump();
    void land();
};

}  // namespace tool::attack
