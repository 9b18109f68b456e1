#include "tool/Skill.h"

#include <algorithm>

#include "Affect.h"
#include "Entity.h"
#include "cdb/Row.h"
#include "en/Hero.h"
#include "en/Mob.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Data.h"
#include "level/LevelAudio.h"
#include "level/_LevelAudio/Event.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "pow/Taunt.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "tool/Cooldown.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"

namespace tool {

namespace {
constexpr rt::Float FPS = 60;  // frames per second of every skill timer

level::LevelAudio* currentLevelAudio() {
    pr::Game* g = pr::Game::ME;
    return g && g->curLevel ? g->curLevel->lAudio : nullptr;
}
}  // namespace

Skill* Skill::construct(const rt::String& id, Entity* owner, rt::Fn<void(rt::Float)> onExecute) {
    if (onExecute) this->onExecute = onExecute;
    if (!onChargeStart) onChargeStart = [] {};
    if (!onCharging) onCharging = [](rt::Float) {};
    if (!onChargeComplete) onChargeComplete = [] {};
    if (!this->onExecute) this->onExecute = [](rt::Float) {};
    if (!onCoolDownComplete) onCoolDownComplete = [] {};
    if (!onAttackAnim) onAttackAnim = [] {};
    if (!onFxFrame) onFxFrame = [] {};
    if (!onInterrupt) onInterrupt = [](rt::Float) {};
    if (!onSetCooldown) onSetCooldown = [](rt::Float) {};
    Process::construct(pr::Game::ME);
    this->id = id;
    this->owner = owner;
    mobOwner = dynamic_cast<en::Mob*>(owner);
    heroOwner = dynamic_cast<en::Hero*>(owner);
    return this;
}

void Skill::onDispose() {
    Process::onDispose();
    onChargeStart = nullptr;
    onCharging = nullptr;
    onChargeComplete = nullptr;
    onExecute = nullptr;
    onCoolDownComplete = nullptr;
    onAttackAnim = nullptr;
    onFxFrame = nullptr;
    onInterrupt = nullptr;
}

void Skill::setTimers(std::optional<rt::Float> lockCtrlS, rt::Float chargeS, rt::Float cooldownS) {
    chargeF = -1;
    chargeMaxF = chargeS * FPS;
    coolDownF = 0;
    coolDownMaxF = cooldownS * FPS;
    lockControlsAfterUseS = lockCtrlS.value_or(0);
}

Skill::TimersState* Skill::getTimersState() {
    TimersState* s = new TimersState();
    s->chargeF = chargeF;
    s->coolDownF = coolDownF;
    return s;
}

void Skill::setTimersState(TimersState* state) {
    if (!state) return;
    chargeF = state->chargeF;
    coolDownF = state->coolDownF;
}

void Skill::useWeaponSkillInfos(rt::DynRecord* row) {
    setTimers(cdb::Row::getFloat(row, u"lockCtrlAfter"), cdb::Row::getFloat(row, u"charge"),
              cdb::Row::getFloat(row, u"coolDown"));
    hitFrame = 2 * cdb::Row::getInt(row, u"hitFrame");
    rt::DynRecord* fxProps = cdb::Row::getRecord(row, u"fxProps");
    std::optional<rt::Int> fxStart = fxProps ? cdb::Row::getOptInt(fxProps, u"fxStartFrame") : std::nullopt;
    // Without its own effect frame a strike's effect comes when the charge ends.
    fxStartFrame = fxStart ? 2 * *fxStart : hitFrame;
    hasDynamicCharge = cdb::Row::getInt(row, u"dynamicCharge") != 0;
    useSoundsFromWeapon(row);
}

void Skill::useMobSkillInfos(rt::DynRecord* row) {
    id = cdb::Row::getString(row, u"id");
    setTimers(cdb::Row::getFloat(row, u"lockAiAfter"), cdb::Row::getFloat(row, u"charge"),
              cdb::Row::getFloat(row, u"coolDown"));
    hitFrame = 2 * cdb::Row::getInt(row, u"hitFrame");
    useSoundsFromMob(row);
}

void Skill::useActiveItem(InventItem* item) {
    rt::Float cooldownS;
    // The second hero's active items have no cooldown: that waits for the hero's kinds
    // (en.hero.Tavrek).
    std::optional<rt::Int> group = item->getGroup();
    if (heroOwner && heroOwner->inventory && heroOwner->inventory->hasItem(u"ASP_Tinker") && group && *group == 0)
        cooldownS = 1;
    else
        cooldownS = owner ? item->getActiveCooldown(owner->brutalityTier, owner->tacticTier) : 0;
    setTimers(0, 0, cooldownS);
}

void Skill::useSoundsFromMob(rt::DynRecord* row) { useSoundsFrom(row); }

void Skill::useSoundsFromWeapon(rt::DynRecord* row) { useSoundsFrom(row); }

void Skill::useSoundsFrom(rt::DynRecord* row) {
    struct Slot {
        const char16_t* column;
        gcore::res::Sound** field;
    };
    for (Slot s : {Slot{u"sfxCharge", &sfxCharge}, Slot{u"sfxRelease", &sfxRelease}, Slot{u"sfxHit", &sfxHit}}) {
        rt::String path = cdb::Row::getString(row, rt::String::fromUnits(s.column));
        if (!path.isNull()) *s.field = gcore::Res::load(path)->toSound();
    }
}

bool Skill::prepare(rt::Dyn data) {
    if (coolDownF > 0 || chargeF > 0 || !active) return false;
    this->data = data;
    attackAnimDone = false;
    fxDone = false;
    fxAnimStartF = 999;
    if (chargeMaxF > 0) {
        chargeF = chargeMaxF * chargeMul;
        if (mobOwner) mobOwner->lockAiS(0.2);
        onChargeStart();
        return true;
    }
    if (mobOwner) mobOwner->lockAiS(0.2);
    onChargeStart();
    execute();
    return true;
}

void Skill::execute(rt::Float power) {
    if (!attackAnimDone) {
        attackAnimDone = true;
        onAttackAnim();
    }
    if (!fxDone) {
        fxDone = true;
        onFxFrame();
    }
    resetCharge();
    coolDownF = coolDownMaxF;
    onExecute(power);
    lockOwnerAfterUse();
}

void Skill::lockOwnerAfterUse() {
    if (lockControlsAfterUseS > 0) {
        if (heroOwner) heroOwner->lockControlFromSkill(lockControlsAfterUseS);
        if (mobOwner) mobOwner->lockAiS(lockControlsAfterUseS);
    } else if (heroOwner) {
        heroOwner->cancelSkillControlLock();  // ends the charge lock at once
    }
}

void Skill::interrupt() {
    if (chargeF <= 0 || ignoreInterrupt) return;
    rt::Float ratio = getChargeRatio();
    resetCharge();
    coolDownF = coolDownMaxF;
    if (owner && owner->spr && !owner->hasAffect(Affect::Frost)) owner->spr->get_anim()->stopWithStateAnims();
    onInterrupt(ratio);
}

void Skill::startCooldown(std::optional<rt::Float> seconds) {
    coolDownF = seconds && *seconds > 0 ? *seconds * FPS : coolDownMaxF;
}

void Skill::resetCoolDown() {
    if (coolDownF <= 0) return;
    coolDownF = 0;
    onCoolDownComplete();
}

rt::Float Skill::getChargeRatio() const {
    if (chargeF <= 0.01) return 1;
    return std::clamp(1 - chargeF / (chargeMaxF * chargeMul), 0.0, 1.0);
}

rt::Float Skill::getCastSpeed() {
    if (!owner) return 1;
    rt::Float a = 1;
    if (owner->hasAffect(Affect::Thaw)) a = mobOwner && mobOwner->isBoss() ? 0.6 : 0.3;
    rt::Float b = mobOwner && owner->hasAffect(Affect::Taunted) ? pow::Taunt::CASTSPEEDMULT : 1;
    rt::Float c = owner->hasAffect(Affect::SlowCast) ? 2 : 1;
    rt::Float d = owner->hasAffect(Affect::TimeDistorsion) ? 0.05 : 1;
    return a * b / c * d;
}

rt::Float Skill::getCooldownSpeed() {
    rt::Float e = mobOwner && owner->hasAffect(Affect::Taunted) ? pow::Taunt::COOLDOWNSPEEDMULT : 1;
    return e * cooldownSpeedMul;
}

level::_LevelAudio::Event* Skill::playChargeSfx(rt::Float volume, rt::Fn<bool()> holdCond, bool loop,
                                               rt::Float fadeOut, std::optional<rt::Float> pitch) {
    if (!holdCond && mobOwner) {
        Skill* self = this;
        Entity* o = owner;
        holdCond = [self, o] { return o->life >= 1 && !o->destroyed && self->isCharging(); };
        fadeOut = 0.1;
    } else if (fadeOut == 0) {
        fadeOut = sfxCharge ? sfxCharge->getData()->get_duration() : 0;
    }
    return playSfx(sfxCharge, volume, holdCond, loop, fadeOut, pitch);
}

level::_LevelAudio::Event* Skill::playReleaseSfx(rt::Float volume, rt::Fn<bool()> holdCond, bool loop,
                                                rt::Float fadeOut, std::optional<rt::Float> pitch) {
    return playSfx(sfxRelease, volume, holdCond, loop, fadeOut, pitch);
}

level::_LevelAudio::Event* Skill::playHitSfx(rt::Float volume, rt::Fn<bool()> holdCond, bool loop, rt::Float fadeOut,
                                            std::optional<rt::Float> pitch) {
    return playSfx(sfxHit, volume, holdCond, loop, fadeOut, pitch);
}

level::_LevelAudio::Event* Skill::playCustomSfx(rt::Float volume, rt::Fn<bool()> holdCond, bool loop,
                                               rt::Float fadeOut, std::optional<rt::Float> pitch) {
    return playSfx(sfxCustom, volume, holdCond, loop, fadeOut, pitch);
}

level::_LevelAudio::Event* Skill::playSfx(gcore::res::Sound* snd, rt::Float volume, rt::Fn<bool()> holdCond,
                                         bool loop, rt::Float fadeOut, std::optional<rt::Float> pitch) {
    if (!snd) return nullptr;
    level::LevelAudio* audio = currentLevelAudio();
    if (!audio) return nullptr;
    // Heard everywhere: sounds of no owner, of the hero and of monster kinds whose row asks for it.
    bool positioned = owner && !heroOwner &&
                      !(mobOwner && mobOwner->getPropBool(u"dontSpatialiseSounds"));
    level::_LevelAudio::Event* e;
    if (!positioned)
        e = audio->playEvent(snd, volume, pitch);
    else if (holdCond)
        e = audio->playEventOn(snd, owner, volume, pitch);
    else
        e = audio->playEventAt(snd, (owner->cx + owner->xr) * 24, (owner->cy + owner->yr) * 24 - owner->hei / 2,
                               volume, pitch);
    if (holdCond) e->holdWhile(holdCond, loop, fadeOut, nullptr);
    return e;
}

void Skill::update() {
    if (!owner) return;
    if (owner->destroyed) {
        destroy();
        return;
    }
    if (owner->life <= 0 && !(mobOwner && mobOwner->cd->has(Cooldown::key(u"tempDeath")))) {
        resetCoolDown();
        resetCharge();
        return;
    }
    if (!ignoreUnconsciousness && owner->isUnconscious() && isCharging()) {
        interrupt();
        coolDownF *= 0.5;  // an interruption by unconsciousness costs half the cooldown
    }
    if (isCharging()) {
        if (!canMoveDuringCharge) {
            if (mobOwner) mobOwner->lockAiS(0.2);
            if (heroOwner) heroOwner->lockControlFromSkill(0.085);
        }
        if (!owner->hasAffect(Affect::FreezeCast) && !owner->hasAffect(Affect::Frost)) {
            rt::Float v = chargeF - tmod * getCastSpeed();
            chargeF = v;
            if (!attackAnimDone && chargeF <= hitFrame) {
                attackAnimDone = true;
                onAttackAnim();
                fxAnimStartF = std::clamp(chargeMaxF - chargeF, 0.0, std::max(chargeMaxF, 0.0));
            }
            if (fxStartFrame && !fxDone && chargeF <= hitFrame - *fxStartFrame) {
                fxDone = true;
                onFxFrame();
            }
            onCharging(getChargeRatio());
            // A hook that restarted or reset the charge this frame cancels the completion.
            if (chargeF <= 0 && chargeF == v) {
                if (hasDynamicCharge) {
                    chargeF = 0.01;
                } else {
                    onChargeComplete();
                    execute();
                }
            }
        }
    }
    if (coolDownF > 0) {
        coolDownF -= tmod * getCooldownSpeed();
        // Landing on exactly 0 ends the cooldown without the hook.
        if (coolDownF < 0) {
            coolDownF = 0;
            onCoolDownComplete();
        }
    }
}

}  // namespace tool
