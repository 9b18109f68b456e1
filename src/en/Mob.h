#pragma once
// A monster. So far what the movers, teams and target choices read of it: its kind and data-sheet
// row, its elite state, its mover and the delayed turn that walking waits for. The rest of the mob
// base (skills, threat, loot, death, its full fixed step) comes with its own work; each method
// here says what it leaves to it.
#include <optional>

#include "Entity.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace tool {
class AutoMove;
class MobAttack;
class Skill;
}  // namespace tool

namespace en {

class MobThreat;

class Mob : public Entity {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    // The pending delayed turn: the side to face and the fixed steps left.
    struct DelayedVolte : rt::Object {
        template <class V>
        void visitFields(V& v);
        rt::Int dir = 1;
        rt::Int tf = 0;
    };

    static Mob* create(rt::String type, pr::Level* level, rt::Int cx, rt::Int cy) {
        return (new Mob())->construct(type, level, cx, cy);
    }
    // A monster of no kind: for tests of what hits ask of it.
    static Mob* create(pr::Level* level, rt::Int cx, rt::Int cy) { return create(rt::String(), level, cx, cy); }

    // -- what hits and damage ask --
    // Multiplier of every attack of the monster.
    virtual double getAttackDamageGlobalMul() { return 1; }
    virtual bool canBeBackStabbed() { return true; }
    virtual bool isTrashMob() { return prop(u"isTrashMob") != 0; }

    // -- life cycle --
    void init() override;
    // After loading: the saved mover is linked back to this mob before anything steps it.
    void onReload() override;
    // Gives the mob its mover: a walking one, unless it already has one.
    virtual void initMove();

    // -- data row --
    rt::DynRecord* get_infos();
    rt::Int genTags();
    bool get_flying() { return (genTags() & 2) != 0; }
    bool isBoss() { return (genTags() & 4) != 0; }
    // A numeric property of the row's props (0 when absent).
    rt::Float prop(const rt::String& name);
    // The first row of the mob's skill list with that id; null when none.
    rt::DynRecord* getSkillInfos(const rt::String& id);

    // -- facing and walking --
    rt::Float getVolteDelay();
    // Requests a turn after the mob's reaction delay; true only when it already faces d.
    virtual bool setDirDelayed(rt::Int d);
    virtual void onDelayedVolteStart() {}
    // The countdown of the delayed turn, one fixed step; true while a turn is pending.
    bool updateDelayedVolte();
    virtual bool aiLocked();
    virtual rt::Float getMoveSpeedMul();
    virtual rt::Float getMovePauseMul();
    // Each walking step starts the pause between steps.
    virtual void onHorizontalStep();
    virtual double shootXHook() { return get_shootX(); }
    virtual double shootYHook() { return get_shootY(); }
    bool isUnconscious() override;
    bool moveBlocked() override;

    // -- the fixed step --
    // The entity's own step, then the delayed turn, then the mover.
    void fixedUpdate() override;

    rt::String type;                 // the kind's id in the monster sheet
    bool elite = false;
    bool hidden = false;             // waits to be revealed; counts as unconscious
    tool::AutoMove* move = nullptr;  // saved
    DelayedVolte* delayedVolte = nullptr;
    rt::Float baseMoveSpeedMul = 1;
    rt::Float baseMovePauseMul = 1;
    rt::Float thawMob = 0.3;
    rt::Float thawBoss = 0.6;
    rt::Float moveWalkPause = 0.3;   // seconds between walking steps, before the pause factor
    rt::DynRecord* _infos = nullptr; // the kind's row; not saved, looked up again

    // -- added for skill --
    // -- skills, attack target and threat: what the skill engine and the attacks read --
    // An attack that fires as soon as it may be used.
    struct QueuedAttack : rt::Object {
        tool::MobAttack* a = nullptr;
        bool reqTargetInArea = false;
        rt::Dyn data;
    };
    // A boolean property of the row's props (false when absent).
    bool getPropBool(const rt::String& name);
    // The first skill charging, also one that lets the mob move meanwhile; none without.
    tool::Skill* getChargingSkill();
    // A skill charges that keeps the mob still.
    bool hasSkillCharging();
    virtual void interruptSkills();
    virtual void interruptRunningEliteSkills();
    // The AI lock is the cooldown `ai`, which only grows: two locks never add up.
    virtual void lockAiF(rt::Float frames);
    virtual void lockAiS(rt::Float seconds);
    virtual void unlockAi();
    // Asks to face e after the turn delay (its own side without e).
    virtual void lookAtDelayed(Entity* e);
    // Raises e's threat by v, up to max.
    virtual void addThreat(Entity* e, rt::Float v, rt::Float max = 999);
    virtual void setAttackTarget(Entity* e);
    virtual void onAttackTargetChange(Entity* previous);
    // Updated while always updated, in the game and not frozen, or holding an attack target.
    bool canUpdate() override;

    rt::Array<tool::Skill*>* skills = new rt::Array<tool::Skill*>();
    QueuedAttack* queuedAttack = nullptr;
    rt::Array<MobThreat*>* threatList = new rt::Array<MobThreat*>();
    Entity* aTarget = nullptr;  // written only by setAttackTarget
    Entity* nemesisTarget = nullptr;
    rt::Float multGlobalCD = 1;  // seconds of the pause between two attacks
    rt::Fn<void()> eSpecialAtkInterrupt;
    rt::Float threatDecreaseDelayLastIncrement = 1.7;  // seconds
    // -- end of additions for skill --

protected:
    Mob* construct(rt::String type, pr::Level* level, rt::Int cx, rt::Int cy);
    Mob* construct(pr::Level* level, rt::Int cx, rt::Int cy) { return construct(rt::String(), level, cx, cy); }
};

}  // namespace en
