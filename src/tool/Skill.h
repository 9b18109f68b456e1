#pragma once
// One timed action of one entity: a charge that counts down, an execution when it ends, and a
// cooldown after it. Weapon strikes, monster attacks, the hero's active items and the generic
// skills of monsters all run on it. A skill hits nothing by itself: its user puts closures in its
// hooks (onExecute and the others) and does the work there.
//
// A skill is a process under the running game, so it steps once a frame by its `tmod`. Timers
// count frames of 1/60 s; data sheets give seconds (turned into frames × 60) and animation frames
// at 30 a second (doubled). The use cycle: ready -> prepare -> charging (onChargeStart, then
// onCharging each frame, onAttackAnim at hitFrame, onFxFrame after it) -> onChargeComplete and
// execute (onExecute) -> cooling down -> onCoolDownComplete -> ready. `interrupt` breaks a charge
// and costs the full cooldown.
#include <optional>

#include "libs/Process.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/String.h"

class Entity;
namespace en {
class Hero;
class Mob;
}  // namespace en
namespace gcore::res {
class Sound;
}
namespace level::_LevelAudio {
class Event;
}

namespace tool {

class InventItem;

class Skill : public libs::Process {
public:
    // The two timers of a skill, kept aside and put back by the hero's active-skill manager.
    class TimersState : public rt::Object {
    public:
        rt::Float chargeF = -1;
        rt::Float coolDownF = 0;
    };

    // -- life cycle --
    // A skill of `owner` under the running game; `onExecute` may be given now or later.
    static Skill* create(const rt::String& id, Entity* owner, rt::Fn<void(rt::Float)> onExecute = nullptr) {
        return (new Skill())->construct(id, owner, onExecute);
    }
    // Empties the hooks (all but onSetCooldown), so that nothing they hold is called again.
    void onDispose() override;
    rt::String toString() override { return id; }

    // -- timers --
    // Stops a running charge and cooldown without any hook and sets the three times.
    void setTimers(std::optional<rt::Float> lockCtrlS, rt::Float chargeS, rt::Float cooldownS);
    // Lengthens or shortens the next charges (not a running one).
    void setChargeMul(rt::Float m) { chargeMul = m; }
    void setCooldownMul(rt::Float m) { cooldownSpeedMul = m; }
    TimersState* getTimersState();
    void setTimersState(TimersState* state);

    // -- data --
    // A strike row of a weapon: timers, hit and effect frames, dynamic charge, sounds.
    void useWeaponSkillInfos(rt::DynRecord* row);
    // A row of a mob's `skill` list: id, timers, hit frame, sounds.
    virtual void useMobSkillInfos(rt::DynRecord* row);
    // An active item of the hero: no charge, the item's cooldown.
    void useActiveItem(InventItem* item);
    void useSoundsFromMob(rt::DynRecord* row);
    void useSoundsFromWeapon(rt::DynRecord* row);

    // -- use --
    // Starts a use; false (and nothing changes) while charging, cooling down or inactive. A skill
    // without charge time executes at once.
    virtual bool prepare(rt::Dyn data = rt::Dyn());
    // Performs the action now: the animation and effect hooks still due, the charge reset, the
    // cooldown start, onExecute, then the lock after use.
    virtual void execute(rt::Float power = 1);
    // Breaks a running charge: the full cooldown starts and onInterrupt gets the progress.
    void interrupt();
    // Starts the cooldown for `seconds` (above 0), else for its full time. No hook.
    void startCooldown(std::optional<rt::Float> seconds = std::nullopt);
    // Ends a running cooldown now, with onCoolDownComplete.
    void resetCoolDown();
    // Forgets a running charge. No hook.
    virtual void resetCharge() { chargeF = -1; }
    bool isReady() const { return chargeF > 0 || coolDownF > 0 ? false : active; }
    bool isCharging() const { return chargeF > 0; }
    // Progress of the charge, 0..1 (1 once it is at most 0.01 frames from its end).
    rt::Float getChargeRatio() const;

