#pragma once
// Cooldown timers keyed by 32-bit ints, counted in frames with an optional end callback. Every
// process owns one (and the boot object one more); the owner advances it by its `tmod`, so
// cooldowns slow down and pause with their process. Remaining times are kept in whole
// thousandths of a frame so that subtracting fractional `tmod`s never drifts.
//
// Keys: bits 22 to 31 hold the index of the cooldown's name in the fixed table NAMES below, bits
// 0 to 21 an optional number that tells apart instances of the same cooldown (one per map cell,
// for example). Names become keys when the program is built: `Cooldown::key(u"lock")` is a
// constant, and a name missing from the table does not compile.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace libs {

class Cooldown : public rt::Object {
public:
    // One running cooldown (the system's `libs._Cooldown.CdInst`).
    struct CdInst : rt::Object {
        rt::Int k = 0;             // the key
        rt::Float frames = 0;      // remaining frames
        rt::Float initial = 0;     // the duration given when the entry was created
        rt::Fn<void()> cb;         // called when it ends; null for none
    };

    // -- keys --
    static constexpr rt::Int NAME_COUNT = 214;
    // The cooldown names by index; the order is fixed (it is part of the keys).
    static constexpr const char16_t* NAMES[NAME_COUNT] = {
        u"propag", u"delay", u"lock", u"bumpFrict", u"lockControl", u"skipBlock", u"alive", u"chargeCast",
        u"bounce", u"globalEliteAnnounce", u"noChangeTrack", u"suspendSmart", u"destroy", u"turbo",
        u"introspect", u"entrance", u"fxTick", u"vhs", u"flamesLighted", u"crow", u"cloudSync", u"moveLockH",
        u"fastH", u"lockCtrl", u"recentSlowMo", u"critFlash", u"fireThrowSmokeRight", u"fireThrowSmokeLeft",
        u"fireThrowDispRight", u"fireThrowDispLeft", u"waitingForMapping", u"aggrTeleportAreaLock", u"slow",
        u"tailDots", u"applyFreezeState", u"hydraSpellTail", u"heartHighlight", u"pickMonySound",
        u"pickSound", u"execute", u"reachCbOnce", u"retractStartCbOnce", u"retractCompCbOnce", u"extending",
        u"maintaining", u"tailFrost", u"nopeEffect", u"moveLock", u"fast", u"listMoveLock", u"setPad",
        u"sliderMoveLock", u"sliderFast", u"batWave", u"dustParticlesFX", u"flickerWindow", u"leaves", u"fx",
        u"idle", u"switchDir", u"proxCheck", u"picking", u"lookingBack", u"fleeSoundCrow", u"onScreen",
        u"lookBackLock", u"pickLock", u"step", u"moving", u"sitting", u"panic", u"check", u"sitLock",
        u"biomeFrontFx", u"bossFlag", u"fogFx", u"fogFx2", u"spectreFx", u"spectreFx2", u"hammerStop",
        u"bellowStop", u"forgeHoverPuff", u"gear", u"biomeFxUpdate", u"queenArenaComets", u"flamesLightUp",
        u"thunder", u"parallaxFlash", u"lightningFlash", u"cliffBigCuveBubbles", u"cliffCuveBubbles",
        u"pshhhht", u"minute", u"refusal", u"shake", u"arrow", u"noValidationFeedback", u"strictFocus",
        u"spoutCellBoss", u"noFailSafe", u"drips", u"exitDust", u"bigChest", u"showEndScoreMode",
        u"collector", u"purpleTpOrb", u"touch", u"eliteGrad", u"eliteSL", u"eliteL", u"selectLock", u"sFast",
        u"animDeziz", u"invest_sfx", u"investErrorSfx", u"moveFast", u"investLock", u"investFast", u"fadeOut",
        u"heroElectric", u"collectorElectric", u"fxSwitchPhase", u"linearMovement", u"waitForGround",
        u"chargeCell", u"coming", u"bossRunning", u"takePortal", u"fire", u"jumping", u"walking",
        u"runningShield", u"heroRolling", u"heroSliding", u"comingBack", u"recentTilt", u"recentTiltY",
        u"lavaFx", u"fireFx", u"electricFx", u"tickLightning", u"lockCancel", u"skinnerDust",
        u"chargePunchGolem_", u"creditsAlreadySeen", u"stopRocks", u"waitForFall", u"fxArea",
        u"dissolveAllFallingObj", u"thunderSoundDelay", u"initFallingObjectWaitTime", u"fallingRocks",
        u"retract", u"area", u"flies", u"pollen", u"waterFlies", u"disp", u"meatFlies", u"chargeWeap",
        u"chargeJavelinSnakeTP", u"warningLancer", u"pickCellSound", u"addFire", u"holyFireDisp",
        u"recentTiltX", u"loreFlag", u"aoeFx", u"aoeLight", u"lowLifeWarning", u"swap", u"worldMapSwap",
        u"heroSonar", u"tpSonar", u"smokeFx", u"timeUpdate", u"seedUpdate", u"spawnMob", u"spawnElite",
        u"spawnEliteCD", u"keyLock", u"closing", u"pause", u"speech", u"emitterTick", u"emitterLife",
        u"onionTrail", u"shockDmg", u"fxShock", u"gshield", u"heroFx", u"preMove", u"move", u"tpFx", u"end",
        u"fade", u"chargeExplosion", u"charge360_", u"emitFlee", u"fleeSound", u"emitFleeLock", u"particles",
        u"tailBlood", u"discTimeKeeperRadius", u"blockedHit", u"fireWallPrepare", u"charge", u"dash",
        u"heroDissolutionFX", u"lightningBolt", u"onion", u"onEnd", u"smash", u"fxLightning",
    };
    // The key of a named cooldown (instance 0).
    static consteval rt::Int key(const char16_t* name) {
        for (rt::Int i = 0; i < NAME_COUNT; i++)
            if (sameText(NAMES[i], name)) return static_cast<rt::Int>(static_cast<rt::UInt>(i) << 22);
        throw "unknown cooldown name";  // reached only while compiling: a build error
    }
    // The key of one instance (up to 22 bits) of a cooldown: `withInstance(key(u"fx"), cell)`.
    static constexpr rt::Int withInstance(rt::Int key, rt::Int instance) {
        rt::UInt name = static_cast<rt::UInt>(key) & ~0x3FFFFFu;
        return static_cast<rt::Int>(name | (static_cast<rt::UInt>(instance) & 0x3FFFFFu));
    }
    // The name of a key's cooldown; null when its index is outside the table.
    static rt::String nameOf(rt::Int key);
    // The instance number of a key (its low 22 bits).
    static rt::Int instanceOf(rt::Int key) { return static_cast<rt::Int>(static_cast<rt::UInt>(key) & 0x3FFFFFu); }

