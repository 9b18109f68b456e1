// Temporary: the definitions that the entity files replace one by one.
#include "Entity.h"

void Entity::setBrutalityTier(rt::Int v) { brutalityTier = v; }
void Entity::setSurvivalTier(rt::Int v) { survivalTier = v; }
void Entity::setTacticTier(rt::Int v) { tacticTier = v; }
rt::Int Entity::getRelevantTierFor(tool::InventItem*) { return 1; }
bool Entity::sightCheckCase(rt::Int, rt::Int, bool, std::optional<rt::Int>) { return true; }
void Entity::lookAt(Entity*) {}
bool Entity::moveBlocked() { return false; }
bool Entity::isUnconscious() { return false; }
bool Entity::canBeDetected() { return !destroyed; }
void Entity::initLife(double value, std::optional<rt::Int> max) {
    life = oldLife = value < 1 ? 1 : static_cast<rt::Int>(value);
    maxLife = max ? *max : life;
}
void Entity::heal(rt::Int v) { life += v; }
void Entity::bump(double x, double y, bool) { bdx += x; bdy += y; }
double Entity::getBumpResistanceFactor() { return bumpResistance; }
double Entity::get_weight() { return baseWeight; }
void Entity::kill() {}
void Entity::beforeTryToPreventDeath(AttackData*, double) {}
bool Entity::tryToPreventDeath(AttackData*, double) { return false; }
void Entity::onOwnAttackDealt(AttackData*, Entity*) {}
void Entity::onAttackMissed(AttackData*) {}
void Entity::onAttackMissedEarly(AttackData*) {}
void Entity::applyAttackResult(AttackData*) {}
double Entity::getDamageReduction(AttackData*) { return 1; }
void Entity::onDamage(AttackData*) {}
void Entity::pickColorBlink(AttackData*) {}
void Entity::onDie() {}
void Entity::setPosCase(rt::Int cx, rt::Int cy, std::optional<double> xr, std::optional<double> yr) {
    this->cx = cx;
    this->cy = cy;
    this->xr = xr ? *xr : 0.5;
    this->yr = yr ? *yr : 1;
}
void Entity::setPosPixel(double, double) {}
bool Entity::isFacing(Entity*) { return true; }
void Entity::onFatalFallStart(double) {}
bool Entity::hasCircularCollEnabled() { return true; }
void Entity::onStep() {}
void Entity::onTouchWall(rt::Int) {}
void Entity::onTouchGround() {}
void Entity::onTouchCeil() {}
bool Entity::canBeHitBy(Entity*) { return !destroyed; }
bool Entity::_isOnScreen() { return false; }
bool Entity::_isOutOfGame() { return false; }
void Entity::onOutOfGameChange() {}
void Entity::onLeaveMap() {}
double Entity::getAdjustedWeightFactor(Entity*) { return 1; }
void Entity::fixedUpdate() {}
bool Entity::cdHas(rt::Int) const { return false; }
void Entity::cdSetS(rt::Int, double) {}
void Entity::cdUnset(rt::Int) {}
double Entity::getLifeRatio() const { return static_cast<double>(life) / maxLife; }
void Entity::updateBonusLife() {}
