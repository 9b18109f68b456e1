// Temporary link definitions of the attack record operations the entity base calls, until the
// attack record's own definitions are merged (that merge deletes this file).
#include "AttackData.h"

#include "Entity.h"
#include "rt/Num.h"

AttackData* AttackData::createFromDot(Entity* e, const rt::Dyn& baseDmg, DamageType dmgType) {
    auto* a = new AttackData();
    a->source = e;
    a->baseDmg = baseDmg;
    a->dmgType = dmgType;
    a->rawFinalDmg = baseDmg.asFloat();
    return a;
}

rt::Int AttackData::get_finalDmg() const {
    double x = rawFinalDmg + dmgScaledAdd;
    return x > 0 ? rt::toInt(x + 0.5) : (x < 0 ? rt::toInt(x - 0.5) : 0);
}

rt::Int AttackData::dirSourceToTarget() const {
    if (!source || !lastHitTarget) return 1;
    return (source->cx + source->xr) <= (lastHitTarget->cx + lastHitTarget->xr) ? 1 : -1;
}

void AttackData::hit(Entity* target) {
    lastHitTarget = target;
    target->applyAttackResult(this);
}
