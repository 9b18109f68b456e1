#pragma once
// A level with entities that record what hits do to them, a small database of the affixes and
// perks the damage rules read, and a running game with run data, for the attack and power tests.
#include <gtest/gtest.h>

#include "AttackData.h"
#include "Data.h"
#include "Entity.h"
#include "en/Hero.h"
#include "en/Mob.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Random.h"
#include "src/DataFixture.h"
#include "tool/Cooldown.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"

namespace fixture {

inline const char* ATTACK_DB = R"([
  {"name": "tier", "columns": "id:Id", "lines": [{"id": "Brutality"}, {"id": "Tactic"}, {"id": "Survival"}]},
  {"name": "truelle", "columns": "id:Id value0:Dynamic value1:Float", "lines": [{"id": "MobHitAddInfection", "value1": 2}]},
  {"name": "affix", "columns": "id:Id group:Int allowStacking:Bool props:Properties", "lines": [
    {"id": "FireShield", "props": {"dps": 4, "duration": 3}},
    {"id": "FireOnHit", "props": {"dps": 5, "duration": 2, "coolDown": 1}},
    {"id": "PoisonOnHit", "props": {"dps": 6, "duration": 2, "coolDown": 1}},
    {"id": "BleedOnHit", "props": {"dps": 7, "duration": 2, "coolDown": 1}},
    {"id": "Oil", "props": {"duration": 2}},
    {"id": "Leech", "props": {"prct": 0.1, "prct2": 0.05, "coolDown": 1}},
    {"id": "HealMidLife", "props": {"prct": 0.2, "prct2": 0.5, "coolDown": 1}},
    {"id": "IceDamage", "props": {"prct": 0.5}},
    {"id": "MoreDamage", "allowStacking": true, "props": {"prct": 0.25}},
    {"id": "SuperCrit", "allowStacking": true, "props": {"prct": 1}},
    {"id": "ExtendedDuration", "props": {"prct": 0.5}},
    {"id": "StrongIce", "props": {"prct": 0}},
    {"id": "PoisonCloudOnHit", "props": {"dps": 4, "duration": 3, "radius": 1, "aoeDuration": 2}}]},
  {"name": "item", "columns": "id:Id group:Int tier1:Ref:tier? tier2:Ref:tier? tags:List props:Properties", "lines": [
    {"id": "Sword", "group": 4, "tier1": "Brutality"},
    {"id": "Shield", "group": 5, "tier1": "Survival", "props": {"ammo": 0}},
    {"id": "DiverseDeckCatalyst", "group": 2, "tier1": "Tactic", "tags": [{"tag": "PassivePower"}]},
    {"id": "OddPassive", "group": 2, "tier1": "Tactic", "tags": [{"tag": "PassivePower"}]},
    {"id": "Turret", "group": 1, "tier1": "Tactic"},
    {"id": "DamageBuff", "group": 12, "props": {"prct": 0.5}},
    {"id": "P_DmgFirstHit", "group": 12, "tier1": "Brutality", "props": {"power": 3}},
    {"id": "P_DmgParry", "group": 12, "tier1": "Brutality", "props": {"power": 5, "duration": 2}},
    {"id": "P_Traps", "group": 12, "tier1": "Survival", "props": {"prct": 0.1, "duration": 2}},
    {"id": "ASP_Menagerie", "group": 14, "props": {"prct": 0.1, "prct2": 0.05}},
    {"id": "P_U28_PerkGoldShield", "group": 12, "tier1": "Survival", "props": {"count": 10, "limit": 10, "customScaling": 0}}]}
])";

// An entity that keeps the hits it receives and misses. Life is taken as the base rules do.
class Target : public Entity {
public:
    static Target* create(pr::Level* level, rt::Int cx, rt::Int cy) {
        auto* t = new Target();
        t->construct(level, cx, cy);
        return t;
    }
    void applyAttackResult(AttackData* atk) override {
        received->push(atk->hitResult);
        lastDamage = atk->get_finalDmg();
        life -= lastDamage;
    }
    void onAttackMissed(AttackData*) override { missed++; }
    void onAttackMissedEarly(AttackData*) override { missedEarly++; }
    rt::Array<HitResult>* received = new rt::Array<HitResult>();
    rt::Int lastDamage = 0;
    int missed = 0;
    int missedEarly = 0;
};

class TargetMob : public en::Mob {
public:
    static TargetMob* create(pr::Level* level, rt::Int cx, rt::Int cy) {
        auto* t = new TargetMob();
        t->construct(level, cx, cy);
        return t;
    }
    void applyAttackResult(AttackData* atk) override {
        damages->push(atk->get_finalDmg());
        types->push(atk->dmgType);
        life -= atk->get_finalDmg();
    }
    rt::Array<rt::Int>* damages = new rt::Array<rt::Int>();
    rt::Array<DamageType>* types = new rt::Array<DamageType>();
};

class TargetHero : public en::Hero {
public:
    static TargetHero* create(pr::Level* level, rt::Int cx, rt::Int cy) {
        auto* t = new TargetHero();
        t->construct(level, cx, cy);
        return t;
    }
    void applyAttackResult(AttackData* atk) override { lastDamage = atk->get_finalDmg(); }
    rt::Int lastDamage = -1;
};

class AttackTest : public ::testing::Test {
protected:
    void SetUp() override {
        guiBefore = Data::gui;
        loadDatabase(ATTACK_DB);
        rt::Random::seed(7);
        pr::Game::ME = new pr::Game();
        pr::Game::ME->data = new tool::GameData();
        level = pr::Level::create(nullptr);
    }
    void TearDown() override {
        pr::Game::ME = nullptr;
        // This database has no interface sheet rows: texts made by later suites must not look
        // their colours up in it.
        Data::gui = guiBefore;
    }

    Target* target(rt::Int cx = 10, rt::Int cy = 5, rt::Int life = 1000) {
        Target* t = Target::create(level, cx, cy);
        t->setPosCase(cx, cy, 0.5, 1);  // -- added for entcore --: a new entity stands at a random x
        t->initLife(life);
        return t;
    }
    TargetMob* mob(rt::Int cx = 10, rt::Int cy = 5, rt::Int life = 1000) {
        TargetMob* m = TargetMob::create(level, cx, cy);
        m->setPosCase(cx, cy, 0.5, 1);  // -- added for entcore --
        m->initLife(life);
        return m;
    }
    TargetHero* hero(rt::Int cx = 8, rt::Int cy = 5, rt::Int life = 100) {
        TargetHero* h = TargetHero::create(level, cx, cy);
        h->setPosCase(cx, cy, 0.5, 1);  // -- added for entcore --
        h->initLife(life);
        h->inventory = new tool::Inventory();
        pr::Game::ME->hero = h;
        return h;
    }
    void givePerk(en::Hero* h, const char16_t* id) { h->inventory->items->push(tool::InventItem::fromItem(rt::String::fromUnits(id))); }

    pr::Level* level = nullptr;
    cdb::IndexId* guiBefore = nullptr;
};

}  // namespace fixture
