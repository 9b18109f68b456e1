#include "tool/hero/HeroMainSkillsManager.h"

#include "binser/SavedClass.h"
#include "cdb/Row.h"
#include "en/Hero.h"
#include "tool/HeroMainSkill.h"

namespace tool::hero {

HeroMainSkillsManager* HeroMainSkillsManager::construct(en::Hero* h, pr::Game* game) {
    HeroManager::construct(h);
    skills = new rt::Array<HeroMainSkill*>();
    rt::DynRecord* row = h->get_infos();
    rt::DynArray* entries = row ? cdb::Row::getList(row, u"skills") : nullptr;
    if (!entries) return this;
    for (rt::Int i = 0; i < entries->length(); i++) {
        HeroMainSkill::Infos* infos = HeroMainSkill::Infos::fromRecord((*entries)[i].asRecord());
        if (infos->flags && (*infos->flags & 1)) continue;
        skills->push(HeroMainSkill::create(h, game, infos));
    }
    return this;
}

// Walks by index: a hook may remove its own skill (destroy) while the list is walked.
#define EACH_SKILL(body)                                    \
    for (rt::Int i = 0; i < skills->length(); i++) {        \
        HeroMainSkill* s = (*skills)[i];                     \
        body;                                                \
    }

void HeroMainSkillsManager::init() { EACH_SKILL(s->init()) }

void HeroMainSkillsManager::registerCustomSkill(HeroMainSkill* skill) {
    skills->push(skill);
    skill->init();
}

void HeroMainSkillsManager::unregisterSkill(HeroMainSkill* skill) { skills->remove(skill); }

void HeroMainSkillsManager::dispose() { skills->clear(); }

void HeroMainSkillsManager::preUpdate() {
    EACH_SKILL(s->preUpdate())
    EACH_SKILL(if (s->isUsingInputs() && s->prepare()) return)
}

void HeroMainSkillsManager::fixedUpdate() { EACH_SKILL(s->fixedUpdate()) }

void HeroMainSkillsManager::postUpdate() { EACH_SKILL(s->postUpdate()) }

void HeroMainSkillsManager::onAffectChange(Affect affect, bool active) { EACH_SKILL(s->onAffectChange(affect, active)) }
void HeroMainSkillsManager::onEquippedItemsUpdated(std::optional<bool> value) {
    EACH_SKILL(s->onEquippedItemsUpdated(value))
}
void HeroMainSkillsManager::onPickItem(rt::Dyn a, InventItem* item) { EACH_SKILL(s->onPickItem(a, item)) }
void HeroMainSkillsManager::onUnlockItem(const rt::String& itemId) { EACH_SKILL(s->onUnlockItem(itemId)) }
void HeroMainSkillsManager::onMobDeath(en::Mob* mob) { EACH_SKILL(s->onMobDeath(mob)) }
void HeroMainSkillsManager::onUse(Entity* target) { EACH_SKILL(s->onUse(target)) }

void HeroMainSkillsManager::cancelSkill(HeroMainSkill* s) { s->cancel(); }

void HeroMainSkillsManager::cancelMainSkills() { EACH_SKILL(s->cancel()) }

bool HeroMainSkillsManager::tryInterruptBy(HeroMainSkill* skill) {
    EACH_SKILL(if (s->isActive()) return s->tryInterruptBy(skill))
    return false;
}

bool HeroMainSkillsManager::shouldHaveSmallHitbox() {
    EACH_SKILL(if (s->shouldHaveSmallHitbox()) return true)
    return false;
}
bool HeroMainSkillsManager::canWallGrab() {
    EACH_SKILL(if (!s->canWallGrab()) return false)
    return true;
}
bool HeroMainSkillsManager::canJumpThroughUp() {
    EACH_SKILL(if (!s->canJumpThroughUp()) return false)
    return true;
}
bool HeroMainSkillsManager::canPreventStuckInWall(rt::Dyn a, rt::Dyn b) {
    EACH_SKILL(if (s->canPreventStuckInWall(a, b)) return true)
    return false;
}
bool HeroMainSkillsManager::canBreakDoors() {
    EACH_SKILL(if (s->canBreakDoors()) return true)
    return false;
}
bool HeroMainSkillsManager::canBreakTiles() {
    EACH_SKILL(if (s->canBreakTiles()) return true)
    return false;
}
bool HeroMainSkillsManager::canUseInteractive(Entity* target) {
    EACH_SKILL(if (!s->canUseInteractive(target)) return false)
    return true;
}
bool HeroMainSkillsManager::isItemUseful(InventItem* item) {
    EACH_SKILL(if (!s->isItemUseful(item)) return false)
    return true;
}

#undef EACH_SKILL

bool HeroMainSkillsManager::isSkillEnabled(HeroMainSkill* s) { return s->isEnabled(); }

}  // namespace tool::hero

template <class V>
void tool::hero::HeroMainSkillsManager::visitFields(V& v) {
    v(u"skills", skills);
}

VV_CLASS(tool::hero::HeroMainSkillsManager, tool::HeroManager);
