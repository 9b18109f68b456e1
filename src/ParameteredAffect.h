#pragma once
// Statuses that carry a value (damage per tick, a bonus, absorbing life) and that an entity may
// hold several times at once, one record each. The constructor order is the saved form and never
// changes.
#include <cstdint>

#include "binser/EnumDecl.h"

VV_ENUM(ParameteredAffect, u"ParameteredAffect", NewFire, NewBleed, NewPoison, NewShock, FrozenWater, Electricity,
        NewOil, DamageBuff, FrontShieldFull, BackShieldFull, FrontShieldPartial, FrontShieldBullet,
        FrontShieldMelee, PartialShield, RootBombDamage, ScoreBonus, DamageOnNextWall, DamageOnBumpEnemy, BowMark,
        RootTrapBuff, ParryDmgBuff, ManyMobsAroundDmgBuff, DotsAroundDmgBuff, ShadowStepBuff, WarriorShieldBuff,
        HookBuff, LightningAoeAffix, CarriedInfection, RunSpeedPetBuff, RevengeDmgReduction, FoodDmgBuff,
        BleedAndPoison, DmgReduction, ActiveMeleeDmgBuff, ActiveRangedDmgBuff, InvisibilityDmgBuff, IceArmor,
        BonusLife, FlyingSwordMark, NotFlyingSwordMark, HardLightGunMark, PolloPower, SuperBleed, BibleHit, Wet)

constexpr int PARAMETERED_AFFECT_COUNT = static_cast<int>(ParameteredAffect::Wet) + 1;

// Which record survives when a kept kind is applied again over an existing record.
enum class ParameteredAffectKeepChoice : std::uint8_t { KeepHighestValue, KeepHighestTime, KeepHighestProduct };

// How applications of one kind stack: one record per kind (`None`, with the rule `keep`), one
// record per kind and value (`DifferentValue`), or a record per application (`Always`).
struct ParameteredAffectStacking {
    enum class Kind : std::uint8_t { None, DifferentValue, Always };
    Kind kind = Kind::DifferentValue;
    ParameteredAffectKeepChoice keep = ParameteredAffectKeepChoice::KeepHighestValue;  // for None

    static ParameteredAffectStacking of(ParameteredAffect p);
};
