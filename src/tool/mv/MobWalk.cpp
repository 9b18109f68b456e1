#include "tool/mv/MobWalk.h"

#include "binser/SavedClass.h"
#include "en/Mob.h"

VV_CLASS(tool::mv::MobWalk, tool::mv::MvWalk);

tool::mv::MobWalk* tool::mv::MobWalk::construct(en::Mob* mob) {
    reverseWalk = false;
    MvWalk::construct(mob);
    this->mob = mob;
    return this;
}

void tool::mv::MobWalk::relink(en::Mob* mob) {
    this->mob = mob;
    parent = mob;
}

rt::Float tool::mv::MobWalk::getWalkSpeed() {
    rt::Int side = t->cx > mob->cx ? 1 : t->cx < mob->cx ? -1 : 0;
    // The mob turns after its reaction delay and does not move until it faces the waypoint.
    if (!mob->setDirDelayed(side)) return 0;
    rt::Float v = 0.07 * mob->getMoveSpeedMul();
    return reverseWalk ? -v : v;
}

rt::Float tool::mv::MobWalk::getJumpSpeed() { return MvWalk::getJumpSpeed() * mob->getMoveSpeedMul(); }

bool tool::mv::MobWalk::canWalk() { return !mob->aiLocked() && MvWalk::canWalk(); }

void tool::mv::MobWalk::onStep() { mob->onHorizontalStep(); }

void tool::mv::MobWalk::unserializeInit() {
    MvWalk::unserializeInit();
    speed = 1;
    reverseWalk = false;
}