    // -- speeds, from the owner's statuses --
    virtual rt::Float getCastSpeed();
    rt::Float getCooldownSpeed();

    // -- sounds: each answers the level-audio event, or none when the slot has no sound --
    level::_LevelAudio::Event* playChargeSfx(rt::Float volume = 1, rt::Fn<bool()> holdCond = nullptr,
                                             bool loop = false, rt::Float fadeOut = 0,
                                             std::optional<rt::Float> pitch = std::nullopt);
    level::_LevelAudio::Event* playReleaseSfx(rt::Float volume = 1, rt::Fn<bool()> holdCond = nullptr,
                                              bool loop = false, rt::Float fadeOut = 0,
                                              std::optional<rt::Float> pitch = std::nullopt);
    level::_LevelAudio::Event* playHitSfx(rt::Float volume = 1, rt::Fn<bool()> holdCond = nullptr, bool loop = false,
                                          rt::Float fadeOut = 0, std::optional<rt::Float> pitch = std::nullopt);
    level::_LevelAudio::Event* playCustomSfx(rt::Float volume = 1, rt::Fn<bool()> holdCond = nullptr,
                                             bool loop = false, rt::Float fadeOut = 0,
                                             std::optional<rt::Float> pitch = std::nullopt);

    // -- per frame --
    void update() override;

    // -- fields --
    rt::String id;
    Entity* owner = nullptr;  // never changed by the skill
    rt::Float chargeF = -1;   // frames left of the charge; charging while above 0
    rt::Float chargeMaxF = -1;
    rt::Float chargeMul = 1;  // applied to chargeMaxF when a charge starts
    rt::Float coolDownF = 0;  // frames left of the cooldown; cooling down while above 0
    rt::Float coolDownMaxF = 0;
    rt::Float cooldownSpeedMul = 1;
    rt::Float lockControlsAfterUseS = 0;
    gcore::res::Sound* sfxCharge = nullptr;
    gcore::res::Sound* sfxRelease = nullptr;
    gcore::res::Sound* sfxHit = nullptr;
    rt::Int hitFrame = 0;                // the attack animation starts when chargeF falls to it
    std::optional<rt::Int> fxStartFrame;  // frames after the attack animation; none: no effect frame
    bool attackAnimDone = false;
    bool fxDone = false;
    rt::Float fxAnimStartF = 99;  // charge frames elapsed when the attack animation started
    bool hasDynamicCharge = false;  // the charge holds at its end until the user executes
    bool canMoveDuringCharge = false;
    bool ignoreUnconsciousness = false;
    bool ignoreInterrupt = false;
    rt::Dyn data;  // what the last prepare was given
    bool active = true;
    gcore::res::Sound* sfxCustom = nullptr;

    // The hooks: replaceable per skill; each does nothing until its user fills it.
    rt::Fn<void()> onChargeStart;
    rt::Fn<void(rt::Float)> onCharging;  // progress 0..1
    rt::Fn<void()> onChargeComplete;
    rt::Fn<void(rt::Float)> onExecute;   // power
    rt::Fn<void()> onCoolDownComplete;
    rt::Fn<void()> onAttackAnim;
    rt::Fn<void()> onFxFrame;
    rt::Fn<void(rt::Float)> onInterrupt;   // progress reached
    rt::Fn<void(rt::Float)> onSetCooldown;  // for users that set coolDownF by hand; never called here

protected:
    Skill* construct(const rt::String& id, Entity* owner, rt::Fn<void(rt::Float)> onExecute);

    en::Mob* mobOwner = nullptr;    // the owner when it is a monster (the owner never changes)
    en::Hero* heroOwner = nullptr;  // the owner when it is the hero

private:
    void lockOwnerAfterUse();
    void useSoundsFrom(rt::DynRecord* row);
    level::_LevelAudio::Event* playSfx(gcore::res::Sound* snd, rt::Float volume, rt::Fn<bool()> holdCond, bool loop,
                                       rt::Float fadeOut, std::optional<rt::Float> pitch);
};

}  // namespace tool
