#include "binser/EnumSer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Hex.h"
#include "TestClasses.h"
#include "binser/Codec.h"
#include "binser/PropTypeDesc.h"
#include "binser/Serializer.h"
#include "rt/Error.h"

using binser::EnumSer;
using binser::PropTypeDesc;
using binser::Serializer;
using bintest::hex;
using bintest::unhex;

namespace {

struct Pinned {
    const char16_t* serializer;
    const char16_t* enumeration;
    std::vector<const char16_t*> constructors;  // with argument types where they take some
};

// The saved order of every saved enumeration, as saves hold it. A change here means old saves
// read other constructors than were written: that needs a conversion, not an edit of this list.
const std::vector<Pinned> PINNED = {
    {u"binser.enumSer.Achievement_ID", u"Achievement_ID",
        {u"BIOME_REACHED_COURTYARD", u"BIOME_REACHED_PRISONROOF", u"BIOME_REACHED_BRIDGE", u"BIOME_REACHED_OSSUARY",
         u"BIOME_REACHED_PRISONDEPTH", u"BIOME_REACHED_SEWERS", u"BIOME_REACHED_SEWERSDEPTH",
         u"BIOME_REACHED_STILTVILLAGE", u"BIOME_REACHED_CEMETERY", u"BIOME_REACHED_CRYPT",
         u"BIOME_REACHED_CLOCKTOWER", u"BIOME_REACHED_TOPCLOCKTOWER", u"BIOME_REACHED_ANCIENTTEMPLE",
         u"BIOME_REACHED_CASTLE", u"BIOME_REACHED_THRONE", u"EXPLO_GETRUNE_VINE", u"EXPLO_GETRUNE_SCORING",
         u"EXPLO_GETRUNE_TELEPORT", u"EXPLO_GETRUNE_BREAKGROUND", u"EXPLO_GETRUNE_WALLGRAB",
         u"EXPLO_FIRST_TIMEDDOOR", u"EXPLO_FIRST_RIFTCHALLENGE", u"EXPLO_FIRST_SECRETZONE",
         u"FEAT_KILLWITH_ELEVATOR", u"FEAT_KILLYOURSELF_ELEVATOR", u"FEAT_KILLYOURSELF_NOPE",
         u"FEAT_DEATH_LOST_100_DEZIZ", u"FEAT_DIVE_SPIKES", u"FEAT_ENDGAME_STARTWEAPON", u"FEAT_SURVIVE_CURSE",
         u"FEAT_COMPLETE_1_DAILYRUN", u"FIGHT_BEAT_100_ELITES", u"FIGHT_BEAT_BEHEMOTH", u"FIGHT_BEAT_BEHOLDER",
         u"FIGHT_BEAT_BERSERK", u"FIGHT_BEAT_KINGSHAND", u"FIGHT_BEAT_BEHEMOTH_NODAMAGE",
         u"FIGHT_BEAT_BEHOLDER_NODAMAGE", u"FIGHT_BEAT_BERSERK_NODAMAGE", u"FIGHT_BEAT_KINGSHAND_NODAMAGE",
         u"EQUIP_UNLOCK_10_WEAPONS", u"EQUIP_UNLOCK_10_ACTIVES", u"EQUIP_ENDGAME_YOLO", u"EQUIP_ENDGAME_CURSEDSWORD",
         u"EXPLO_GETBOSSRUNE_FIRST", u"EXPLO_GETBOSSRUNE_SECOND", u"EXPLO_GETBOSSRUNE_THIRD",
         u"EXPLO_GETBOSSRUNE_FOURTH", u"FEAT_ENDGAME_BOSSRUNE_1", u"FEAT_ENDGAME_BOSSRUNE_2",
         u"FEAT_ENDGAME_BOSSRUNE_3", u"FEAT_ENDGAME_BOSSRUNE_4", u"BIOME_REACHED_BEHOLDERPIT",
         u"EXPLO_GETBOSSRUNE_FIFTH", u"FIGHT_BEAT_GIANT", u"FIGHT_BEAT_COLLECTOR", u"BIOME_REACHED_CAVERN",
         u"BIOME_REACHED_ASTROLAB", u"BIOME_REACHED_GIANT", u"BIOME_REACHED_OBSERVATORY", u"FEAT_ENDGAME_BOSSRUNE_5",
         u"FIGHT_BEAT_GIANT_NODAMAGE", u"FIGHT_BEAT_COLLECTOR_NODAMAGE", u"FIGHT_BEAT_MAMATICK",
         u"FIGHT_BEAT_MAMATICK_NODAMAGE", u"FEAT_ENDGAME_NOKILL_MUSHROOM_BOI", u"FEAT_EXPLODE_MUSHROOM_BOI",
         u"FEAT_SACRIFICE_MUSHROOM_BOI", u"FEAT_PRISON_NOBREAK_DOOR", u"BIOME_REACHED_GREENHOUSE",
         u"BIOME_REACHED_SWAMP", u"BIOME_REACHED_SWAMPHEART", u"BIOME_REACHED_PRISONCORRUPT",
         u"BIOME_REACHED_DISTILLERY", u"FEAT_FINISHLEVEL_NOLAUNCHER", u"FEAT_KILLWITH_BARREL",
         u"BIOME_REACHED_VUZARERA", u"BIOME_REACHED_CLIFF", u"BIOME_REACHED_TUMULUS",
         u"FIGHT_BEAT_VUZARERA_NOBOUNCE", u"FIGHT_BEAT_VUZARERA", u"FIGHT_BEAT_VUZARERA_NODAMAGE",
         u"FEAT_NECROMANT_REVIVE_3_MOBS", u"FEAT_FLYINGSWORD_JEALOUSY", u"FEAT_LIGHTNING_WATER_KILL",
         u"FEAT_COMBO_SICKLES", u"FEAT_PENDULO_TRAP_KILL", u"FEAT_COSTUME_REQUIRED", u"BIOME_REACHED_SHIPWRECK",
         u"BIOME_REACHED_LIGHTHOUSE", u"BIOME_REACHED_QUEENARENA", u"FIGHT_BEAT_QUEEN", u"FIGHT_BEAT_QUEEN_NODAMAGE",
         u"FIGHT_BEAT_QUEEN_FALL", u"FIGHT_BEAT_QUEEN_CARDS", u"FIGHT_BEAT_QUEEN_COSTUME", u"FEAT_ZAZORO_EVOLVE",
         u"FEAT_KILL_PIRATE_CANNON", u"FEAT_WRECKINGBALL_STRIKE", u"FEAT_HANDHOOK_SPIKES", u"FEAT_SHARK_WATER",
         u"FEAT_SERVANT_COSTUME", u"FEAT_TWO_PETS", u"FEAT_ZAZORO_KILL_ZAZORO", u"FIGHT_BEAT_AMAZONS",
         u"FIGHT_BEAT_AMAZONS_NODAMAGE"}},
    {u"binser.enumSer.Achievements_EAchievement", u"achievements.EAchievement",
        {u"BIOME_REACHED_COURTYARD", u"BIOME_REACHED_PRISONROOF", u"BIOME_REACHED_BRIDGE", u"BIOME_REACHED_OSSUARY",
         u"BIOME_REACHED_PRISONDEPTH", u"BIOME_REACHED_SEWERS", u"BIOME_REACHED_SEWERSDEPTH",
         u"BIOME_REACHED_STILTVILLAGE", u"BIOME_REACHED_CEMETERY", u"BIOME_REACHED_CRYPT",
         u"BIOME_REACHED_CLOCKTOWER", u"BIOME_REACHED_TOPCLOCKTOWER", u"BIOME_REACHED_ANCIENTTEMPLE",
         u"BIOME_REACHED_CASTLE", u"BIOME_REACHED_THRONE", u"EXPLO_GETRUNE_VINE", u"EXPLO_GETRUNE_SCORING",
         u"EXPLO_GETRUNE_TELEPORT", u"EXPLO_GETRUNE_BREAKGROUND", u"EXPLO_GETRUNE_WALLGRAB",
         u"EXPLO_FIRST_TIMEDDOOR", u"EXPLO_FIRST_RIFTCHALLENGE", u"EXPLO_FIRST_SECRETZONE",
         u"FEAT_KILLWITH_ELEVATOR", u"FEAT_KILLYOURSELF_ELEVATOR", u"FEAT_KILLYOURSELF_NOPE",
         u"FEAT_DEATH_LOST_100_DEZIZ", u"FEAT_DIVE_SPIKES", u"FEAT_ENDGAME_STARTWEAPON", u"FEAT_SURVIVE_CURSE",
         u"FEAT_COMPLETE_1_DAILYRUN", u"FIGHT_BEAT_100_ELITES", u"FIGHT_BEAT_BEHEMOTH", u"FIGHT_BEAT_BEHOLDER",
         u"FIGHT_BEAT_BERSERK", u"FIGHT_BEAT_KINGSHAND", u"FIGHT_BEAT_BEHEMOTH_NODAMAGE",
         u"FIGHT_BEAT_BEHOLDER_NODAMAGE", u"FIGHT_BEAT_BERSERK_NODAMAGE", u"FIGHT_BEAT_KINGSHAND_NODAMAGE",
         u"EQUIP_UNLOCK_10_WEAPONS", u"EQUIP_UNLOCK_10_ACTIVES", u"EQUIP_ENDGAME_YOLO", u"EQUIP_ENDGAME_CURSEDSWORD",
         u"EXPLO_GETBOSSRUNE_FIRST", u"EXPLO_GETBOSSRUNE_SECOND", u"EXPLO_GETBOSSRUNE_THIRD",
         u"EXPLO_GETBOSSRUNE_FOURTH", u"FEAT_ENDGAME_BOSSRUNE_1", u"FEAT_ENDGAME_BOSSRUNE_2",
         u"FEAT_ENDGAME_BOSSRUNE_3", u"FEAT_ENDGAME_BOSSRUNE_4", u"BIOME_REACHED_BEHOLDERPIT",
         u"EXPLO_GETBOSSRUNE_FIFTH", u"FIGHT_BEAT_GIANT", u"FIGHT_BEAT_COLLECTOR", u"BIOME_REACHED_CAVERN",
         u"BIOME_REACHED_ASTROLAB", u"BIOME_REACHED_GIANT", u"BIOME_REACHED_OBSERVATORY", u"FEAT_ENDGAME_BOSSRUNE_5",
         u"FIGHT_BEAT_GIANT_NODAMAGE", u"FIGHT_BEAT_COLLECTOR_NODAMAGE", u"FIGHT_BEAT_MAMATICK",
         u"FIGHT_BEAT_MAMATICK_NODAMAGE", u"FEAT_ENDGAME_NOKILL_MUSHROOM_BOI", u"FEAT_EXPLODE_MUSHROOM_BOI",
         u"FEAT_SACRIFICE_MUSHROOM_BOI", u"FEAT_PRISON_NOBREAK_DOOR", u"BIOME_REACHED_GREENHOUSE",
         u"BIOME_REACHED_SWAMP", u"BIOME_REACHED_SWAMPHEART", u"BIOME_REACHED_PRISONCORRUPT",
         u"BIOME_REACHED_DISTILLERY", u"FEAT_FINISHLEVEL_NOLAUNCHER", u"FEAT_KILLWITH_BARREL",
         u"BIOME_REACHED_VUZARERA", u"BIOME_REACHED_CLIFF", u"BIOME_REACHED_TUMULUS",
         u"FIGHT_BEAT_VUZARERA_NOBOUNCE", u"FIGHT_BEAT_VUZARERA", u"FIGHT_BEAT_VUZARERA_NODAMAGE",
         u"FEAT_NECROMANT_REVIVE_3_MOBS", u"FEAT_FLYINGSWORD_JEALOUSY", u"FEAT_LIGHTNING_WATER_KILL",
         u"FEAT_COMBO_SICKLES", u"FEAT_PENDULO_TRAP_KILL", u"FEAT_COSTUME_REQUIRED", u"BIOME_REACHED_SHIPWRECK",
         u"BIOME_REACHED_LIGHTHOUSE", u"BIOME_REACHED_QUEENARENA", u"FIGHT_BEAT_QUEEN", u"FIGHT_BEAT_QUEEN_NODAMAGE",
         u"FIGHT_BEAT_QUEEN_FALL", u"FIGHT_BEAT_QUEEN_CARDS", u"FIGHT_BEAT_QUEEN_COSTUME", u"FEAT_ZAZORO_EVOLVE",
         u"FEAT_KILL_PIRATE_CANNON", u"FEAT_WRECKINGBALL_STRIKE", u"FEAT_HANDHOOK_SPIKES", u"FEAT_SHARK_WATER",
         u"FEAT_SERVANT_COSTUME", u"FEAT_TWO_PETS", u"FEAT_ZAZORO_KILL_ZAZORO", u"FIGHT_BEAT_AMAZONS",
         u"FIGHT_BEAT_AMAZONS_NODAMAGE", u"BIOME_REACHED_BANK", u"FEAT_DEBT", u"FIGHT_BEAT_MIMIC",
         u"BIOME_REACHED_PGARDEN", u"BIOME_REACHED_PCASTLE", u"BIOME_REACHED_DEATH", u"BIOME_REACHED_RIRAD",
         u"FIGHT_BEAT_DEATH", u"FIGHT_BEAT_DEATH_NODAMAGE", u"FIGHT_BEAT_RIRAD", u"FIGHT_BEAT_RIRAD_BEAST",
         u"FIGHT_BEAT_RIRAD_NODAMAGE", u"FEAT_CAT_KILL_DEATH", u"FEAT_AXE_KILL_WWOLF", u"FEAT_MLASHR_KILL_RIRAD",
         u"FEAT_BIBLE_MULTI_HIT"}},
    {u"binser.enumSer.CollisionMode", u"CollisionMode",
        {u"Normal", u"All", u"None", u"Ladder", u"Pully", u"WallGrab", u"IgnoreOneWay", u"IgnoreWalls"}},
    {u"binser.enumSer.Direction", u"Direction",
        {u"Up", u"Down", u"Left", u"Right"}},
    {u"binser.enumSer.En_BulletTail", u"en.BulletTail",
        {u"None", u"Line(PInt, PFloat, PNull(PFloat))", u"Dots(PInt)", u"LineDots(PInt)",
         u"Custom(PString, PInt, PFloat, PNull(PFloat))"}},
    {u"binser.enumSer.En_deco_Dust", u"en.deco.Dust",
        {u"BigChest", u"Collector"}},
    {u"binser.enumSer.En_inter_zdoor_CliffRuneCombo", u"en.inter.zdoor.CliffRuneCombo",
        {u"AB", u"BC", u"AC"}},
    {u"binser.enumSer.En_mob_BonusAttackType", u"en.mob.BonusAttackType",
        {u"Melee", u"Ranged", u"Shield", u"Power", u"Food", u"All"}},
    {u"binser.enumSer.En_mob_VacuumState", u"en.mob.VacuumState",
        {u"Small", u"Medium", u"OofSize"}},
    {u"binser.enumSer.En_mob_boss_BCMode", u"en.mob.boss.BCMode",
        {u"Idle", u"Stomp", u"Spin", u"Dash", u"FireWalls", u"ThrowBomb", u"LaserBeam", u"EnergyBall",
         u"WaitForDeath"}},
    {u"binser.enumSer.En_mob_boss_BossAction", u"en.mob.boss.BossAction",
        {u"Idle", u"Run", u"Walk", u"Fall", u"Attack", u"Hoe", u"PitchFork", u"Sickles", u"SicklesStun", u"Shovel",
         u"ShovelAtk", u"ShovelUp", u"ShovelAppear", u"ShovelDisappear", u"Vine", u"Spore", u"JumpLoad", u"Jump",
         u"Land", u"Dashing", u"DigUp", u"DigDown", u"Stun"}},
    {u"binser.enumSer.En_mob_boss_RiradAction", u"en.mob.boss.RiradAction",
        {u"Idle", u"Cc", u"ShootGrid", u"ShootAng", u"GroundPillar", u"MagmaBall", u"BatVolley", u"ShadowStep",
         u"Teleport", u"Grab", u"SoulEater"}},
    {u"binser.enumSer.En_mob_boss_RiradBeastAction", u"en.mob.boss.RiradBeastAction",
        {u"Idle", u"HeadLaser", u"OnHeroHeadLaser", u"TargetedHeadLaser", u"ScreenFlight", u"SpawnMobs",
         u"WallRocks", u"GrabWall", u"PfStompFromBg", u"PfStomp", u"PhaseAttack", u"PhaseAttackEnd", u"GoBackground",
         u"FireBall", u"KindleFire", u"BatVolley", u"Grab"}},
    {u"binser.enumSer.En_mob_boss_KHAction", u"en.mob.boss.KHAction",
        {u"KH_Wait", u"KH_HeavyCC", u"KH_CircularCC", u"KH_StompCC", u"KH_ChargeCC", u"KH_ChargePush", u"KH_Grenade",
         u"KH_MegaBomb", u"KH_GlobalStomp", u"KH_NextPhase", u"KH_OutOfCombat"}},
    {u"binser.enumSer.En_mob_boss_Phase", u"en.mob.boss.Phase",
        {u"Wait", u"HoeFork", u"HoeForkSickles", u"HoeForkSicklesShovel", u"HoeForkSicklesShovelPlant"}},
    {u"binser.enumSer.En_mob_boss_giant_GHAction", u"en.mob.boss.giant.GHAction",
        {u"GH_Idle", u"GH_Grounded", u"GH_Stomp", u"GH_DoubleStomp", u"GH_Swipe", u"GH_ShootGrid", u"GH_ChargeSuper",
         u"GH_BulletHell", u"GH_StompHell"}},
    {u"binser.enumSer.Binser_PropTypeDesc", u"binser.PropTypeDesc",
        {u"PInt", u"PFloat", u"PBool", u"PString", u"PBytes", u"PSerializable(PString)", u"PEnum(PString)",
         u"PMap(PEnum(binser.PropTypeDesc), PEnum(binser.PropTypeDesc))", u"PArray(PEnum(binser.PropTypeDesc))",
         u"PObj(PArray(PObj([name:PString, opt:PBool, type:PEnum(binser.PropTypeDesc)])))",
         u"PAlias(PEnum(binser.PropTypeDesc))", u"PVector(PEnum(binser.PropTypeDesc))",
         u"PNull(PEnum(binser.PropTypeDesc))", u"PUnknown", u"PDynamic", u"PInt64",
         u"PFlags(PEnum(binser.PropTypeDesc))", u"PStruct"}},
    {u"binser.enumSer.Level_GameplayMod", u"level.GameplayMod",
        {u"ForcedDarkness", u"DeathBombs", u"ExplodingDoors", u"BloodThirst", u"FullPoison", u"ChickenLightning",
         u"ExtraFlyingBois", u"InvisibleMobs", u"BulletHell", u"SpikedMushrooms", u"SuperJumps", u"RandomEquipment"}},
    {u"binser.enumSer.Level_LoreEvent", u"level.LoreEvent",
        {u"LE_CdbLineStart", u"LE_ChangeLabel(PString)", u"LE_Look(PString, PBool)",
         u"LE_Text(PString, PNull(PInt), PBool)", u"LE_InvItem(PSerializable(tool.InventItem))", u"LE_Gold(PInt)",
         u"LE_GlobalRoomLoot", u"LE_ExaminableLoot(PString)", u"LE_Anim(PString, PFloat, PBool, PBool)",
         u"LE_DisableCdbLine", u"LE_DestroyExaminable", u"LE_Pause(PFloat)", u"LE_CustomLoreEvent(PString)"}},
    {u"binser.enumSer.Level_MerchantType", u"level.MerchantType",
        {u"Mini", u"Actives", u"Heals", u"Weapons", u"Talismans"}},
    {u"binser.enumSer.Level_RoomLinkType", u"level.RoomLinkType",
        {u"Enter", u"Exit", u"EnterOrExit"}},
    {u"binser.enumSer.Level_RoomLoot", u"level.RoomLoot",
        {u"GoldNugget(PInt, PInt, PInt)", u"FreeItem(PInt, PInt, PSerializable(tool.InventItem), PBool)",
         u"FreeBlueprint(PInt, PInt, PString, PSerializable(tool.InventItem))",
         u"Chest(PArray(PSerializable(tool.InventItem)), PBool)",
         u"LoreEventGlobalDrop(PSerializable(tool.InventItem))",
         u"LoreEventExaminableDrop(PSerializable(tool.InventItem), PString)",
         u"HiddenBlock(PInt, PInt, PInt, PSerializable(tool.InventItem))", u"Deziz(PInt)",
         u"LegendaryAltar(PSerializable(tool.InventItem), PInt, PInt)"}},
    {u"binser.enumSer.Level_ZDoorContentClue", u"level.ZDoorContentClue",
        {u"CTreasure", u"CCursed", u"CShop", u"CKey", u"CExit", u"CTimedDoor"}},
    {u"binser.enumSer.Level_ZDoorType", u"level.ZDoorType",
        {u"BossRune(PInt)", u"PerfectKills(PInt)", u"Timed(PFloat)", u"Conditional", u"TumulusAntichamber",
         u"CliffEnigma", u"TrainingArena", u"PurpleTeleport"}},
    {u"binser.enumSer.LinkType", u"LinkType",
        {u"Walk", u"CrossDoor", u"NarrowWalk", u"Fall", u"HighFall", u"Jump", u"HorizontalJump", u"HighJump"}},
    {u"binser.enumSer.LootType", u"LootType",
        {u"MoneyGold(PInt)", u"MoneyGem(PInt)", u"GenericCell", u"GenericCellBonus", u"Blueprint(PString)",
         u"InvItem(PSerializable(tool.InventItem))", u"Ammo(PSerializable(tool.InventItem), PString)", u"LeechDrop",
         u"HealDrop(PFloat)", u"MoneyGoldCombo(PInt)", u"MoneyGemCombo(PInt)", u"Heart(PBool)"}},
    {u"binser.enumSer.NpcId", u"NpcId",
        {u"Knight", u"Scribe", u"Collector", u"Docker", u"PlagueDoctor", u"SewerCreature", u"CryptDemon", u"Sign",
         u"Berserk", u"ScoringGuy", u"InternMerchant", u"Blacksmith", u"PerkMaster", u"SmallBlacksmith",
         u"ChallengeGuy", u"Tailor", u"GlitchedKnight", u"TickPriest", u"CollectorIntern", u"TrainingKnight",
         u"TrainingKnightBoss", u"AspectMaster", u"Fisherfish", u"Banker", u"PiggyBankKid", u"DedoriroLibrarian",
         u"DedoriroMimic", u"DedoriroHidden", u"RuneKnightBug", u"BossRushNPC", u"Architect", u"ClimbTheTowerWisp",
         u"VeskarNpc", u"TavrekNpc", u"CollectorIrelle", u"Elsin"}},
    {u"binser.enumSer.ParameteredAffect", u"ParameteredAffect",
        {u"NewFire", u"NewBleed", u"NewPoison", u"NewShock", u"FrozenWater", u"Electricity", u"NewOil",
         u"DamageBuff", u"FrontShieldFull", u"BackShieldFull", u"FrontShieldPartial", u"FrontShieldBullet",
         u"FrontShieldMelee", u"PartialShield", u"RootBombDamage", u"ScoreBonus", u"DamageOnNextWall",
         u"DamageOnBumpEnemy", u"BowMark", u"RootTrapBuff", u"ParryDmgBuff", u"ManyMobsAroundDmgBuff",
         u"DotsAroundDmgBuff", u"ShadowStepBuff", u"WarriorShieldBuff", u"HookBuff", u"LightningAoeAffix",
         u"CarriedInfection", u"RunSpeedPetBuff", u"RevengeDmgReduction", u"FoodDmgBuff", u"BleedAndPoison",
         u"DmgReduction", u"ActiveMeleeDmgBuff", u"ActiveRangedDmgBuff", u"InvisibilityDmgBuff", u"IceArmor",
         u"BonusLife", u"FlyingSwordMark", u"NotFlyingSwordMark", u"HardLightGunMark", u"PolloPower", u"SuperBleed",
         u"BibleHit", u"Wet"}},
    {u"binser.enumSer.Tool_HeadMode", u"tool.HeadMode",
        {u"None", u"Normal", u"NormalNoEye", u"EyeOnly", u"Fire(PInt, PInt)", u"Electric(PInt, PInt)"}},
    {u"binser.enumSer.Tool_InventItemKind", u"tool.InventItemKind",
        {u"Weapon(PString)", u"Active(PString)", u"Talisman(PString)", u"BagItem(PString)", u"__D_Passive",
         u"Consumable(PString)", u"PreciousLoot(PString)", u"Meta(PString)", u"Perk(PString)", u"Skin(PString)",
         u"Aspect(PString)", u"BossRushStatueUnlock(PString)"}},
    {u"binser.enumSer.Triggerability", u"Triggerability",
        {u"Never", u"Once", u"Always"}},
};

rt::String described(EnumSer* e, rt::Int i) {
    rt::String s = (*e->constructors)[i];
    rt::Array<PropTypeDesc*>* args = e->argsOf(i);
    if (args->isEmpty()) return s;
    s += u"(";
    for (rt::Int k = 0; k < args->length(); k++) s += (k ? rt::String(u", ") : rt::String(u"")) + (*args)[k]->toString();
    return s + u")";
}

std::string writtenEnum(const char16_t* enumName, rt::Int index, std::initializer_list<rt::Dyn> args) {
    EnumSer* e = Serializer::getEnumClass(rt::String::fromUnits(enumName));
    auto* params = new rt::DynArray();
    for (const rt::Dyn& a : args) params->push(a);
    auto* s = new Serializer();
    s->begin();
    e->doSerialize(s, rt::Dyn(static_cast<rt::Object*>(e->make(index, params))));
    return hex(s->end());
}

}  // namespace

