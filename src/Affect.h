#pragma once
// The plain statuses of an entity: on while their remaining time (frames of 1/60 s) is above 0.
// The index of a constructor is its entry in the entity's `affects` and `affectResists` tables,
// which saves keep as plain arrays: never reorder.
#include <cstdint>

enum class Affect : std::uint8_t {
    Crouch, SmallBodyHeight, AtkSpeedUp, DodgeShield, IgnoreGravity, CannotBeHit, BlockBullets, ObstacleLock,
    Stun, FreezeCast, SlowCast, DiveAttack, SeismicDiveAttack, CannotClimb, CannotJump, Root, CannotMove,
    ViolentFall, CannotBeMissed, ForceCritical, NextCritical, CannotBeCrit, NoDamage, Frost, Thaw,
    TimeDistorsion, NoAutoAim, OneDamage, IgnoreDamage, GlobalShield, GlobalShieldParry, SuspendImmortality,
    NeedItemDeinterlace, SingleHitCurse, EliteLock, EliteAnger, BossSideKick, NeedPower, NoPower, PowerFeed,
    CellBonus, LeechMark, HealOnHit, NeverBreach, NoBackStab, CollectorFlaskPower, IceArmor,
    CarnivorousPlantBump, Petrifaction, CanHitThroughWalls, Invisibility, InvisibilitySuspend,
    CounterAttackBuff, HeavyTurretDmg, DeployedTrapDmg, DeployedTrapResist, ChainDmgBuff, NoMobAroundDmgBuff,
    CorruptedHealingDmgBuff, HotDmgBuff, RevengeDmgBuff, DeployedDmgBuff, LadderTrapSlow, Pokemoned,
    WingFlight, CollectorSpinning, NoFallDamageOnce, NoFallDamage, ForceFallDamageOnce, NoEliteSideKick,
    NoLandStun, IsPulled, RunSpeedOnUseBuff, RunSpeedOnKillBuff, RunSpeedOnCritBuff, RunSpeedOnTrap,
    IgnoreLava, OneByOneDamage, ReduceBumpResistanceOnce, PermanentPoison, InfectionDisabled, NoThreat,
    TonicBuff, LeechBuff, Necromanced, IgnoreBumps, HideOnMinimap, PoisonOnMeleeDmg, OneTimeMoreRangedDamage,
    Untargettable, Taunted, VozavScytheShield,
};

// Number of plain statuses: the length of a new entity's status tables.
constexpr int AFFECT_COUNT = static_cast<int>(Affect::VozavScytheShield) + 1;
