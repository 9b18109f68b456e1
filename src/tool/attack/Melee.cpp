#include "tool/attack/Melee.h"

#include "AttackData.h"
#include "Entity.h"
#include "Fx.h"
#include "cdb/Row.h"
#include "pr/Level.h"

namespace tool::attack {

Melee* Melee::construct(const rt::String& id, en::Mob* owner) {
    onChargeStart = [this] {
        playRowAnim(u"chargeAnim", u"chargeAnimSpd", true);
        playChargeSfx();
    };
    onAttackAnim = [this] {
        playRowAnim(u"execAnim", u"execAnimSpd", false);
        playReleaseSfx();
    };
    onChargeComplete = [this] {
        Fx* fx = this->owner->_level ? this->owner->_level->fx : nullptr;
        if (fxAnim.isNull() || !fx) return;
        Entity* o = this->owner;
        fx->playEnmAnim(fxAnim, (o->cx + o->xr) * 24, (o->cy + o->yr) * 24, o->dir);
    };
    onTouchEntity = [this](Entity* e) {
        AttackData::createFromMobAndHit(this->owner, cdb::Row::get(infos, u"power"), std::nullopt, e);
    };
    MobAttack::construct(id, owner);
    return this;
}

void Melee::initWithInfo(rt::DynRecord* row) {
    infos = row;
    addFrontCircle(cdb::Row::getFloat(row, u"radius"), false);
}

}  // namespace tool::attack
