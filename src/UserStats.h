#pragma once
// The lifetime statistics of one profile: runs started and completed, money and cells earned and
// spent, chests, portals, challenges, causes of death, one record per main level reached (with
// the level pairs the player crossed through one level in between) and one record per monster
// kind met. They are saved inside the profile and only ever grow.
//
// Most events also hand out achievements and report counted progress to the platform's game
// service, through `grantAchievement` and `reportAchievementProgress`. The checks that read the
// running game (its profile's item progression, its run data, its hero) take that game as a
// `GameView`: the running game answers for itself, and no view (null) means no game runs.
#include <optional>

#include "achievements/EAchievement.h"
#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"

class BiomeStat;
class MonsterStat;

namespace tool {
class Inventory;
}
namespace tool::bossRush {
class BossRushData;
}

class UserStats : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // A pair of main levels joined by exactly one level in between, as the player crossed them.
    // Saved as an anonymous record.
    class BiomeTransition : public rt::Object {
    public:
        template <class V>
        void visitFields(V& v) {
            v(u"from", from);
            v(u"to", to);
        }
        rt::String from;  // `level` row ids
        rt::String to;
    };

    // What the statistics read of the running game's hero.
    class HeroView : public rt::Object {
    public:
        // The hero's cells.
        virtual rt::Int deziz() = 0;
        // Whether the hero wears a skin of that model (when given) or the skin of that id (when given).
        virtual bool hasSkin(const rt::String& model, const rt::String& skinId) = 0;
        // Whether one of the hero's main weapon slots holds an item of that kind.
        virtual bool findItemKindInMain(const rt::String& kind) = 0;
        // The hero's items; never null.
        virtual tool::Inventory* inventory() = 0;
        // Starts the no-launcher mark on the hero's cooldowns (key NO_LAUNCHER_MARK, 99999 s):
        // building a barrel launcher removes it, and leaving the level with it still running
        // earns the feat of finishing that level without one.
        virtual void setNoLauncherMark() = 0;
        // Whether the protector mushroom has left its kill mark on the hero's cooldowns.
        virtual bool hasMushroomKillMark() = 0;
    };

    // What the statistics read of the running game: its profile and its run.
    class GameView : public rt::Object {
    public:
        // -- the profile's item progression: its progress records, in order --
        virtual rt::Int itemProgressCount() = 0;
        virtual rt::String itemProgressId(rt::Int i) = 0;
        virtual bool itemProgressUnlocked(rt::Int i) = 0;
        virtual bool hasRevealedItemOrInCollector(const rt::String& id) = 0;
        virtual bool hasPermanentItem(const rt::String& id) = 0;
        // -- the rest of the profile --
        // Difficulty levels activated for the run.
        virtual rt::Int br_numActivated() = 0;
        // The achievements granted on this profile, in order; never null.
        virtual rt::Array<achievements::EAchievement>* localAchievements() = 0;
        // -- the run --
        virtual rt::Int money() = 0;
        virtual rt::Int debt() = 0;
        // The running game's hero; null while there is none.
        virtual HeroView* hero() = 0;
    };

    // Hands out an achievement; the flag asks for the in-game notification. Achievements that
    // may not be granted now (active mods, training) are refused there, not here.
    using Grant = rt::Fn<void(achievements::EAchievement, bool notify)>;
    // Reports progress of a counted achievement to the platform's game service.
    using Progress = rt::Fn<void(achievements::EAchievement, rt::Int current, rt::Int target)>;

    // The hero's cooldown key of the no-launcher mark.
    static constexpr rt::Int NO_LAUNCHER_MARK = 0x12E00000;
    // How long the no-launcher mark runs: for the rest of the level.
    static constexpr rt::Float NO_LAUNCHER_MARK_S = 99999;

    // -- life cycle --
    UserStats() = default;

    // -- records --
    // A monster of that kind died by the player's hand.
    void mobKilled(const rt::String& id, bool elite);
    // A monster of that kind killed the hero.
    void killedByMob(const rt::String& id);
    // The running game entered a main level, coming from the run's previous main level (none
    // for the first). `from`, when given, must be a row of the `level` sheet. The hero, when
    // there is one, decides the level's feats.
    void reachBiome(const rt::String& levelId, const rt::String& from, HeroView* hero = nullptr);
    // After every change of the run's money (of the hero's cells): the most held at one time.
    // Nothing changes while no game runs (game is null).
    void checkGreaterQuantityGold(GameView* game);
    void checkGreaterQuantityCell(GameView* game);
    rt::Int set_runsCompleted(rt::Int v) { return runsCompleted = v; }
    rt::Int set_curseSurvived(rt::Int v) { return curseSurvived = v; }
    rt::Int set_runs(rt::Int v) { return runs = v; }

    // -- queries (the first record of the id answers) --
    rt::Int getReachedBiomeCount(const rt::String& id) const;
    bool hasSeenLevel(const rt::String& id) const;
    rt::Int getKilledMobCount(const rt::String& id) const;
    // Killed one, or was killed by one.
    bool hasSeenMob(const rt::String& id) const;
    bool hasKilledMob(const rt::String& id) const;

    // -- unlock counts of the statistics panel (a running game is required) --
    // Unlocked items of the weapon groups (4 to 6), of the skill groups (0 to 3), and droppable
    // perks (group 12). Records of items without a row count for nothing.
    rt::Int get_weaponsUnlocked(GameView* game) const;
    rt::Int get_activesUnlocked(GameView* game) const;
    rt::Int get_perksUnlocked(GameView* game) const;

    // -- achievement checks (a running game is required where one is taken) --
    // Ten droppable weapon (skill) blueprints with a cell cost revealed, unlocked or not.
    void checkWeaponsUnlockedAchievement(GameView* game);
    void checkActivesUnlockedAchievement(GameView* game);
    void checkMobKilledUnlockedAchievement(GameView* game);
    void checkBiomeReachedUnlockedAchievement();
    // At the start of a game: grants again what the profile has already earned.
    void checkAchievements(GameView* game);
    // At the end of a completed run; nothing without a hero.
    void checkEndGameAchievements(GameView* game, HeroView* hero);

    // -- save --
    // Loading never keeps a stale invalid-database flag: it starts cleared before the saved
    // fields are read.
    void unserializeInit() override;

    template <class V>
    void visitFields(V& v);

    // Where the statistics hand out achievements and report progress; nothing is handed out
    // while they are empty.
    static Grant grantAchievement;
    static Progress reportAchievementProgress;

    rt::Int runs = 0;         // runs started in the normal modes
    rt::Int scoringRuns = 0;  // scoring-mode runs started
    rt::Int runsCompleted = 0;
    rt::Int greaterQuantityGold = 0;  // most money held at one time
    rt::Int greaterQuantityCell = 0;  // most cells held at one time
    rt::Int teleportation = 0;
    rt::Int goldEarned = 0;
    rt::Int goldSpent = 0;
    rt::Int dezizEarned = 0;
    rt::Int dezizSpent = 0;
    rt::Int healUsed = 0;
    rt::Int curseSurvived = 0;
    rt::Int dailyRunWon = 0;  // daily runs won: drives the daily rewards
    rt::String lastDailyRunWon;
    rt::Int weaponBlueprintBring = 0;
    rt::Int activeBlueprintBring = 0;
    rt::Int perksBlueprintBring = 0;
    rt::Int normalChestOpened = 0;
    rt::Int cursedChestOpened = 0;
    rt::Int secretPortalOpened = 0;
    rt::Int challengeSucceded = 0;
    rt::Int challengeFailed = 0;
    rt::Array<BiomeStat*>* biomes = new rt::Array<BiomeStat*>();  // in order of first arrival
    rt::Int perfectKillsChallSucceeded = 0;
    rt::Int perfectKillsChallFailed = 0;
    rt::Int timedDoorChallSucceeded = 0;
    rt::Int timedDoorChallFailed = 0;
    rt::Array<MonsterStat*>* monsters = new rt::Array<MonsterStat*>();  // in order of first meeting
    rt::Int deathByTrap = 0;
    rt::Int deathByTrapCL = 0;
    rt::Int deathByFatalFall = 0;
    rt::Int deathByInfection = 0;
    rt::Int deathBySuicide = 0;
    rt::Int dezizLost = 0;
    bool invalidCdb = false;
    rt::Array<BiomeTransition*>* biomesTransitions = new rt::Array<BiomeTransition*>();
    tool::bossRush::BossRushData* bossRushData = newBossRushData();

private:
    static tool::bossRush::BossRushData* newBossRushData();
    static void grant(achievements::EAchievement a, bool notify = true);
    static void progress(achievements::EAchievement a, rt::Int current, rt::Int target);
    // The achievement of arriving in a level: the biome-reached achievements, and the servant
    // costume feat at the queen's door. None for the levels that have none.
    static std::optional<achievements::EAchievement> reachAchievement(const rt::String& levelId, HeroView* hero);
    MonsterStat* findMonster(const rt::String& id) const;
    BiomeStat* findBiome(const rt::String& id) const;
    rt::Int sumElites() const;
    bool hasTransition(const rt::String& from, const rt::String& to) const;
    // Revealed blueprints of droppable items of those groups with a cell cost; stops at `stopAt`
    // when it is given.
    static rt::Int countBlueprints(GameView* game, const rt::Int* groups, rt::Int groupCount,
                                   std::optional<rt::Int> stopAt);
    static rt::Int countUnlocked(GameView* game, const rt::Int* groups, rt::Int groupCount, bool droppableOnly);
};
