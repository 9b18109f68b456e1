#include "en/Mob.h"

#include <algorithm>
#include <cmath>

#include "Cdb.h"
#include "Data.h"
#include "binser/SavedClass.h"
#include "cdb/IndexId.h"
#include "rt/Random.h"
#include "cdb/Row.h"
#include "en/MobThreat.h"
#include "tool/Cooldown.h"
#include "tool/Skill.h"
#include "tool/mv/MobWalk.h"

template <class V>
void en::Mob::visitFields(V& v) {
    v(u"type", type);
    v(u"delayedVolte", delayedVolte);
    v(u"move", move);
    v(u"elite", elite);
}
VV_CLASS(en::Mob, Entity);

template <class V>
void en::Mob::DelayedVolte::visitFields(V& v) {
    v(u"dir", dir);
    v(u"tf", tf);
}

namespace {

constexpr rt::Int K_TEMP_DEATH = tool::Cooldown::key(u"tempDeath");
constexpr rt::Int K_AI = tool::Cooldown::key(u"ai");
constexpr rt::Int K_STEP_IDLE = tool::Cooldown::key(u"stepIdle");

rt::Int roundAway(rt::Float v) { return static_cast<rt::Int>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

}  // namespace

en::Mob* en::Mob::construct(rt::String type, pr::Level* level, rt::Int cx, rt::Int cy) {
    this->type = type;
    Entity::construct(level, cx, cy);
    hei = 48;
    moveWalkPause = Cdb::NO_RANDOM ? 0.3 : 0.3 * (0.9 + 0.2 * rt::Random::float01());
    return this;
}

void en::Mob::init() {
    Entity::init();
    initMove();
}

void en::Mob::onReload() {
    // The mover's link to its mob is not saved: relink before init, so the loaded route stays.
    if (auto* walk = dynamic_cast<tool::mv::MobWalk*>(move)) walk->relink(this);
    Entity::onReload();
}

void en::Mob::initMove() {
    if (!move) move = tool::mv::MobWalk::create(this);
}

rt::DynRecord* en::Mob::get_infos() {
    if (!_infos && Data::mob && !type.isNull()) _infos = Data::mob->resolve(type, true);
    return _infos;
}

rt::Int en::Mob::genTags() {
    rt::DynRecord* r = get_infos();
    rt::Dyn d = r ? r->get(u"genTags") : rt::Dyn();
    return d.isNull() ? 0 : d.asInt();
}

rt::Float en::Mob::prop(const rt::String& name) {
    rt::DynRecord* r = get_infos();
    rt::DynRecord* props = r ? r->get(u"props").asRecord() : nullptr;
    rt::Dyn d = props ? props->get(name) : rt::Dyn();
    if (d.isNull()) return 0;
    // A boolean property reads as 1 or 0.
    return d.kind() == rt::Dyn::Kind::Bool ? (d.asBool() ? 1 : 0) : d.asFloat();
}

rt::DynRecord* en::Mob::getSkillInfos(const rt::String& id) {
    rt::DynRecord* r = get_infos();
    rt::DynArray* skills = r ? r->get(u"skill").asArray() : nullptr;
    if (!skills) return nullptr;
    for (const rt::Dyn& s : *skills) {
        rt::DynRecord* row = s.asRecord();
        rt::Dyn rowId = row ? row->get(u"id") : rt::Dyn();
        if (!rowId.isNull() && rowId.asString() == id) return row;
    }
    return nullptr;
}

rt::Float en::Mob::getVolteDelay() {
    rt::DynRecord* r = get_infos();
    rt::Dyn d = r ? r->get(u"volteDelay") : rt::Dyn();
    return d.isNull() ? 0.28 : d.asFloat();
}

bool en::Mob::setDirDelayed(rt::Int d) {
    if (dir == d) {
        delayedVolte = nullptr;
        return true;
    }
    if (prop(u"cannotChangeDir") != 0) return false;
    if (aiLocked() || isUnconscious() || moveBlocked()) return false;
    if (delayedVolte && delayedVolte->dir == d) return false;
    // The infection rule and the taunt power divide this delay; they come with the game rules
    // and the active powers.
    rt::Float delay = getVolteDelay();
    delayedVolte = new DelayedVolte();
    delayedVolte->dir = d;
    delayedVolte->tf = roundAway(delay * 30);
    onDelayedVolteStart();
    return false;
}

bool en::Mob::updateDelayedVolte() {
    if (!delayedVolte) return false;
    if (aiLocked()) return true;
    if (--delayedVolte->tf < 1) {
        set_dir(delayedVolte->dir < 0 ? -1 : 1);
        delayedVolte = nullptr;
    }
    return true;
}

bool en::Mob::aiLocked() { return life < 1 || cd->has(K_AI); }

rt::Float en::Mob::getMoveSpeedMul() {
    rt::Float t = hasAffect(Affect::Thaw) ? (isBoss() ? thawBoss : thawMob) : 1;
    rt::Float a = (elite && hasAffect(Affect::EliteAnger)) ? 1.8 : 1;
    // The time-distortion factor, the infection rule and the taunt power come with the mob base,
    // the game rules and the active powers.
    return baseMoveSpeedMul * t * a;
}

rt::Float en::Mob::getMovePauseMul() {
    // Only a thawed mob pauses between its walking steps.
    rt::Float thaw = hasAffect(Affect::Thaw) ? 1 / (isBoss() ? thawBoss : thawMob) : 0;
    return baseMovePauseMul * (elite ? 0.6 : 1) * thaw;
}

void en::Mob::onHorizontalStep() { cd->setS(K_STEP_IDLE, moveWalkPause * getMovePauseMul()); }

bool en::Mob::isUnconscious() {
    return Entity::isUnconscious() || cd->has(K_TEMP_DEATH) || hidden || hasAffect(Affect::EliteLock);
}

bool en::Mob::moveBlocked() { return Entity::moveBlocked() || cd->has(K_TEMP_DEATH) || hasAffect(Affect::EliteLock); }

void en::Mob::fixedUpdate() {
    Entity::fixedUpdate();
    // Targets, the movement AI and queued attacks come with the mob base.
    if (destroyed || isUnconscious()) return;
    if (updateDelayedVolte()) return;
    if (!delayedVolte && !moveBlocked() && move) move->update();
}

// -- added for skill --

namespace {
constexpr rt::Int K_THREAT_ADDED = tool::Cooldown::key(u"threatAdded");
constexpr rt::Int K_E_SPECIAL_ATK_LOCK = tool::Cooldown::key(u"eSpecialAtkLock");
}  // namespace

bool en::Mob::getPropBool(const rt::String& name) {
    rt::DynRecord* r = get_infos();
    rt::DynRecord* props = r ? cdb::Row::getRecord(r, u"props") : nullptr;
    return props && cdb::Row::getBool(props, name);
}

tool::Skill* en::Mob::getChargingSkill() {
    for (tool::Skill* s : *skills)
        if (s->chargeF > 0) return s;
    return nullptr;
}

bool en::Mob::hasSkillCharging() {
    for (tool::Skill* s : *skills)
        if (s->chargeF > 0 && !s->canMoveDuringCharge) return true;
    return false;
}

void en::Mob::interruptSkills() {
    for (tool::Skill* s : *skills) s->interrupt();
}

void en::Mob::interruptRunningEliteSkills() {
    if (eSpecialAtkInterrupt) eSpecialAtkInterrupt();
    cd->setS(K_E_SPECIAL_ATK_LOCK, 1);
}

void en::Mob::lockAiF(rt::Float frames) { cd->setF(K_AI, frames, false); }

void en::Mob::lockAiS(rt::Float seconds) { cd->setS(K_AI, seconds, false); }

void en::Mob::unlockAi() { cd->unset(K_AI); }

void en::Mob::lookAtDelayed(Entity* e) { setDirDelayed(!e ? dir : (e->cx + e->xr < cx + xr ? -1 : 1)); }

void en::Mob::addThreat(Entity* e, rt::Float v, rt::Float max) {
    if (life < 1 || destroyed || !e || v < 0) return;
    if (e->hasAffect(Affect::NoThreat)) return;
    bool reachable = !move || move->canGoto(e->cx, e->cy);
    if (!reachable) v *= 0.4;
    if (e != nemesisTarget && (!e->_targetable || !isOpponent(e) || e->hasAffect(Affect::CannotBeHit))) return;
    MobThreat* t = nullptr;
    for (MobThreat* r : *threatList)
        if (r->e == e) {
            t = r;
            break;
        }
    if (!t) {
        t = new MobThreat(e);
        threatList->push(t);
    }
    if (t->score >= max) return;
    t->score = std::min(t->score + v, max);
    cd->setS(tool::Cooldown::withSubIndex(K_THREAT_ADDED, e->__uid),
             threatDecreaseDelayLastIncrement * (reachable ? 1 : 0.3));
    if (t->score > t->max) t->max = t->score;
}

void en::Mob::setAttackTarget(Entity* e) {
    Entity* previous = aTarget;
    aTarget = e;
    if (e != previous) onAttackTargetChange(previous);
}

void en::Mob::onAttackTargetChange(Entity* previous) {
    if (!aTarget) return;
    if (!previous) {
        lookAtDelayed(aTarget);
        lockAiS(0.25);
    }
    // An elite's announce and the waking of the elites of its room come with the elite mobs.
}

bool en::Mob::canUpdate() { return isAlwaysUpdated || (!isOutOfGame && !isFreeze) || aTarget != nullptr; }
