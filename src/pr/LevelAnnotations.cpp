#include "pr/LevelAnnotations.h"

#include "binser/ClassInfo.h"
#include "rt/String.h"

namespace pr {

const char16_t* const LevelAnnotations::ENTITIES_BY_CLASS_USED_NAMES[ENTITIES_BY_CLASS_USED_COUNT] = {
    u"pow.PolloPower", u"en.pet.SpeedRunner", u"en.pet.PetMob", u"en.pet.FlyingSword",
    u"en.pet.VozavScytheGhost", u"en.mob.boss.mamaTick.TickWall", u"en.mob.boss.vuzarera.Mushroom", u"en.mob.boss.vuzarera.VuzareraSeed",
    u"en.mob.boss.death.DeathSickle", u"en.mob.boss.collector.CollectorSpikeBall", u"en.mob.boss.collector.CollectorBomb", u"en.mob.boss.TimeKeeperSword",
    u"en.mob.boss.Queen", u"en.mob.boss.KingsHand", u"en.mob.boss.VuzareraBoss", u"en.mob.boss.RiradBeast",
    u"en.mob.boss.Rirad", u"en.mob.boss.Collector", u"en.mob.boss.BeholderTtcl", u"en.mob.boss.Behemoth",
    u"en.mob.Werewolf", u"en.mob.U28_VacuumCleaner", u"en.mob.U28_Steal", u"en.mob.ThrowableMushroom",
    u"en.mob.Stomper", u"en.mob.Spiker", u"en.mob.SpikedSatyr", u"en.mob.Spawnling",
    u"en.mob.ShopMimic", u"en.mob.Shocker", u"en.mob.SewerTtcl", u"en.mob.Screamer",
    u"en.mob.S_ZombieFly", u"en.mob.S_Worm", u"en.mob.S_HeroWorm", u"en.mob.S_Fly",
    u"en.mob.S_Cat", u"en.mob.Rampager", u"en.mob.Pitcher", u"en.mob.Ninja",
    u"en.mob.Necromant", u"en.mob.Morpher", u"en.mob.Mimic", u"en.mob.Medusa",
    u"en.mob.ElsinCat", u"en.mob.KunaiMaster", u"en.mob.Imp", u"en.mob.HauntedArmor",
    u"en.mob.Harpy", u"en.mob.Fugitive", u"en.mob.Fly", u"en.mob.Demon",
    u"en.mob.Decoy", u"en.mob.Boss", u"en.mob.BootlegSwordsman", u"en.mob.BootlegShovelman",
    u"en.mob.BootlegBowman", u"en.mob.Bomber", u"en.mob.BoilerRoom", u"en.mob.Blowgunner",
    u"en.mob.BatKamikazeTemplate", u"en.mob.BatDasher", u"en.mob.Arbiter", u"en.mob.AnchorGuy",
    u"en.mob.AmazonTactic", u"en.mob.AmazonSurvival", u"en.mob.AmazonBrutal", u"en.mob.AmazonBase",
    u"en.ltrap.UnstablePF", u"en.ltrap.TriggeredSpikes", u"en.ltrap.TriggeredPF", u"en.ltrap.Spikes",
    u"en.ltrap.Shooter", u"en.ltrap.RetractableSpikes", u"en.ltrap.Pulley", u"en.ltrap.Lava",
    u"en.ltrap.CarnivorousPlant", u"en.loot.GenericCell", u"en.loot.Blueprint", u"en.loot.Ammo",
    u"en.inter.zdoor.TumulusAntichamberZDoor", u"en.inter.zdoor.CliffEnigmaZDoor", u"en.inter.npc.TrainingKnightBoss", u"en.inter.npc.TickPriest",
    u"en.inter.npc.Tailor", u"en.inter.npc.RuneKnightBug", u"en.inter.npc.SewerCreature", u"en.inter.npc.TavrekNpc",
    u"en.inter.npc.PiggyBankKid", u"en.inter.npc.Elsin", u"en.inter.npc.Collector", u"en.inter.npc.BossRushNPC",
    u"en.inter.npc.Banker", u"en.inter.npc.AspectMaster", u"en.inter.npc.VeskarNpc", u"en.inter.exit.TeleportExit",
    u"en.inter.exit.RockDoorWithCultistStatues", u"en.inter.exit.BgDoor", u"en.inter.elevator.PurpleElevator", u"en.inter.elevator.MultiFloorElevator",
    u"en.inter.door.TriggeredDoor", u"en.inter.door.LockedDoor", u"en.inter.door.EtheralDoor", u"en.inter.door.ElevatorDoor",
    u"en.inter.door.CardLockedDoor", u"en.inter.door.BossRushDoor", u"en.inter.door.BossDoor", u"en.inter.door.BankNpcDoor",
    u"en.inter.door.ATDoor", u"en.inter.button.ATSwitch", u"en.inter.ZDoor", u"en.inter.WallEgg",
    u"en.inter.VineLadder", u"en.inter.TreasureChest", u"en.inter.TrainingDoor", u"en.inter.TopLighthouseGetAway",
    u"en.inter.Throne", u"en.inter.TentacleNote", u"en.inter.TeleportZDoor", u"en.inter.Teleport",
    u"en.inter.SwitchBossRune", u"en.inter.SubTeleporter", u"en.inter.Skinner", u"en.inter.ShopReroll",
    u"en.inter.ShopCategory", u"en.inter.ShopBooth", u"en.inter.ShieldPylon", u"en.inter.SecretLever",
    u"en.inter.RockPile", u"en.inter.RedTeleporter", u"en.inter.RandomWeaponSpawner", u"en.inter.PurpleBridge",
    u"en.inter.PressurePlate", u"en.inter.Portal", u"en.inter.PileOfGold", u"en.inter.PiggyBank",
    u"en.inter.OldShopCategory", u"en.inter.Npc", u"en.inter.MobTrainingSpawner", u"en.inter.MobStatue",
    u"en.inter.Merchant", u"en.inter.Lustre", u"en.inter.KingsHandBomb", u"en.inter.ItemDrop",
    u"en.inter.ItemAltar", u"en.inter.HomonFountain", u"en.inter.HiddenTrigger", u"en.inter.HiddenGroundBlock",
    u"en.inter.HiddenBlock", u"en.inter.ForceField", u"en.inter.FloatingPlatform", u"en.inter.FireflyElite",
    u"en.inter.ExplosiveBarrel", u"en.inter.Examinable", u"en.inter.EliteShrine", u"en.inter.Elevator",
    u"en.inter.Door", u"en.inter.RiradBreakableFloor", u"en.inter.DarknessRemover", u"en.inter.CursedChest",
    u"en.inter.CureMachine", u"en.inter.CellShrine", u"en.inter.BridgeLever", u"en.inter.BreakableOneWay",
    u"en.inter.BreakableGround", u"en.inter.BossRushChest", u"en.inter.BigBell", u"en.inter.BankDoorSign",
    u"en.inter.BankATMButton", u"en.inter.ArmoryButton", u"en.inter.ATStatue", u"en.gr.EnemyPoisonGrenade",
    u"en.gr.EnemyGrenadeSub", u"en.gr.EnemyGrenade", u"en.gr.BossGrenade", u"en.deco.BlockworldSoulsEaterCorpse",
    u"en.deco.DuviBonePile", u"en.deco.NWFAltar", u"en.deco.CollectorAddDoor", u"en.deco.CellFlask",
    u"en.deco.BossRushStatue", u"en.bu.TimeKeeperShuriken", u"en.bu.Stalactite", u"en.bu.Orb",
    u"en.bu.MagicBall", u"en.bu.HomingSoul", u"en.bu.Flail", u"en.bu.BeholderSpike",
    u"en.active.Turret", u"en.active.RootTrap", u"en.active.GroundSaw", u"en.active.EtheralDoorSocle",
    u"en.active.CeilTurret", u"en.TwitchPet", u"en.TombstoneEntity", u"en.SuspendedWeight",
    u"en.SpeakingFlyingSword", u"en.ShopMimicManager", u"en.Pet", u"en.PerfectDodgeCollision",
    u"en.NecromancySpot", u"en.Mob", u"en.MIChallengeRoom", u"en.Loot",
    u"en.LevelTrap", u"en.Interactive", u"en.Homunculus", u"en.Hero",
    u"en.GroundPart", u"en.Grenade", u"en.FocusEntity", u"en.FlyingSwordDoor",
    u"en.FireWall", u"en.RiradManager", u"en.CultistStatue", u"en.CrowManager",
    u"en.CollectorCorpse", u"en.Caltrop", u"en.Bullet", u"en.AmazonManager",
    u"en.Active", u"Entity",
};

rt::Array<rt::Int>* LevelAnnotations::entitiesByClassUsed() {
    static rt::Array<rt::Int>* ids = nullptr;
    if (ids) return ids;
    auto* made = new rt::Array<rt::Int>();
    for (const char16_t* name : ENTITIES_BY_CLASS_USED_NAMES)
        made->push(binser::ClassInfo::nameId(rt::String::fromUnits(name)));
    ids = made;
    return ids;
}

}  // namespace pr
