#pragma once
// The skill of one weapon strike. Its cast speed is the skill engine's (which the owner's
// statuses set) times the weapon's attack speed, so the attack speed given to Weapon::prepare
// shortens the charge and brings the hit and effect frames earlier; the cooldown runs at its own
// speed and does not follow it.
#include "tool/Skill.h"

namespace tool {

class Weapon;

class WeaponSkill : public Skill {
public:
    static WeaponSkill* create(Weapon* weapon, const rt::String& id, Entity* owner,
                               rt::Fn<void(rt::Float)> onExecute = nullptr) {
        return (new WeaponSkill())->construct(weapon, id, owner, onExecute);
    }
    rt::Float getCastSpeed() override;

    Weapon* weapon = nullptr;

protected:
    WeaponSkill* construct(Weapon* weapon, const rt::String& id, Entity* owner, rt::Fn<void(rt::Float)> onExecute) {
        Skill::construct(id, owner, onExecute);
        this->weapon = weapon;
        return this;
    }
};

}  // namespace tool