TEST(binser_EnumSer, SavedOrdersArePinned) {
    bintest::useTestClasses();
    ASSERT_EQ(EnumSer::all()->length(), static_cast<rt::Int>(PINNED.size()));
    for (const Pinned& p : PINNED) {
        rt::String name = rt::String::fromUnits(p.enumeration);
        EnumSer* e = Serializer::getEnumClass(name);
        ASSERT_NE(e, nullptr) << name.toStdString();
        EXPECT_EQ(e->className, rt::String::fromUnits(p.serializer));
        EXPECT_EQ(EnumSer::classNameOf(name), rt::String::fromUnits(p.serializer));
        ASSERT_EQ(e->count(), static_cast<rt::Int>(p.constructors.size())) << name.toStdString();
        for (rt::Int i = 0; i < e->count(); i++)
            EXPECT_EQ(described(e, i), rt::String::fromUnits(p.constructors[i])) << name.toStdString() << " #" << i;
    }
    EXPECT_EQ(Serializer::getEnumClass(u"UserFlag"), nullptr);  // only names flag bits: never saved alone
}

TEST(binser_EnumSer, WritesTheConstructorIndexPlusOneThenItsArguments) {
    bintest::useTestClasses();
    EXPECT_EQ(writtenEnum(u"Direction", 2, {}), "03");
    EXPECT_EQ(writtenEnum(u"LootType", 0, {rt::Dyn(5)}), "01 05");
    EXPECT_EQ(writtenEnum(u"LootType", 8, {rt::Dyn(0.5)}), "09 00 00 00 3F");
    EXPECT_EQ(writtenEnum(u"en.BulletTail", 1, {rt::Dyn(2), rt::Dyn(1.0), rt::Dyn()}), "02 02 00 00 80 3F 00");
    EXPECT_EQ(writtenEnum(u"en.BulletTail", 1, {rt::Dyn(2), rt::Dyn(1.0), rt::Dyn(1.0)}), "02 02 00 00 80 3F 01 00 00 80 3F");

    auto* s = new Serializer();
    s->begin();
    Serializer::getEnumClass(u"Direction")->doSerialize(s, rt::Dyn());
    EXPECT_EQ(hex(s->end()), "00");

    // The game's own enumeration types write the same bytes.
    s = new Serializer();
    s->begin();
    bintest::Direction left = bintest::Direction::Left;
    binser::Codec<bintest::Direction>::write(s, left);
    bintest::LootType* heal = bintest::LootType::healDrop(0.5);
    binser::Codec<bintest::LootType*>::write(s, heal);
    EXPECT_EQ(hex(s->end()), "03 09 00 00 00 3F");
}

