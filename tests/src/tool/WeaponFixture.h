#pragma once
// A hero on a small open level with a monster team, a database of weapon items and their strike
// chains, and a weapon that hits what its strike reaches, as the concrete weapons do.
#include <gtest/gtest.h>

#include "AttackData.h"
#include "CustomGameData.h"
#include "Data.h"
#include "en/Hero.h"
#include "en/Mob.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Random.h"
#include "src/DataFixture.h"
#include "src/tool/HelpersFixture.h"
#include "tool/Cooldown.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"
#include "tool/Team.h"
#include "tool/Weapon.h"
#include "tool/WeaponSkill.h"

namespace fixture {

// Strikes: charge 0.2 s (12 frames), hit frame 3 (6 frames before the end), cooldown 0.1 s.
inline const char* WEAPON_DB = R"([
  {"name": "tier", "columns": "id:Id", "lines": [{"id": "Brutality"}]},
  {"name": "item", "columns": "id:Id group:Int tier1:Ref:tier? tags:List props:Properties", "lines": [
    {"id": "Sword", "group": 4, "tier1": "Brutality"},
    {"id": "Combo", "group": 4, "tier1": "Brutality"},
    {"id": "LongCombo", "group": 4, "tier1": "Brutality", "tags": [{"tag": "LongerComboWindow"}]},
    {"id": "Spear", "group": 4, "tier1": "Brutality"},
    {"id": "Guarded", "group": 4, "tier1": "Brutality"},
    {"id": "Bow", "group": 5, "tier1": "Brutality", "props": {"ammo": 3, "ammoRecoveryStart": 2, "ammoRecoveryTick": 1}},
    {"id": "Flask", "group": 10},
    {"id": "Whip", "group": 4, "tier1": "Brutality"}]},
  {"name": "truelle", "columns": "id:Id value0:Dynamic", "lines": [{"id": "AutoDestructionDoorRange", "value0": 2}]},
  {"name": "affix", "columns": "id:Id props:Properties", "lines": [
    {"id": "GlobalShieldOnUse", "props": {"duration": 2, "coolDown": 1}}]},
  {"name": "weapon", "columns": "item:Ref:item strikeChain:List airControlAlways:Bool cannotBeCanceledByWeapon:Bool isACancel:Bool", "lines": [
    {"item": "Sword", "strikeChain": [
      {"area": {"shape": 0, "width": 2}, "animId": "atkA", "charge": 0.2, "coolDown": 0.1, "hitFrame": 3, "lockCtrlAfter": 0.4, "earlyCombo": 0.2}]},
    {"item": "Combo", "isACancel": true, "strikeChain": [
      {"area": {"shape": 0, "width": 2}, "charge": 0.2, "coolDown": 0.1, "hitFrame": 3, "lockCtrlAfter": 0.4, "earlyCombo": 0.2},
      {"area": {"shape": 1, "width": 3, "height": 1, "offsetCaseX": -1, "offsetCaseY": 0.5}, "charge": 0.2, "coolDown": 0.1, "hitFrame": 3, "lockCtrlAfter": 0.4, "earlyCombo": 0.4},
      {"area": {"width": 0}, "charge": 0.2, "coolDown": 0.1, "hitFrame": 3, "lockCtrlAfter": 0.4}]},
    {"item": "LongCombo", "strikeChain": [
      {"area": {"shape": 0, "width": 2}, "charge": 0.2, "coolDown": 0.1, "hitFrame": 3, "lockCtrlAfter": 0.4},
      {"area": {"shape": 0, "width": 2}, "charge": 0.2, "coolDown": 0.1, "hitFrame": 3, "lockCtrlAfter": 0.4}]},
    {"item": "Spear", "strikeChain": [
      {"area": {"shape": 1, "width": 3, "height": 1}, "charge": 0.2, "coolDown": 0.1, "hitFrame": 3, "lockCtrlAfter": 0.4}]},
    {"item": "Guarded", "cannotBeCanceledByWeapon": true, "strikeChain": [
      {"area": {"shape": 0, "width": 2}, "charge": 0.2, "coolDown": 0.1, "hitFrame": 3, "lockCtrlAfter": 0.4}]},
    {"item": "Bow", "strikeChain": [
      {"area": {"width": 0}, "charge": 0.2, "coolDown": 0.1, "hitFrame": 3, "lockCtrlAfter": 0.2}]},
    {"item": "Whip", "strikeChain": [
      {"area": {"shape": 0, "width": 2}, "charge": 0.2, "coolDown": 0.1, "hitFrame": 3, "lockCtrlAfter": 0.4}]}]}
])";

// A weapon that hits each opponent its strike reaches, as the melee weapons do.
class HittingWeapon : public tool::Weapon {
public:
    static HittingWeapon* make(en::Hero* owner, tool::InventItem* item) {
        auto* w = new HittingWeapon();
        w->construct(owner, item);
        return w;
    }
    bool onExecute() override {
        Weapon::onExecute();
        bool any = false;
        for (Entity* e : *owner->_team->opponentsIterator->reset(owner->_team)->toArray())
            if (canHit(e)) {
                hitFromWeapon(e);
                any = true;
            }
        executions++;
        return any;
    }
    void hitFromWeapon(Entity* e, std::optional<rt::Int> cycle = std::nullopt) override {
        Weapon::hitFromWeapon(e, cycle);
        hits->push(e);
    }
    void onOutOfAmmoTry() override { outOfAmmoTries++; }
    rt::Array<Entity*>* hits = new rt::Array<Entity*>();
    int executions = 0;
    int outOfAmmoTries = 0;
};

class WeaponTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadDatabase(WEAPON_DB);
        rt::Random::seed(3);
        pr::Game::ME = new pr::Game();
        pr::Game::ME->init();  // a parent for the strike skills, outside the process tree
        pr::Game::ME->data = new tool::GameData();
        lvl.level->initTeams();
        hero = lvl.withCooldowns(en::Hero::create(lvl.level, 5, 5));
        hero->setPosCase(5, 5, 0.5, 1);
        hero->initLife(100);
        hero->inventory = new tool::Inventory();
        join(hero, lvl.level->teamHero);
        pr::Game::ME->hero = hero;
    }
    void TearDown() override { pr::Game::ME = nullptr; }

    static void join(Entity* e, tool::Team* t) {
        e->_team = t;
        e->_targetable = true;
        t->addMember(e);
    }
    en::Mob* mob(rt::Int cx, rt::Int cy = 5) {
        en::Mob* m = lvl.mob(cx, cy);
        m->setPosCase(cx, cy, 0.5, 1);
        m->initLife(100);
        join(m, lvl.level->teamMob);
        return m;
    }
    HittingWeapon* weapon(const char16_t* id) {
        return HittingWeapon::make(hero, tool::InventItem::fromItem(rt::String::fromUnits(id)));
    }
    // One frame of 1/60 s: the strike skills, the hero's timers, the weapon's fixed step.
    void frames(tool::Weapon* w, int n) {
        for (int i = 0; i < n; i++) {
            if (w->skills)
                for (tool::WeaponSkill* s : *w->skills) s->update();
            hero->cd->update(1);
            w->cd->update(1);
            w->fixedUpdate();
        }
    }
    // Prepares the current strike and runs frames until it executes; the frames it took.
    int strike(HittingWeapon* w, rt::Float speed = 1) {
        int before = w->executions;
        w->prepare(speed);
        int n = 0;
        while (w->executions == before && n < 200) frames(w, 1), n++;
        return n;
    }

    fixture::HelperLevel lvl{20, 12};
    en::Hero* hero = nullptr;
};

}  // namespace fixture