    // -- life cycle --
    explicit Cooldown(rt::Float fps);
    // Drops the running cooldowns; nothing may be set afterwards.
    void destroy();

    // -- setting --
    // Starts or restarts a cooldown. A duration of 0 or less stops it (and calls onComplete at
    // once when given). Restarting keeps the first duration as `initial` and, without a new
    // onComplete, the earlier callback.
    void setF(rt::Int key, rt::Float frames, rt::Fn<void()> onComplete = nullptr);
    void setS(rt::Int key, rt::Float seconds, rt::Fn<void()> onComplete = nullptr);
    // Binds the end callback of a running cooldown, replacing any earlier one.
    void onComplete(rt::Int key, rt::Fn<void()> cb);
    // Stops a cooldown without calling its callback.
    void unset(rt::Int key);

    // -- querying --
    bool has(rt::Int key) const { return fastCheck->exists(key); }
    // Remaining frames, 0 when not running.
    rt::Float getF(rt::Int key) const;
    CdInst* _getCdObject(rt::Int key) const;
    // Remaining / initial duration; 0 when not running.
    rt::Float _getRatio(rt::Int key) const;

    // -- per frame --
    // Counts every cooldown down by dt frames; those that reach 0 end and call their callback.
    void update(rt::Float dt);

    rt::Array<CdInst*>* cdList = new rt::Array<CdInst*>();    // in order of creation
    rt::Map<rt::Int, bool>* fastCheck = new rt::Map<rt::Int, bool>();  // running keys
    rt::Float baseFps = 60;

private:
    static constexpr bool sameText(const char16_t* a, const char16_t* b) {
        while (*a && *a == *b) a++, b++;
        return *a == *b;
    }
};

}  // namespace libs
