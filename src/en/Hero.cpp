#include "en/Hero.h"

#include <algorithm>

#include "binser/SavedClass.h"
#include "pr/Game.h"
#include "tool/Cooldown.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"

namespace en {

bool Hero::hasAnySpeedBuff() const {
    return hasAffect(Affect::RunSpeedOnUseBuff) || hasAffect(Affect::RunSpeedOnKillBuff) ||
           hasAffect(Affect::RunSpeedOnCritBuff) || hasAffect(Affect::RunSpeedOnTrap);
}

bool Hero::hasWeaponEquipped(const rt::String& id) const {
    if (!inventory) return false;
    for (tool::InventItem* item : *inventory->items) {
        std::optional<rt::Int> g = item->getGroup();
        if (g && *g >= 4 && *g <= 6 && item->posID >= 0 && item->posID < inventory->nbWeapons &&
            item->getItemKind() == id)
            return true;
    }
    return false;
}

bool Hero::hasWeaponEquippedInBackpack(const rt::String& id) const {
    if (!inventory) return false;
    tool::InventItem* item = inventory->getBackpackWeapon();
    return item && item->getItemKind() == id;
}

void Hero::addMoney(rt::Int amount, bool silent) {
    if (!pr::Game::ME || !pr::Game::ME->data) return;
    tool::GameData* data = pr::Game::ME->data;
    data->money = std::clamp(data->money + amount, 0, 99999);
}

void Hero::substractMoney(rt::Int amount) {
    if (!pr::Game::ME || !pr::Game::ME->data) return;
    tool::GameData* data = pr::Game::ME->data;
    data->money = std::max(0, data->money - amount);
}

void Hero::addInfection(double amount) {
    if (!pr::Game::ME || !pr::Game::ME->data) return;
    pr::Game::ME->data->heroInfection += amount;
}

}  // namespace en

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
