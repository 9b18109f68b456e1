#include "tool/attack/JumpBack.h"

#include "cdb/Row.h"
#include "en/Mob.h"
#include "tool/mv/MobWalk.h"

namespace tool::attack {

JumpBack* JumpBack::construct(const rt::String& id, en::Mob* owner) {
    onExecute = [this](rt::Float) {
        playRowAnim(u"execAnim", u"execAnimSpd", false);
        rt::DynRecord* props = getProps();
        rt::Float distance = props ? cdb::Row::getFloat(props, u"distance") : 0;
        rt::Float speed = props ? cdb::Row::getFloat(props, u"speed") : 0;
        // Only walkers take this attack; any other mover has no hop to make.
        if (auto* walk = dynamic_cast<tool::mv::MobWalk*>(mobOwner ? mobOwner->move : nullptr))
            walk->hJump(false, -this->owner->dir * distance, 0.5, speed);
        // The landing smoke at the feet (Fx.landSmoke) waits for that effect of the catalogue.
        playReleaseSfx();
    };
    MobAttack::construct(id, owner);
    return this;
}

void JumpBack::initWithInfo(rt::DynRecord* row) {
    infos = row;
    addSurroundingCircle(cdb::Row::getFloat(row, u"radius"));
}

}  // namespace tool::attack