TEST(binser_EnumSer, ReadsBackOrRefusesAnUnknownIndex) {
    bintest::useTestClasses();
    EnumSer* trig = Serializer::getEnumClass(u"Triggerability");
    auto* s = new Serializer();
    s->setInput(unhex("0D"), 0);
    try {
        trig->doUnserialize(s);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Invalid enum index 13");
    }
    // Constructors without arguments are shared values.
    s->setInput(unhex("02 02 00"), 0);
    rt::Dyn a = trig->doUnserialize(s);
    rt::Dyn b = trig->doUnserialize(s);
    EXPECT_EQ(a.asObject(), b.asObject());
    EXPECT_EQ(static_cast<binser::EnumValue*>(a.asObject())->toString(), rt::String(u"Once"));
    EXPECT_TRUE(trig->doUnserialize(s).isNull());

    s->setInput(unhex("09 00 00 00 3F 03 0D 09 00 00 00 3F"), 0);
    bintest::LootType* heal = nullptr;
    binser::Codec<bintest::LootType*>::read(s, heal);
    EXPECT_EQ(heal->kind, bintest::LootType::Kind::HealDrop);
    EXPECT_EQ(heal->ratio, 0.5);
    bintest::LootType* cell = nullptr;
    binser::Codec<bintest::LootType*>::read(s, cell);
    EXPECT_EQ(cell, binser::EnumConstants<bintest::LootType>::of(bintest::LootType::Kind::GenericCell));
    bintest::LootType* bad = nullptr;
    EXPECT_THROW(binser::Codec<bintest::LootType*>::read(s, bad), rt::Error);
    rt::Dyn generic = Serializer::getEnumClass(u"LootType")->doUnserialize(s);
    EXPECT_EQ(static_cast<binser::EnumValue*>(generic.asObject())->toString(), rt::String(u"HealDrop(0.5)"));

    // An enumeration marked as never saved is skipped by the type-driven reader.
    s->setInput(unhex("05 07"), 0);
    EXPECT_TRUE(s->readValue(PropTypeDesc::PEnum(u"ItemAffixesScheme")).isNull());
    EXPECT_EQ(s->getByte(), 7);
    s->setInput(unhex("05"), 0);
    try {
        s->readValue(PropTypeDesc::PEnum(u"FoodKind"));
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "No enum unserializer found for FoodKind");
    }
}

