// The saved enumerations and their constructors in saved order. A constructor's position here is
// the byte that saves it (position + 1): never reorder, insert or remove a constructor of a row.
#include "binser/EnumSer.h"

namespace binser {

const EnumSer::Row EnumSer::ROWS[] = {
    {u"Achievement_ID",
     u"BIOME_REACHED_COURTYARD, BIOME_REACHED_PRISONROOF, BIOME_REACHED_BRIDGE, BIOME_REACHED_OSSUARY, "
     u"BIOME_REACHED_PRISONDEPTH, BIOME_REACHED_SEWERS, BIOME_REACHED_SEWERSDEPTH, BIOME_REACHED_STILTVILLAGE, "
     u"BIOME_REACHED_CEMETERY, BIOME_REACHED_CRYPT, BIOME_REACHED_CLOCKTOWER, BIOME_REACHED_TOPCLOCKTOWER, "
     u"BIOME_REACHED_ANCIENTTEMPLE, BIOME_REACHED_CASTLE, BIOME_REACHED_THRONE, EXPLO_GETRUNE_VINE, "
     u"EXPLO_GETRUNE_SCORING, EXPLO_GETRUNE_TELEPORT, EXPLO_GETRUNE_BREAKGROUND, EXPLO_GETRUNE_WALLGRAB, "
     u"EXPLO_FIRST_TIMEDDOOR, EXPLO_FIRST_RIFTCHALLENGE, EXPLO_FIRST_SECRETZONE, FEAT_KILLWITH_ELEVATOR, "
     u"FEAT_KILLYOURSELF_ELEVATOR, FEAT_KILLYOURSELF_NOPE, FEAT_DEATH_LOST_100_DEZIZ, FEAT_DIVE_SPIKES, "
     u"FEAT_ENDGAME_STARTWEAPON, FEAT_SURVIVE_CURSE, FEAT_COMPLETE_1_DAILYRUN, FIGHT_BEAT_100_ELITES, "
     u"FIGHT_BEAT_BEHEMOTH, FIGHT_BEAT_BEHOLDER, FIGHT_BEAT_BERSERK, FIGHT_BEAT_KINGSHAND, "
     u"FIGHT_BEAT_BEHEMOTH_NODAMAGE, FIGHT_BEAT_BEHOLDER_NODAMAGE, FIGHT_BEAT_BERSERK_NODAMAGE, "
     u"FIGHT_BEAT_KINGSHAND_NODAMAGE, EQUIP_UNLOCK_10_WEAPONS, EQUIP_UNLOCK_10_ACTIVES, EQUIP_ENDGAME_YOLO, "
     u"EQUIP_ENDGAME_CURSEDSWORD, EXPLO_GETBOSSRUNE_FIRST, EXPLO_GETBOSSRUNE_SECOND, EXPLO_GETBOSSRUNE_THIRD, "
     u"EXPLO_GETBOSSRUNE_FOURTH, FEAT_ENDGAME_BOSSRUNE_1, FEAT_ENDGAME_BOSSRUNE_2, FEAT_ENDGAME_BOSSRUNE_3, "
     u"FEAT_ENDGAME_BOSSRUNE_4, BIOME_REACHED_BEHOLDERPIT, EXPLO_GETBOSSRUNE_FIFTH, FIGHT_BEAT_GIANT, "
     u"FIGHT_BEAT_COLLECTOR, BIOME_REACHED_CAVERN, BIOME_REACHED_ASTROLAB, BIOME_REACHED_GIANT, "
     u"BIOME_REACHED_OBSERVATORY, FEAT_ENDGAME_BOSSRUNE_5, FIGHT_BEAT_GIANT_NODAMAGE, "
     u"FIGHT_BEAT_COLLECTOR_NODAMAGE, FIGHT_BEAT_MAMATICK, FIGHT_BEAT_MAMATICK_NODAMAGE, "
     u"FEAT_ENDGAME_NOKILL_MUSHROOM_BOI, FEAT_EXPLODE_MUSHROOM_BOI, FEAT_SACRIFICE_MUSHROOM_BOI, "
     u"FEAT_PRISON_NOBREAK_DOOR, BIOME_REACHED_GREENHOUSE, BIOME_REACHED_SWAMP, BIOME_REACHED_SWAMPHEART, "
     u"BIOME_REACHED_PRISONCORRUPT, BIOME_REACHED_DISTILLERY, FEAT_FINISHLEVEL_NOLAUNCHER, "
     u"FEAT_KILLWITH_BARREL, BIOME_REACHED_VUZARERA, BIOME_REACHED_CLIFF, BIOME_REACHED_TUMULUS, "
     u"FIGHT_BEAT_VUZARERA_NOBOUNCE, FIGHT_BEAT_VUZARERA, FIGHT_BEAT_VUZARERA_NODAMAGE, "
     u"FEAT_NECROMANT_REVIVE_3_MOBS, FEAT_FLYINGSWORD_JEALOUSY, FEAT_LIGHTNING_WATER_KILL, FEAT_COMBO_SICKLES, "
     u"FEAT_PENDULO_TRAP_KILL, FEAT_COSTUME_REQUIRED, BIOME_REACHED_SHIPWRECK, BIOME_REACHED_LIGHTHOUSE, "
     u"BIOME_REACHED_QUEENARENA, FIGHT_BEAT_QUEEN, FIGHT_BEAT_QUEEN_NODAMAGE, FIGHT_BEAT_QUEEN_FALL, "
     u"FIGHT_BEAT_QUEEN_CARDS, FIGHT_BEAT_QUEEN_COSTUME, FEAT_ZAZORO_EVOLVE, FEAT_KILL_PIRATE_CANNON, "
     u"FEAT_WRECKINGBALL_STRIKE, FEAT_HANDHOOK_SPIKES, FEAT_SHARK_WATER, FEAT_SERVANT_COSTUME, FEAT_TWO_PETS, "
     u"FEAT_ZAZORO_KILL_ZAZORO, FIGHT_BEAT_AMAZONS, FIGHT_BEAT_AMAZONS_NODAMAGE"},
    {u"achievements.EAchievement",
     u"BIOME_REACHED_COURTYARD, BIOME_REACHED_PRISONROOF, BIOME_REACHED_BRIDGE, BIOME_REACHED_OSSUARY, "
     u"BIOME_REACHED_PRISONDEPTH, BIOME_REACHED_SEWERS, BIOME_REACHED_SEWERSDEPTH, BIOME_REACHED_STILTVILLAGE, "
     u"BIOME_REACHED_CEMETERY, BIOME_REACHED_CRYPT, BIOME_REACHED_CLOCKTOWER, BIOME_REACHED_TOPCLOCKTOWER, "
     u"BIOME_REACHED_ANCIENTTEMPLE, BIOME_REACHED_CASTLE, BIOME_REACHED_THRONE, EXPLO_GETRUNE_VINE, "
     u"EXPLO_GETRUNE_SCORING, EXPLO_GETRUNE_TELEPORT, EXPLO_GETRUNE_BREAKGROUND, EXPLO_GETRUNE_WALLGRAB, "
     u"EXPLO_FIRST_TIMEDDOOR, EXPLO_FIRST_RIFTCHALLENGE, EXPLO_FIRST_SECRETZONE, FEAT_KILLWITH_ELEVATOR, "
     u"FEAT_KILLYOURSELF_ELEVATOR, FEAT_KILLYOURSELF_NOPE, FEAT_DEATH_LOST_100_DEZIZ, FEAT_DIVE_SPIKES, "
     u"FEAT_ENDGAME_STARTWEAPON, FEAT_SURVIVE_CURSE, FEAT_COMPLETE_1_DAILYRUN, FIGHT_BEAT_100_ELITES, "
     u"FIGHT_BEAT_BEHEMOTH, FIGHT_BEAT_BEHOLDER, FIGHT_BEAT_BERSERK, FIGHT_BEAT_KINGSHAND, "
     u"FIGHT_BEAT_BEHEMOTH_NODAMAGE, FIGHT_BEAT_BEHOLDER_NODAMAGE, FIGHT_BEAT_BERSERK_NODAMAGE, "
     u"FIGHT_BEAT_KINGSHAND_NODAMAGE, EQUIP_UNLOCK_10_WEAPONS, EQUIP_UNLOCK_10_ACTIVES, EQUIP_ENDGAME_YOLO, "
     u"EQUIP_ENDGAME_CURSEDSWORD, EXPLO_GETBOSSRUNE_FIRST, EXPLO_GETBOSSRUNE_SECOND, EXPLO_GETBOSSRUNE_THIRD, "
     u"EXPLO_GETBOSSRUNE_FOURTH, FEAT_ENDGAME_BOSSRUNE_1, FEAT_ENDGAME_BOSSRUNE_2, FEAT_ENDGAME_BOSSRUNE_3, "
     u"FEAT_ENDGAME_BOSSRUNE_4, BIOME_REACHED_BEHOLDERPIT, EXPLO_GETBOSSRUNE_FIFTH, FIGHT_BEAT_GIANT, "
     u"FIGHT_BEAT_COLLECTOR, BIOME_REACHED_CAVERN, BIOME_REACHED_ASTROLAB, BIOME_REACHED_GIANT, "
     u"BIOME_REACHED_OBSERVATORY, FEAT_ENDGAME_BOSSRUNE_5, FIGHT_BEAT_GIANT_NODAMAGE, "
     u"FIGHT_BEAT_COLLECTOR_NODAMAGE, FIGHT_BEAT_MAMATICK, FIGHT_BEAT_MAMATICK_NODAMAGE, "
     u"FEAT_ENDGAME_NOKILL_MUSHROOM_BOI, FEAT_EXPLODE_MUSHROOM_BOI, FEAT_SACRIFICE_MUSHROOM_BOI, "
     u"FEAT_PRISON_NOBREAK_DOOR, BIOME_REACHED_GREENHOUSE, BIOME_REACHED_SWAMP, BIOME_REACHED_SWAMPHEART, "
     u"BIOME_REACHED_PRISONCORRUPT, BIOME_REACHED_DISTILLERY, FEAT_FINISHLEVEL_NOLAUNCHER, "
     u"FEAT_KILLWITH_BARREL, BIOME_REACHED_VUZARERA, BIOME_REACHED_CLIFF, BIOME_REACHED_TUMULUS, "
     u"FIGHT_BEAT_VUZARERA_NOBOUNCE, FIGHT_BEAT_VUZARERA, FIGHT_BEAT_VUZARERA_NODAMAGE, "
     u"FEAT_NECROMANT_REVIVE_3_MOBS, FEAT_FLYINGSWORD_JEALOUSY, FEAT_LIGHTNING_WATER_KILL, FEAT_COMBO_SICKLES, "
     u"FEAT_PENDULO_TRAP_KILL, FEAT_COSTUME_REQUIRED, BIOME_REACHED_SHIPWRECK, BIOME_REACHED_LIGHTHOUSE, "
     u"BIOME_REACHED_QUEENARENA, FIGHT_BEAT_QUEEN, FIGHT_BEAT_QUEEN_NODAMAGE, FIGHT_BEAT_QUEEN_FALL, "
     u"FIGHT_BEAT_QUEEN_CARDS, FIGHT_BEAT_QUEEN_COSTUME, FEAT_ZAZORO_EVOLVE, FEAT_KILL_PIRATE_CANNON, "
     u"FEAT_WRECKINGBALL_STRIKE, FEAT_HANDHOOK_SPIKES, FEAT_SHARK_WATER, FEAT_SERVANT_COSTUME, FEAT_TWO_PETS, "
     u"FEAT_ZAZORO_KILL_ZAZORO, FIGHT_BEAT_AMAZONS, FIGHT_BEAT_AMAZONS_NODAMAGE, BIOME_REACHED_BANK, "
     u"FEAT_DEBT, FIGHT_BEAT_MIMIC, BIOME_REACHED_PGARDEN, BIOME_REACHED_PCASTLE, BIOME_REACHED_DEATH, "
     u"BIOME_REACHED_RIRAD, FIGHT_BEAT_DEATH, FIGHT_BEAT_DEATH_NODAMAGE, FIGHT_BEAT_RIRAD, "
     u"FIGHT_BEAT_RIRAD_BEAST, FIGHT_BEAT_RIRAD_NODAMAGE, FEAT_CAT_KILL_DEATH, FEAT_AXE_KILL_WWOLF, "
     u"FEAT_MLASHR_KILL_RIRAD, FEAT_BIBLE_MULTI_HIT"},
    {u"CollisionMode",
     u"Normal, All, None, Ladder, Pully, WallGrab, IgnoreOneWay, IgnoreWalls"},
    {u"Direction",
     u"Up, Down, Left, Right"},
    {u"en.BulletTail",
     u"None, Line(PInt, PFloat, PNull(PFloat)), Dots(PInt), LineDots(PInt), "
     u"Custom(PString, PInt, PFloat, PNull(PFloat))"},
    {u"en.deco.Dust",
     u"BigChest, Collector"},
    {u"en.inter.zdoor.CliffRuneCombo",
     u"AB, BC, AC"},
    {u"en.mob.BonusAttackType",
     u"Melee, Ranged, Shield, Power, Food, All"},
    {u"en.mob.VacuumState",
     u"Small, Medium, OofSize"},
    {u"en.mob.boss.BCMode",
     u"Idle, Stomp, Spin, Dash, FireWalls, ThrowBomb, LaserBeam, EnergyBall, WaitForDeath"},
    {u"en.mob.boss.BossAction",
     u"Idle, Run, Walk, Fall, Attack, Hoe, PitchFork, Sickles, SicklesStun, Shovel, ShovelAtk, ShovelUp, "
     u"ShovelAppear, ShovelDisappear, Vine, Spore, JumpLoad, Jump, Land, Dashing, DigUp, DigDown, Stun"},
    {u"en.mob.boss.RiradAction",
     u"Idle, Cc, ShootGrid, ShootAng, GroundPillar, MagmaBall, BatVolley, ShadowStep, Teleport, Grab, SoulEater"},
    {u"en.mob.boss.RiradBeastAction",
     u"Idle, HeadLaser, OnHeroHeadLaser, TargetedHeadLaser, ScreenFlight, SpawnMobs, WallRocks, GrabWall, "
     u"PfStompFromBg, PfStomp, PhaseAttack, PhaseAttackEnd, GoBackground, FireBall, KindleFire, BatVolley, Grab"},
    {u"en.mob.boss.KHAction",
     u"KH_Wait, KH_HeavyCC, KH_CircularCC, KH_StompCC, KH_ChargeCC, KH_ChargePush, KH_Grenade, KH_MegaBomb, "
     u"KH_GlobalStomp, KH_NextPhase, KH_OutOfCombat"},
    {u"en.mob.boss.Phase",
     u"Wait, HoeFork, HoeForkSickles, HoeForkSicklesShovel, HoeForkSicklesShovelPlant"},
    {u"en.mob.boss.giant.GHAction",
     u"GH_Idle, GH_Grounded, GH_Stomp, GH_DoubleStomp, GH_Swipe, GH_ShootGrid, GH_ChargeSuper, GH_BulletHell, "
     u"GH_StompHell"},
    {u"binser.PropTypeDesc",
     u"PInt, PFloat, PBool, PString, PBytes, PSerializable(PString), PEnum(PString), "
     u"PMap(PEnum(binser.PropTypeDesc), PEnum(binser.PropTypeDesc)), PArray(PEnum(binser.PropTypeDesc)), "
     u"PObj(PArray(PObj([name:PString, opt:PBool, type:PEnum(binser.PropTypeDesc)]))), "
     u"PAlias(PEnum(binser.PropTypeDesc)), PVector(PEnum(binser.PropTypeDesc)), "
     u"PNull(PEnum(binser.PropTypeDesc)), PUnknown, PDynamic, PInt64, PFlags(PEnum(binser.PropTypeDesc)), "
     u"PStruct"},
    {u"level.GameplayMod",
     u"ForcedDarkness, DeathBombs, ExplodingDoors, BloodThirst, FullPoison, ChickenLightning, ExtraFlyingBois, "
     u"InvisibleMobs, BulletHell, SpikedMushrooms, SuperJumps, RandomEquipment"},
    {u"level.LoreEvent",
     u"LE_CdbLineStart, LE_ChangeLabel(PString), LE_Look(PString, PBool), "
     u"LE_Text(PString, PNull(PInt), PBool), LE_InvItem(PSerializable(tool.InventItem)), LE_Gold(PInt), "
     u"LE_GlobalRoomLoot, LE_ExaminableLoot(PString), LE_Anim(PString, PFloat, PBool, PBool), "
     u"LE_DisableCdbLine, LE_DestroyExaminable, LE_Pause(PFloat), LE_CustomLoreEvent(PString)"},
    {u"level.MerchantType",
     u"Mini, Actives, Heals, Weapons, Talismans"},
    {u"level.RoomLinkType",
     u"Enter, Exit, EnterOrExit"},
    {u"level.RoomLoot",
     u"GoldNugget(PInt, PInt, PInt), FreeItem(PInt, PInt, PSerializable(tool.InventItem), PBool), "
     u"FreeBlueprint(PInt, PInt, PString, PSerializable(tool.InventItem)), "
     u"Chest(PArray(PSerializable(tool.InventItem)), PBool), "
     u"LoreEventGlobalDrop(PSerializable(tool.InventItem)), "
     u"LoreEventExaminableDrop(PSerializable(tool.InventItem), PString), "
     u"HiddenBlock(PInt, PInt, PInt, PSerializable(tool.InventItem)), Deziz(PInt), "
     u"LegendaryAltar(PSerializable(tool.InventItem), PInt, PInt)"},
    {u"level.ZDoorContentClue",
     u"CTreasure, CCursed, CShop, CKey, CExit, CTimedDoor"},
    {u"level.ZDoorType",
     u"BossRune(PInt), PerfectKills(PInt), Timed(PFloat), Conditional, TumulusAntichamber, CliffEnigma, "
     u"TrainingArena, PurpleTeleport"},
    {u"LinkType",
     u"Walk, CrossDoor, NarrowWalk, Fall, HighFall, Jump, HorizontalJump, HighJump"},
    {u"LootType",
     u"MoneyGold(PInt), MoneyGem(PInt), GenericCell, GenericCellBonus, Blueprint(PString), "
     u"InvItem(PSerializable(tool.InventItem)), Ammo(PSerializable(tool.InventItem), PString), LeechDrop, "
     u"HealDrop(PFloat), MoneyGoldCombo(PInt), MoneyGemCombo(PInt), Heart(PBool)"},
    {u"NpcId",
     u"Knight, Scribe, Collector, Docker, PlagueDoctor, SewerCreature, CryptDemon, Sign, Berserk, ScoringGuy, "
     u"InternMerchant, Blacksmith, PerkMaster, SmallBlacksmith, ChallengeGuy, Tailor, GlitchedKnight, "
     u"TickPriest, CollectorIntern, TrainingKnight, TrainingKnightBoss, AspectMaster, Fisherfish, Banker, "
     u"PiggyBankKid, DedoriroLibrarian, DedoriroMimic, DedoriroHidden, RuneKnightBug, BossRushNPC, Architect, "
     u"ClimbTheTowerWisp, VeskarNpc, TavrekNpc, CollectorIrelle, Elsin"},
    {u"ParameteredAffect",
     u"NewFire, NewBleed, NewPoison, NewShock, FrozenWater, Electricity, NewOil, DamageBuff, FrontShieldFull, "
     u"BackShieldFull, FrontShieldPartial, FrontShieldBullet, FrontShieldMelee, PartialShield, RootBombDamage, "
     u"ScoreBonus, DamageOnNextWall, DamageOnBumpEnemy, BowMark, RootTrapBuff, ParryDmgBuff, "
     u"ManyMobsAroundDmgBuff, DotsAroundDmgBuff, ShadowStepBuff, WarriorShieldBuff, HookBuff, "
     u"LightningAoeAffix, CarriedInfection, RunSpeedPetBuff, RevengeDmgReduction, FoodDmgBuff, BleedAndPoison, "
     u"DmgReduction, ActiveMeleeDmgBuff, ActiveRangedDmgBuff, InvisibilityDmgBuff, IceArmor, BonusLife, "
     u"FlyingSwordMark, NotFlyingSwordMark, HardLightGunMark, PolloPower, SuperBleed, BibleHit, Wet"},
    {u"tool.HeadMode",
     u"None, Normal, NormalNoEye, EyeOnly, Fire(PInt, PInt), Electric(PInt, PInt)"},
    {u"tool.InventItemKind",
     u"Weapon(PString), Active(PString), Talisman(PString), BagItem(PString), __D_Passive, "
     u"Consumable(PString), PreciousLoot(PString), Meta(PString), Perk(PString), Skin(PString), "
     u"Aspect(PString), BossRushStatueUnlock(PString)"},
    {u"Triggerability",
     u"Never, Once, Always"},
};

const int EnumSer::ROW_COUNT = sizeof(ROWS) / sizeof(ROWS[0]);

}  // namespace binser
