#include "tool/mv/MobWalkBounce.h"

#include <cmath>

#include "binser/SavedClass.h"
#include "en/Mob.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "level/LevelAudio.h"
#include "libs/Delayer.h"
#include "pr/Level.h"
#include "rt/Random.h"
#include "tool/Cooldown.h"

VV_CLASS(tool::mv::MobWalkBounce, tool::mv::MobWalk);

namespace {

constexpr rt::Int K_STEP_IDLE = tool::Cooldown::key(u"stepIdle");
constexpr rt::Int K_STEP_MOVING = tool::Cooldown::key(u"stepMoving");
constexpr rt::Int K_PREPARE = tool::Cooldown::key(u"walkBouncePrepare");
constexpr rt::Int K_JUMPING = tool::Cooldown::key(u"walkBounceJumping");

rt::Float propOf(rt::DynRecord* row, const char16_t* name) {
    rt::DynRecord* props = row ? row->get(u"props").asRecord() : nullptr;
    rt::Dyn d = props ? props->get(rt::String::fromUnits(name)) : rt::Dyn();
    return d.isNull() ? 0 : d.asFloat();
}

}  // namespace

tool::mv::MobWalkBounce* tool::mv::MobWalkBounce::construct(en::Mob* mob) {
    MobWalk::construct(mob);
    readInfos();
    return this;
}

void tool::mv::MobWalkBounce::relink(en::Mob* mob) {
    MobWalk::relink(mob);
    readInfos();
}

void tool::mv::MobWalkBounce::readInfos() {
    inf = mob->getSkillInfos(u"walkBounce");
    rt::Dyn sfx = inf ? inf->get(u"sfxRelease") : rt::Dyn();
    if (!sfx.isNull()) sfxJump = sfx.asString();
}

void tool::mv::MobWalkBounce::updateWalk() {
    rt::Float distance = propOf(inf, u"distance");
    if (std::abs(t->cx - mob->cx) < distance) {
        MvWalk::updateWalk();
        return;
    }
    tool::Cooldown* cd = mob->cd;
    if (cd->has(K_STEP_IDLE) || cd->has(K_STEP_MOVING)) return;
    cd->setF(K_STEP_MOVING, 15 + rt::Random::intBelow(3));
    mob->onHorizontalStep();
    if (t->cx == mob->cx) return;
    rt::Float delay = propOf(inf, u"delay");
    cd->setS(K_PREPARE, delay);
    cd->setS(K_JUMPING, 99999);
    rt::Int fromCx = mob->cx;
    rt::Int side = t->cx > fromCx ? 1 : -1;
    rt::Float height = propOf(inf, u"height"), speed = propOf(inf, u"speed");
    mob->delayer->addS(rt::String(), [this, fromCx, side, distance, height, speed] {
        hJumpTo((fromCx + side * distance) * 24, height, speed);
        if (!sfxJump.isNull() && sfxJump.length() > 0 && mob->_level && mob->_level->lAudio)
            mob->_level->lAudio->playEventAt(gcore::Res::load(sfxJump)->toSound(), (mob->cx + mob->xr) * 24,
                                             (mob->cy + mob->yr) * 24 - mob->hei * 0.5, 1);
    }, delay);
}

void tool::mv::MobWalkBounce::cancelJump() {
    MvWalk::cancelJump();
    mob->cd->unset(K_JUMPING);
}