namespace bintest {
// A C++ declaration of Direction whose order differs from the saved one.
VV_ENUM(Reordered, u"Direction", Up, Down, Right, Left)
VV_ENUM(Unsaved, u"NoSuchEnum", A)
}  // namespace bintest

namespace bintest {
// A C++ declaration of en.BulletTail whose Line forgets two of its arguments.
class ShortTail : public rt::Object {
    VV_ENUM_KINDS(u"en.BulletTail", None, Line, Dots, LineDots, Custom)
    template <class V>
    void visitArgs(V& v) {
        if (kind == Kind::Line || kind == Kind::Dots || kind == Kind::LineDots) v(u"n", n);
        if (kind == Kind::Custom) {
            v(u"s", s);
            v(u"n", n);
            v(u"f", f);
            v(u"g", g);
        }
    }
    rt::Int n = 0;
    rt::String s;
    double f = 0;
    std::optional<double> g;
};
}  // namespace bintest

TEST(binser_EnumSer, ADeclarationOutOfTheSavedOrderIsRefused) {
    bintest::useTestClasses();
    EXPECT_EQ(EnumSer::forDecl(vvEnumDecl(bintest::Direction{})), EnumSer::byEnumName(u"Direction"));
    auto* s = new Serializer();
    s->begin();
    try {
        binser::Codec<bintest::Reordered>::write(s, bintest::Reordered::Left);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Enumeration Direction differs from its saved order: constructor 2 is Right here and Left in saves");
    }
    try {
        bintest::ShortTail* tail = nullptr;
        binser::Codec<bintest::ShortTail*>::write(s, tail);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Enumeration en.BulletTail differs from its saved order: constructor Line takes (PInt) here and "
                               "(PInt, PFloat, PNull(PFloat)) in saves");
    }
    try {
        EnumSer::forDecl(vvEnumDecl(bintest::Unsaved{}));
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "No enum unserializer found for NoSuchEnum");
    }
}

