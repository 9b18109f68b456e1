#include "en/Hero.h"

#include "binser/SavedClass.h"
#include "tool/Cooldown.h"

// The hero's own saved fields come with its controls, weapons and skills.
template <class V>
void en::Hero::visitFields(V&) {}

VV_CLASS(en::Hero, Entity);

// -- added for skill --

namespace {
constexpr rt::Int CD_CTRL_LOCK_SKILL = tool::Cooldown::key(u"ctrlLockSkill");
}  // namespace

void en::Hero::lockControlFromSkill(rt::Float seconds) {
    if (seconds <= 0)
        cd->unset(CD_CTRL_LOCK_SKILL);
    else
        cd->setS(CD_CTRL_LOCK_SKILL, seconds, false);
}

void en::Hero::cancelSkillControlLock() { cd->unset(CD_CTRL_LOCK_SKILL); }
