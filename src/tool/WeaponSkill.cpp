#include "tool/WeaponSkill.h"

#include "tool/Weapon.h"

namespace tool {

rt::Float WeaponSkill::getCastSpeed() { return Skill::getCastSpeed() * weapon->get_attackSpeed(); }

}  // namespace tool