TEST(binser_EnumSer, TypeDescriptorsUseTheirOwnEnumerationTags) {
    bintest::useTestClasses();
    struct Case {
        const char16_t* type;
        std::string bytes;
    };
    for (const Case& c : {
             Case{u"PInt", "01"},
             Case{u"PStruct", "12"},
             Case{u"PSerializable(a.B)", "06 04 61 2E 42"},
             Case{u"PEnum(E)", "07 02 45"},
             Case{u"PMap(PString, PInt)", "08 04 01"},
             Case{u"PArray(PBool)", "09 03"},
             Case{u"PObj([x:PInt, ?y:PNull(PFloat)])", "0A 03 04 02 78 00 01 04 02 79 01 0D 02"},
             Case{u"PAlias(PBytes)", "0B 05"},
             Case{u"PVector(PDynamic)", "0C 0F"},
             Case{u"PFlags(PEnum(UserFlag))", "11 07 09 55 73 65 72 46 6C 61 67"},
             Case{u"PInt64", "10"},
             Case{u"PUnknown", "0E"},
         }) {
        PropTypeDesc* t = PropTypeDesc::parse(rt::String::fromUnits(c.type));
        EXPECT_EQ(t->toString(), rt::String::fromUnits(c.type));
        auto* s = new Serializer();
        s->begin();
        binser::Codec<PropTypeDesc*>::write(s, t);
        rt::Bytes* bytes = s->end();
        EXPECT_EQ(hex(bytes), c.bytes);
        // The same through the table-driven serialiser of binser.PropTypeDesc.
        s = new Serializer();
        s->begin();
        s->writeValue(binser::Codec<PropTypeDesc*>::toValue(t), PropTypeDesc::PEnum(u"binser.PropTypeDesc"));
        EXPECT_EQ(hex(s->end()), c.bytes);
        s = new Serializer();
        s->setInput(bytes, 0);
        PropTypeDesc* back = nullptr;
        binser::Codec<PropTypeDesc*>::read(s, back);
        EXPECT_TRUE(back->equals(t)) << back->toString().toStdString();
    }
    // An absent field record, and a record without name or type.
    auto* s = new Serializer();
    s->setInput(unhex("0A 03 00 01 00"), 0);
    PropTypeDesc* t = nullptr;
    binser::Codec<PropTypeDesc*>::read(s, t);
    EXPECT_EQ(t->toString(), rt::String(u"PObj([null, null:null])"));
    s->setInput(unhex("13"), 0);
    EXPECT_THROW(binser::Codec<PropTypeDesc*>::read(s, t), rt::Error);
}
