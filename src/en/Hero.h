#pragma once
// The player's hero. So far only what hits, damage and powers ask of it: its inventory, the
// items it lends to its next hit, its rally and curse counters, its money and infection, and the
// reactions to hits it makes and takes. Its input, physics, skills and managers come with the
// hero itself; the hooks below that they answer are marked so.
#include "Entity.h"

namespace tool {
class Inventory;
}

namespace en {

class Hero : public Entity {
    VV_SERIALIZABLE
public:
    // The hero's own saved fields come with the hero's controls, weapons and skills.
    template <class V>
    void visitFields(V& v);

    // Largest distance (cells) of the hero's per-distance proximity counters.
    static constexpr rt::Int MAX_NEARBY_DIST = 20;

    Hero() = default;  // blank, as loading makes it: declared initial values only
    static Hero* create(pr::Level* level, rt::Int cx, rt::Int cy) { return (new Hero())->construct(level, cx, cy); }

    // -- what its hits and the hits it takes ask --
    // Whether a run-speed buff runs on the hero.
    bool hasAnySpeedBuff() const;
    // Whether a weapon of that item id is equipped in a weapon slot, or lies in the backpack.
    bool hasWeaponEquipped(const rt::String& id) const;
    bool hasWeaponEquippedInBackpack(const rt::String& id) const;
    // The run's money, changed through the run data (0 to 99,999).
    void addMoney(rt::Int amount, bool silent);
    void substractMoney(rt::Int amount);
    void addInfection(double amount);
    // The hero's row of the hero sheet; its props hold the rally rates.
    rt::DynRecord* get_infos() const { return infos; }

    // -- reactions that the hero's own code fills in (combat state, kill streak, flawless
    //    rewards, curses, parries, active-skill cooldowns, infection pace, on-stop affixes) --
    virtual void onCombatAction() {}
    virtual void onInvisibilityBreakingAction() {}
    virtual void resetKillCount() {}
    virtual void removeFlawlessLoot(AttackData* attack) {}
    virtual void checkCursedWeaponHit(AttackData* attack, rt::DynRecord* perkRow) {}
    virtual void onPerfectParry(AttackData* attack) {}
    virtual void reduceAllActiveCooldowns(double amount) {}
    virtual double getInfectionTickLimitS() { return 0; }
    virtual void triggerOnStopAffixes(tool::InventItem* item) {}

    tool::Inventory* inventory = nullptr;
    tool::InventItem* lastShadowStep = nullptr;  // lends its affixes to the next hit on a marked target
    tool::InventItem* lastHook = nullptr;
    double curRally = 0;         // life the hero may still win back by hitting
    rt::Int curseCounter = 0;
    rt::Int infectionMax = 0;
    rt::DynRecord* infos = nullptr;

    // -- added for skill --
    // Locks the controls while a skill charges or after it (cooldown `ctrlLockSkill`): a running
    // lock is only replaced by one that is not shorter; 0 or less ends it.
    void lockControlFromSkill(rt::Float seconds);
    // The controls are free again at once.
    void cancelSkillControlLock();
    // -- end of additions for skill --

    // -- added for gameproc --
    double runSpd = 0;  // running speed, cells per step; cinematics walk the hero at it
    // -- end of additions for gameproc --

protected:
    Hero* construct(pr::Level* level, rt::Int cx, rt::Int cy) {
        Entity::construct(level, cx, cy);
        return this;
    }
};

}  // namespace en
