#pragma once
// The names of the named cooldown set's timers, by index. A timer's key holds its name's index in
// its high 11 bits, so this order is stored in every save that holds a running timer: never
// reorder, insert or remove a name; new names go at the end.
#include "rt/Types.h"

namespace tool {

inline constexpr rt::Int COOLDOWN_NAME_COUNT = 1297;

inline constexpr const char16_t* COOLDOWN_NAMES[COOLDOWN_NAME_COUNT] = {
    // 0
    u"BackPack_Shield_Active", u"bumpDown", u"avoidLookTowardHero", u"longGlobalShield", u"textPop", u"oilExp",
    u"superCharged", u"lungeAttack", u"defensiveStance", u"laserBeam",
    // 10
    u"spinning", u"smallDash", u"drink", u"tired", u"pfReset", u"onGroundRecent", u"active", u"mainSkillLock",
    u"cooldown", u"attackSpeedCombo",
    // 20
    u"recentScarfPush", u"wasOnGround", u"climbLock", u"wallGrabLock", u"dirLocked", u"ctrlLock",
    u"ctrlLockSkill", u"headMode", u"critFeedback", u"gRepel",
    // 30
    u"stopIntengible", u"tailLock", u"recentlyThrown", u"gTimer", u"pickLock", u"upArrowAffix", u"blockDone",
    u"tail", u"backArrowAffix", u"frontArrowAffix",
    // 40
    u"GlobalShieldOnUse", u"shieldOnUseCooldown", u"forcedInvisibility", u"invisiblityEnd",
    u"earlyComboWeaponLock", u"earlyComboWeapon", u"atkCycleLoss", u"quickSwordCombo", u"recentRevengeHit",
    u"rapierParryCrit",
    // 50
    u"bowAutoFire", u"bowMaintain", u"autoAmmoRefillLock", u"inCombat", u"combatRun", u"inWater", u"elecStun",
    u"suddenDeath", u"perkCooldown", u"suddenDeathComboProtection",
    // 60
    u"infectIncLimit", u"notificationCD", u"tierChangedAnounceCD", u"duration", u"waterFxLock",
    u"queenDeathProtection", u"isFakingDeath", u"circCollIgnore", u"contactHit", u"taunted",
    // 70
    u"resistNotif", u"dealNoDamage", u"aggrTeleportArrivalOnion", u"eSpecialAtkLock", u"land", u"ai",
    u"tempDeath", u"rotorRunning", u"teleJumping", u"rotorHit",
    // 80
    u"aoeShockRunning", u"aoeShockFx", u"eliteAoeShockHit", u"groundShockRunning", u"groundShockFx",
    u"eliteGroundShockHit", u"fireflyCheck", u"lockAi", u"eCageLock", u"eCageRunning",
    // 90
    u"eCageCharging", u"eliteCloneInit", u"poping", u"slow", u"oscillationLock", u"alive", u"charging",
    u"switchDecide", u"turboLock", u"jump",
    // 100
    u"hellStomping", u"stomping", u"shine", u"fixedCD", u"checkSisters", u"nextIsDash", u"dashPhaseInterrupt",
    u"introWait", u"goIn", u"goOut",
    // 110
    u"fury", u"hitOverlap", u"death", u"headSnakesCooldown", u"waitTime", u"ignoreLastStablePt", u"goToScythe",
    u"dashingToScythe", u"noZuruGrab", u"disableEliteSkill",
    // 120
    u"eliteAnnounce", u"threatAdded", u"infectionGracePeriod", u"eTeleportLock", u"shieldPylonCheck",
    u"shieldPylonLock", u"eHorizLock", u"eHorizRunning", u"eHorizCharging", u"eHorizHit",
    // 130
    u"bloodDrop", u"ignoreQuillspire", u"inWallTolerance", u"fatalFalling", u"firstLock", u"reincarnate",
    u"noRepeatSay", u"keepSaying", u"inDeepWater", u"handSmokeFx",
    // 140
    u"hDrip", u"noThrowDmgOnce", u"taunt", u"activeSkillFailed", u"arrowSalveAffix", u"autoTransformItem",
    u"cooldownBeforeTransform", u"lifeFeedback", u"pickOnTouchLock", u"disableHidden",
    // 150
    u"isBeingDestroyed", u"NoLauncherAchievement", u"drifting", u"cantControlMob", u"interactionCooldown",
    u"keepOpen", u"greet", u"waitToMove", u"cycle", u"pullBombInitialGrab",
    // 160
    u"PullBombBlink", u"triggerLock", u"openPF", u"close", u"open", u"walking", u"recentStart",
    u"accountedInMobCount", u"initDelay", u"autoUse",
    // 170
    u"noTip", u"buffed", u"bloodThirstLock", u"consummation", u"isTrainingRespawning", u"noUpdate",
    u"softCapSuspended", u"recentDmgPop", u"dmgPop", u"ignoreShieldBuff",
    // 180
    u"shieldHeal", u"cdrCritLimit", u"leechAffix", u"leechBuffCd", u"airControlAvail", u"poisonAffixAdd",
    u"bleedAffixAdd", u"fireAffixAdd", u"P_CDR_Locked_CD", u"shareDmgFx",
    // 190
    u"bleedPerkLimit", u"firstHitDealtAlready", u"rootTrapBuffLimit", u"bowMarkLimit", u"lightningWeapon",
    u"lightningStun", u"fireThrowTick", u"flameThrowAffix", u"fireThrowFx", u"fireThrowLight",
    // 200
    u"perfectHalberdRecentHit", u"tickScytheHitRight", u"tickScytheHitLeft", u"crowbarCrit",
    u"customWoodClubAutoTransform", u"goldDaggerCrit", u"noVolte", u"spinHit", u"snakeSwordCycle",
    u"snakeSwordCritTime",
    // 210
    u"lifeSpan", u"teleporting", u"specialAtk", u"tentacleWhipPunching", u"tentacleWhipPulling", u"headLaser",
    u"targetHeadLaser", u"onHeroHeadLaser", u"running", u"hiding",
    // 220
    u"rampage", u"hotOilSword", u"rising", u"risingImmunity", u"fatalFallDmg", u"landBraking", u"poisonHeal",
    u"poisonHitTick", u"bleedHitTick", u"superBleedHitTick",
    // 230
    u"fireFx", u"fireHitTick", u"shockFx", u"shockHitTick", u"noSuperConductor", u"noSuperConductorOnFirstTick",
    u"electricityFx", u"electricityHitTick", u"rootBombTick", u"permanentPoisonTick",
    // 240
    u"fWaterFx", u"coldDmgHitTick", u"oilFx", u"wetFx", u"powerFx", u"moveUpdate", u"leavePf", u"popError",
    u"aggrTeleportCheck", u"aggrTeleportLock",
    // 250
    u"malaiseSpawnedMob", u"eliteTeleportCheck", u"resetQueue", u"globalAttackCD", u"rootRecoil", u"inWall",
    u"inWallFix", u"tempDeathRevive", u"cineEliteAtkInterrupt", u"delayedReveal",
    // 260
    u"importantTracking", u"aoeApply", u"fireInWater", u"noCharge", u"chargedByVozavScytheGhost",
    u"noContactExplosion", u"wakePfMobs", u"recentContact", u"handHooked", u"postFall",
    // 270
    u"postDisable", u"ignore", u"snapMaintain", u"magicSwitch", u"waitTrigger", u"ammoTip", u"suspendAutoAim",
    u"airControlBlocker", u"grenadeAffix", u"pressToggleShield",
    // 280
    u"veskarShieldCrit", u"shieldLockPenalty", u"autoAmmoRefillTick", u"swapCrit", u"destroy", u"recoilDecay",
    u"distortDecay", u"invisDisp", u"globalShieldFx", u"necromancySparkleFx",
    // 290
    u"flyingPageFx", u"resetChain", u"WiggleChainHit", u"retrieved", u"stay", u"lifeTime",
    u"ignore${opponent.id}", u"hit_", u"laserGlaiveFreeze", u"onionS",
    // 300
    u"dashHit", u"cliffClimbing", u"spinFx", u"refusal", u"SeismicDiveAttack", u"StompInProgress",
    u"PreparingSeismicStomp", u"moneyShine", u"landedOnce", u"leechBounce",
    // 310
    u"cblink", u"comboGold", u"evolving", u"landFx", u"pickSound", u"stompProgress", u"stompHit",
    u"fxOnionSkinFalling", u"queenRapierStrike", u"hitByWreckingBallDirectStrike",
    // 320
    u"weaponLock", u"preventDeath", u"detachEntity", u"handHookDragDelay", u"lifeLimit", u"capturedByQueen",
    u"queenDying", u"throwingCardsDeath", u"lockTridentCharge", u"unlockTridentChargeLoad",
    // 330
    u"lockTridentChargeTurn", u"tridentBump", u"tridentHitFx", u"disabledTracking", u"pureNailCooldown",
    u"placedTombstone", u"hover", u"tombstoneDoomed", u"glasDamage", u"kill",
    // 340
    u"checkTombstoneStatuses", u"tombstoneGroundImpactCamShake", u"onionSkinFall", u"naturalEase",
    u"lanternHitMarked", u"lockAppearance", u"magicSalveRecentTarget", u"dashTrail", u"atkCycleLossShared",
    u"parryBladeCrit",
    // 350
    u"canPunch", u"hitFromTentaclePunching", u"beheHammerNova", u"tick", u"recentFrostBlast", u"fx",
    u"recentThunderParry", u"thunderShieldZap", u"thunderShieldZapZone", u"holdShieldTick",
    // 360
    u"holdShieldHit", u"holdShieldOnce", u"holdShieldCharging", u"holdShieldHitSfx", u"holdShieldFx",
    u"refillLock", u"holdShieldWarn", u"22", u"greedShield", u"beforeWarnEndRampartBubble",
    // 370
    u"warnEndRampartBubble", u"warnEndRampartBubbleTick", u"dashShieldHit", u"warriorShieldRecentMelee",
    u"iceGrenLock", u"instantReturn", u"blink", u"axeRoot", u"obstacle", u"recentComeBack",
    // 380
    u"executeFromBackpack", u"repeaterRootFx", u"trail", u"explosiveXboxMeleeHit", u"crossBowCrit",
    u"preciseBowFx", u"sweetSpotFx", u"testCooldown", u"still", u"tingle",
    // 390
    u"tingleSound", u"shouldFatalFallTpHigher", u"wfx", u"imAChickenNow", u"fxBlood", u"doorStuned", u"shake",
    u"priceUpdate", u"colorUpdate", u"lightFlicker",
    // 400
    u"merchantMimicTransformation", u"upgradeFx", u"useLocked", u"tooExpensive", u"lost", u"jumpLock", u"patch",
    u"sawSecretRecently", u"runeUpdate", u"shineTip",
    // 410
    u"auraFx", u"fxAura", u"bubbleFx", u"lockCheck", u"oreShine", u"delayedHatch", u"gibDrop", u"spawn",
    u"talking", u"dance",
    // 420
    u"chatted", u"autoChat", u"idleAnim", u"idleAnimOn", u"cured", u"shaking", u"metOnce", u"dropLoot",
    u"lockControl", u"tubeFx",
    // 430
    u"startAutopick", u"autopickStarted", u"unstuck", u"part", u"push", u"cadaverExp", u"diveAttackDoubleTap",
    u"diveHit", u"twitchIconBlink", u"portalFx",
    // 440
    u"keepTalking", u"closeOnce", u"using", u"openShining", u"dropBlueprint", u"dropContent", u"openShineFx",
    u"itemFloat", u"announce", u"rumble",
    // 450
    u"dropMob", u"shineFx", u"pushed", u"light", u"wait", u"giveMoney", u"triggerCD", u"ballHit", u"broken",
    u"bloodTail",
    // 460
    u"pfClose", u"pfOpen", u"closePF", u"overlapElevator", u"onElevator", u"tpToHero", u"tJumpLock",
    u"tailDelay", u"stopPaws", u"movingCD",
    // 470
    u"forceExistence", u"slowFx", u"eliteCageFx", u"eliteFx", u"linkFxTick", u"risingFx", u"riseFx",
    u"tempDeathFx", u"forceTelejump", u"winkingCD",
    // 480
    u"evolved", u"hitSomething", u"wallFx", u"warnFx", u"readyFx", u"shoot", u"lavaFx", u"newBomb",
    u"triggerOnce", u"warn",
    // 490
    u"aboutOnce", u"changeChainFrame", u"lWallHit", u"cyclePreview", u"previewWallFx", u"chargeFx",
    u"startCyclePreview", u"bloodTail0", u"blood0", u"bloodTail1",
    // 500
    u"blood1", u"blood", u"spout", u"colFx", u"used", u"excited", u"smoke", u"homHit", u"heroHit",
    u"resetTpItems",
    // 510
    u"speech", u"cineStarted", u"hasChatted", u"talked", u"doorCheck", u"flyTeleport", u"globalCD",
    u"initPopSpikeBall", u"spawnMob", u"disableCameraTracking",
    // 520
    u"emptyLittleTank", u"ignoreVignette", u"sicklesWait", u"waitMove", u"scytheCombo", u"prepareTeleJump",
    u"deactivated", u"tpAway", u"tpAwayFromHero", u"noChaseTpAway",
    // 530
    u"tickAmazonSwitch", u"waitForNextAmazonAttack", u"tickAmazonSwitchdeactivated", u"tpInsideRoom",
    u"tpInsideBossRoom", u"teleport", u"furyCooldown", u"cineStomp", u"forceStop", u"lock",
    // 540
    u"delayedTrigger", u"fxTrigger", u"swiping", u"laserVise", u"doubleStomping", u"shooting",
    u"prepareDoubleStomp", u"bulletHell", u"track", u"wingsJump",
    // 550
    u"wingHit", u"quickDown", u"wingsDodgeFx", u"hitBatDlcp", u"radiusFx", u"offFx", u"helperFx", u"autoTurn",
    u"recentDarknessReduce", u"talk",
    // 560
    u"done", u"lockedFx", u"autoOpen", u"whfx", u"shower", u"noZDoor", u"interactionRetryCd", u"isClone",
    u"risingEliteFx", u"retryCooldown",
    // 570
    u"cineRotation", u"chainWobble", u"straighten", u"bridgeMoveStart", u"sparksFx", u"fireStart", u"delayGrav",
    u"hit", u"bounceOnce", u"decay",
    // 580
    u"startOnToOff", u"startOffToOn", u"CrowSpawningCD", u"FlyingCrowHit", u"recentKill", u"recentHeroCC",
    u"suicided", u"recentHeroCCNotShield", u"recentHeroWeaponHit", u"recentGrenadeHit",
    // 590
    u"shieldOnKillcd", u"resurrectDelay", u"ressurectDelayAfterBurst", u"beforeSoulLoadFx", u"atkLock",
    u"linkFx", u"aiLocked", u"targetChk", u"trackParent", u"groundShockFxBig",
    // 600
    u"groundShockFxSmall", u"drop", u"randomSteamCD", u"randomSteam", u"steamCureMachine", u"killedMushroomBoi",
    u"dripLeft", u"dripRight", u"glow", u"pileShake",
    // 610
    u"comingBack", u"isInControl", u"dashing", u"reincarnateComeBack", u"holdJumpLock", u"shieldFx", u"fire",
    u"giftTalk", u"use", u"dropKey",
    // 620
    u"convulse", u"gag", u"curse", u"afraidFx", u"topShake", u"topShaking", u"jumpX", u"lastCatReact",
    u"clawFury", u"chargingClawFury",
    // 630
    u"canChainAtkB", u"noAttach", u"jumpToParent", u"catClawCd", u"jumping", u"moveLock", u"jumpOnion",
    u"jumpThroughUp", u"perfectDodge", u"playPerfectDodgeFX",
    // 640
    u"backpackHitCD", u"apply", u"dodgeOnion", u"anticipateDodge", u"bombDodge", u"dodgeInMob",
    u"chickenHealReq", u"reduceInfection", u"healTip", u"flaskError",
    // 650
    u"diveAttackHeld", u"wallClimbMomentum", u"wallRunOnionSkin", u"noDodgeCancel", u"perfectDodgeTick",
    u"noCombatCD", u"bloodHitFx", u"punchlineCD", u"petDie", u"noTalking",
    // 660
    u"despawnCD", u"explode", u"friendlyBruntleBumped", u"sacrifice", u"dancing", u"newSubscriber",
    u"forceRunAnim", u"repelGrenades", u"shieldFxTick", u"blinkPhase",
    // 670
    u"hDripTick", u"subscriberFx", u"subscriberOnion", u"speedOnion", u"wallOnion", u"unlockedSomething",
    u"deinterlace", u"recentPylonHit", u"shieldTick", u"crouching",
    // 680
    u"alliesShootLock", u"fleeing", u"smokeLand", u"pokeAnnounce", u"bleedFx", u"imminentAtk", u"bleedSfx",
    u"poisonSfx", u"fireSfx", u"fleeFx",
    // 690
    u"rolling", u"onion", u"repos", u"shield", u"updateMasterAttach", u"wander", u"friendlyFlee", u"sideSwitch",
    u"goBackIn", u"isScreaming",
    // 700
    u"disable", u"screamerSwordTick", u"lighTick", u"otDashing", u"suicide", u"delayedMorph",
    u"announceMorphOnce", u"appearing", u"scytheComboHit", u"initPos",
    // 710
    u"bsadDeleteScytheFx", u"bsauDeleteScytheFx", u"shootingSouls", u"dying", u"dyingMove", u"soulShot",
    u"life", u"screaming", u"initAnim", u"chickenJumpOffScreen",
    // 720
    u"fadePulse", u"keyDropped", u"wtfACat", u"noWtf", u"waitForSprChange", u"headPreview", u"justChangeSpr",
    u"fxTick", u"magmaTouchDamage", u"respawn",
    // 730
    u"justRespawned", u"pfSpawned", u"alterTick", u"zude", u"lerpingGlowColor", u"init", u"throwingRock",
    u"fireBall", u"pickNewTarget", u"screenFlight",
    // 740
    u"feedback", u"attachPlayerToHand", u"otStalactite", u"touchDamage", u"riradHeadLaserFx", u"laserDamage",
    u"laserWarn", u"throwFireBall", u"dBatVolleyTouched", u"doFallingRocks",
    // 750
    u"fallingRocks", u"intengibleAffect", u"riradNextPhase", u"startShake", u"combatTaunt", u"VKTaunt",
    u"catTaunt", u"heroBatTaunt", u"noTouch", u"stepIdle",
    // 760
    u"onionSkin", u"arrowHit", u"unlockAnim", u"medusaLook", u"lookShockwave", u"ignore${e.id}", u"rushing",
    u"sRushing", u"triedTelejump", u"rushHit",
    // 770
    u"repeled", u"wokeUp", u"angLock", u"fxHit", u"skillHooked", u"postCharge", u"chargeHit", u"runAway",
    u"fxSmoke", u"jumpAtk",
    // 780
    u"turbo", u"wanderPt", u"batBlink", u"walkBouncePrepare", u"jumpingAway", u"parryFx",
    u"globalShieldHitTick", u"run", u"HitGoldPile", u"noBounce",
    // 790
    u"noCollide", u"createMushroom", u"notReadyBounce", u"endShuriken", u"circleShuriken", u"levelUpRadius",
    u"stopLU", u"frontEnd", u"healing", u"ot",
    // 800
    u"recentContactBy", u"shuriken", u"beatenLightning", u"suspension", u"disappear", u"recentContactByBS",
    u"willDisappear", u"radiusDmg", u"popBSOnPlayer", u"popBSRandom",
    // 810
    u"otRadiusSword", u"fxberserkDashSpark", u"tickLightning", u"healingFx", u"waterFx", u"craycrayEyes",
    u"hitSocket", u"blinkSocket", u"ViewportTrack", u"tailPoison",
    // 820
    u"harvest", u"MamaTickHarvest", u"dontBlink", u"changeSideFx", u"impaleCharge", u"impaleCharge2",
    u"spikeHit", u"blazeArmor", u"delayedKill", u"onBlazeArmor",
    // 830
    u"beheNova", u"screamBump", u"dotBlazeArmor", u"fxBlaze", u"parrying", u"chargePause", u"stompRaising",
    u"stompFlash", u"shieldChargeFx", u"chargingRootResist",
    // 840
    u"grenFx", u"fxStones", u"flashbang", u"stayOut", u"bombLand", u"rotate", u"waitFx", u"warnCircle",
    u"fshield", u"sparks",
    // 850
    u"outFx", u"blinkWarn", u"sidePf", u"zoneRecal", u"bossCharge", u"canAttack", u"autoDestroy",
    u"invulnerability", u"checkRevive", u"fxTorchSoulTick",
    // 860
    u"walkFx", u"walkSound", u"loop", u"eyeFx", u"finishedDash", u"noVictimSeek", u"grabLimit", u"atk",
    u"locateTip", u"snakeTeleportAttack",
    // 870
    u"slashHit", u"hurlerBarrel", u"activeBlink", u"instableFX", u"countdown", u"hiddenSmoke", u"ratWalk",
    u"turnAround", u"swapLock", u"dashFx",
    // 880
    u"blockedFx", u"blocking", u"smokeFx", u"blockedRecently", u"oneBodySlamSFX", u"dripFx",
    u"lockHoldToAttack", u"manualFx", u"chargeAtk", u"carnivorousPlantHit",
    // 890
    u"carnivorousPlantBump", u"delayClosing", u"noParentCheck", u"sickleTimeLimit", u"disableShoot",
    u"disabled", u"spawnSpiker", u"smog", u"cantInterruptSkill", u"hoeEnd",
    // 900
    u"forkStuck", u"comeBackCeiling", u"atkSickleA", u"loadSickle", u"endAirSickle", u"shovelDelay",
    u"shovelUp", u"addLigament", u"isHittableTimer", u"throwSpores",
    // 910
    u"isAngryIntroAnimEnd", u"attackPitchFork", u"loadWateringCan", u"wateringCan", u"shovelAppear",
    u"shovelAtk", u"sporeAtk", u"endLanding", u"shovelDisappear", u"shovelMiddleDisappear",
    // 920
    u"turnBackLookAtHero", u"isAngryLoopEnd", u"fallFloorFromLigament", u"shovelEndAppear", u"jumpLoad",
    u"burrying", u"dig", u"burriedRun", u"loadJumpSickle", u"airSickle",
    // 930
    u"jumpSickle", u"prepareAirSickle", u"loadAirSickle", u"dezoom", u"wateringAnticipation", u"rootSpiked",
    u"step", u"shovelAppear2", u"charge", u"chargeAsap",
    // 940
    u"cancelHide", u"jumpBack", u"toIdle", u"dodgedCharge", u"endStroke", u"dirtSpout", u"endSweeping",
    u"chargeLaserBeam", u"tickLaser", u"giantNova",
    // 950
    u"delayedRocks", u"idling", u"recentShieldHit", u"landed", u"heavyJumpHit", u"randIdleLock",
    u"heavyStompHit", u"spikeBlink", u"blockedBlink", u"tailFx",
    // 960
    u"dmg", u"emitShield", u"coolDown", u"allowJump3", u"dodging", u"queueOnLand", u"dodgeFx", u"jumpFx",
    u"defending", u"turnAnnounce",
    // 970
    u"rollHit", u"freeBomb", u"noSparks", u"offDir", u"deinterlaceBat", u"wakeLock", u"allowCharge2",
    u"allowCharge3", u"switching", u"keepDir",
    // 980
    u"backDash", u"autoChange", u"targetLock", u"recentHit", u"bite", u"fxLightning", u"skullWallHit",
    u"blinking", u"bookShaking", u"fxBookRune",
    // 990
    u"bookLocked", u"orbFx", u"blinkOnion", u"mainOnion", u"shootLock", u"shootStart", u"grenadeWarn",
    u"deathGiftHit", u"flee", u"swap",
    // 1000
    u"shocking", u"glowChanged", u"sflash", u"shockDmg", u"fxShock", u"ark", u"opportunity", u"crawlLock",
    u"avoiding", u"blockTeleport",
    // 1010
    u"wantToFlee", u"teleportCheck", u"wasTriggered", u"attacking", u"atkTick", u"slash2Hit", u"check",
    u"sawHero", u"recent", u"pop",
    // 1020
    u"wallKill", u"stepJump", u"fxTailLine", u"countered", u"warmUp", u"lightning", u"melee",
    u"noDamageFromOtherArrow", u"shootTick", u"recentAtkLock",
    // 1030
    u"airShootLock", u"targetTracking", u"alliesFlightLock", u"demonHoverTime", u"stunOnTouch", u"landTracking",
    u"shootTracking", u"flyToShoot", u"dirUpdate", u"swapping",
    // 1040
    u"swapFx", u"fxConsume", u"dropCell", u"DDTouch", u"groundFx", u"shakeX", u"shakeY", u"jumpOver",
    u"dashSwordCrit", u"rapierRollCrit",
    // 1050
    u"spearForceCrit", u"spearDeathReset", u"prepare", u"aoeCheck", u"canUpdate", u"destructionByQueen",
    u"mobHit", u"draggedByAnchor", u"backpackHoldedRangedExecute", u"fxHeadPopCrowbar",
    // 1060
    u"recentBackpackRoll", u"BackPack_Melee_Active", u"backpackRollMeleeHitCheck", u"collectorSpinning",
    u"cast", u"dmgAura", u"preventCatch", u"casting", u"flying", u"failedBlink",
    // 1070
    u"orbAlive", u"unlock", u"dashedRight", u"dashedLeft", u"calling", u"setArmor", u"detonate",
    u"chargingCollectorSpin", u"rightBow", u"leftBow",
    // 1080
    u"bat", u"justSplitted", u"heroTouch", u"tWall", u"tCeil", u"tGround", u"lightningRod", u"answer",
    u"answerEcho", u"enableGravityBack",
    // 1090
    u"dashedThrough", u"backDashedThrough", u"fxOnionSkin", u"fxTornado", u"groundDirt", u"waitForShark",
    u"sharknado", u"tickRepel", u"pause", u"orbStun",
    // 1100
    u"LeechBuffEnd", u"mainFx", u"owlTarget", u"owlTargetId", u"avoidSameTarget", u"picking", u"delayedDir",
    u"firing", u"teslaCoilHit", u"teslaCoilRandomBoltFX",
    // 1110
    u"teslaCoilCircleBoltFX", u"firingFx", u"bounds", u"floatLimit", u"recentShoot", u"depleted", u"bump",
    u"endAnim", u"fxHolyFire", u"holyDot",
    // 1120
    u"ballFx", u"magnetFx", u"fxBackDashDir", u"longPressAnim", u"longPress", u"longPressed", u"autoHit",
    u"pressToggleShield$permanentId", u"rapidFireZudeZone", u"activeSkill",
    // 1130
    u"skillWarn", u"manualRemoval", u"ladderLock", u"climbTurbo", u"climbPush", u"forceLadderSnap",
    u"nearRecently", u"delayGrowHitbox", u"rallyEffectMaintain", u"wallMaintain",
    // 1140
    u"wallGravity", u"wallPush", u"climbSound", u"hopUp", u"fireDodge", u"fireFeet",
    u"perkAmmoPlantedDamageTick", u"upTilt", u"downTilt", u"aspectToxinLoverHeal",
    // 1150
    u"invisCounterTick", u"VozavScytheShieldFx", u"grenadeRepel", u"lastHitStun", u"lightAoeAffix",
    u"bloodThirstTick", u"darknessHit", u"runStart", u"blinked", u"chainFx",
    // 1160
    u"timerUp", u"spinnedThrough", u"endBlink", u"infectFx", u"stuck", u"notif", u"eyeShine", u"headFxTick",
    u"headFlash", u"headTailFx",
    // 1170
    u"heroTakeDamage", u"fatalFallRepop", u"marioBump", u"behindDoor", u"outOfBossRoomWait",
    u"justTpInsideBossRoom", u"ArrivalOnion", u"stompAttack", u"hitDiveServant", u"drinkPotion",
    // 1180
    u"noReset", u"fleeDuringChase", u"potionDesyncTime", u"endOfBossFightTpEnd", u"fireRestart", u"nextSkill",
    u"wantCcAttack", u"nextIsDashFromHeroAir", u"wallLandCd", u"hitFromFire",
    // 1190
    u"restStart", u"rest", u"waitTp", u"telejump", u"dashModePhase", u"attackSwitch", u"noStateAnim",
    u"waitBeforeDistAttack", u"checkMissedCc", u"pullbackEnd",
    // 1200
    u"hitBallServante", u"customFx", u"hitLimit", u"bTail", u"hitWall", u"offGround", u"levelUp",
    u"megaSpikesShoot", u"tickDirtSpout", u"moveAI",
    // 1210
    u"spikesShoot", u"fxAnchor", u"spikesIn", u"shock", u"dashAtkFx", u"shootSpikesAtkFx", u"ttclBRCooldown",
    u"beholderDashHit", u"slime", u"blindEyeSearch",
    // 1220
    u"hasTarget", u"opening", u"stalactitePopped", u"chargeBulletGrid_", u"fxEye", u"giantLava", u"screamShake",
    u"screemWave", u"spoke", u"eyePoppedOut",
    // 1230
    u"chargeSuper_", u"giantSwipe", u"giantStomp", u"swipingShake", u"otGiant", u"swipingFx",
    u"chargingSuperShake", u"shootGridShake", u"tick_", u"spark",
    // 1240
    u"playUpFx", u"tip", u"itemChk", u"doubleJump", u"dive", u"hopLock", u"victimChk", u"maintainRoot",
    u"miscEntChk", u"elevatorHit",
    // 1250
    u"fireWallTick", u"fxFireWall", u"diving", u"landSquash", u"diveFx", u"jetpackFx", u"jetpackSmoke",
    u"maintainUndercover", u"isTrackingForDive", u"flightLock",
    // 1260
    u"bomberDiveHit", u"lungeAttackCanHit", u"queenDashAttackHit", u"captureSmokeFxTick", u"delayBreach",
    u"sayFallLine", u"dangerBlink", u"removeRoot", u"jumpOnionSkin", u"defensiveStanceEnd",
    // 1270
    u"fatalFallDeath", u"cancelJump", u"noHeadFx", u"jumpOnionSkinTick", u"handSmokeFxTick",
    u"walkBounceJumping", u"stepMoving", u"firstBounce", u"fxTail", u"popSpikeBall",
    // 1280
    u"endPopSpikeBall", u"collectorSpikeBallHit", u"bigStompSkillChargeFx", u"firstDash", u"smallDashAttack",
    u"collectorSmallDashHit", u"collectorChargeLaserBeam", u"lockAnim", u"waitBeforeGoUp", u"fxSwitchPhase",
    // 1290
    u"cdEnergyBall", u"backToFight", u"spinTick", u"spawnBomb", u"flies", u"wormShake", u"droneFlicker",
};

}  // namespace tool
