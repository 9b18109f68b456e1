#pragma once
// The game process: the process that owns everything of one running game (a normal run, a
// scoring run, a training run or a boss rush) above the level process. A child of the root
// process, made by the profile when a run starts or resumes, and saved with the profile as its
// running game. There is at most one; `ME` points to it while it lives.
//
// So far: the profile and the run state, the level being played, the run's gameplay modifiers
// and bookkeeping, its save hooks, the mode object of a scoring, training or boss-rush run, and
// its frame: the scoring clock, whether game time runs, slow motions, pauses, the current
// cinematic and the hidden button sequence. The hero, the levels and sub-levels, the HUD and the
// infection process join as those classes come.
#include "achievements/EAchievement.h"
#include "binser/Serializable.h"
#include "level/GameplayMod.h"
#include "libs/Process.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/String.h"

#include <optional>

class Entity;
class GameCinematic;
class LootType;
class User;
namespace tool {
class ControllerAccess;
class GameData;
class ScoringMode;
class TrainingMode;
namespace bossRush {
class BossRushMode;
}
namespace signals {
class GameSignals;
}
}

namespace en {
class Hero;
}
namespace gcore {
class Event;
}

namespace pr {

class Level;

class Game : public libs::Process, public binser::Serializable {
    VV_SERIALIZABLE
public:
    static Game* ME;

    // Run statistics for the game server: one history entry per main level.
    class ServerStatsEntry : public rt::Object {
    public:
        template <class V>
        void visitFields(V& v) {
            v(u"brut", brut);
            v(u"dezizEarned", dezizEarned);
            v(u"level", level);
            v(u"surv", surv);
            v(u"tact", tact);
            v(u"time", time);
        }
        rt::String level;
        rt::Int brut = 0;
        rt::Int surv = 0;
        rt::Int tact = 0;
        rt::Int dezizEarned = 0;  // cells gained on the level
        rt::Int time = 0;         // the run's game time when the entry was last brought up to date, s
    };
    class ServerStats : public rt::Object {
    public:
        template <class V>
        void visitFields(V& v) {
            v(u"bossRune", bossRune);
            v(u"endKind", endKind);
            v(u"forge", forge);
            v(u"hasMods", hasMods);
            v(u"history", history);
            v(u"isCustom", isCustom);
            v(u"meta", meta);
            v(u"runNum", runNum);
        }
        rt::Int runNum = 0;
        bool isCustom = false;
        bool hasMods = false;
        rt::Int bossRune = 0;
        rt::String endKind;
        rt::Array<rt::String>* meta = new rt::Array<rt::String>();
        rt::Array<rt::Float>* forge = new rt::Array<rt::Float>();
        rt::Array<ServerStatsEntry*>* history = new rt::Array<ServerStatsEntry*>();
    };

    // -- life cycle --
    Game() = default;  // blank, as loading makes it: declared initial values only
    // The game of `user` over the run data `data`, a child of the root process (which must
    // exist). It becomes the profile's running game, and its main game for a normal run.
    static Game* create(User* user, tool::GameData* data);
    void init() override;
    // Brings a game read from a save back to life.
    void onReload();
    // Whether the game may be saved now.
    bool prepareSave();
    void onDispose() override;

    // -- the run --
    // The run data's counter of run-unique numbers, then raised by one.
    rt::Int getUniqId();
    bool hasGameplayMod(level::GameplayMod mod);
    // Whether a main level id starts a normal run, whose game the profile keeps as its main
    // game: not a scoring level (`group` 4), the training dojo or the boss-rush hub.
    static bool isNormalRunLevel(const rt::String& levelId);
    // Whether a level id belongs to the scoring levels (`group` 4 of the `level` sheet).
    static bool isScoringLevel(const rt::String& levelId);

    // -- frame --
    // Ticks the scoring clock, lets the slow-motion counter decay and reads the menu and map
    // requests.
    void update() override;
    // Sprite animation speed, sound listener, a deferred pause and the assisted mode's pending
    // automatic-attack question.
    void postUpdate() override;
    void onApplyOptions();
    // The assisted mode's automatic attack, once the running game can take the question.
    void confirmAutoHit();
    // Whether the run's timer counts now.
    bool isGameTimeRunning();
    // A slow motion that gets shorter when several come close together: each of the last ones
    // (at most 4) takes a quarter off.
    void decreasingSlowMo(rt::Float durationS, rt::Float speed);
    // Whether a cinematic runs now (current and not destroyed).
    bool hasCinematic() const;

    // -- pause --
    // Stops the session: the session and every process under it (the level, its entities) skip
    // their updates until `resume`; the level's sounds and the sprite animations stand still.
    void pause() override;
    // The same for a screen that covers the game (pause menus, pop-ups, reward screens): the
    // level is blurred, the mouse released and, unless `sound` is false, the interface sound
    // takes its modal effect.
    void modalPause(std::optional<bool> sound = std::nullopt);
    void resume() override;
    void blur();
    // Opens the pause menu when the hero may act and the game runs; the application calls it
    // around going to the background.
    void pauseGameIfAvailable();
    void onActivityPaused() { pauseGameIfAvailable(); }
    // Resizes every process half a second after the application came back.
    void onActivityResumed();

    // -- hidden button sequence --
    static constexpr rt::Int GAVRINT_CODE_LENGTH = 10;
    static constexpr rt::Int GAVRINT_CODE[GAVRINT_CODE_LENGTH] = {10, 10, 12, 12, 11, 13, 11, 13, 1, 0};
    static constexpr rt::Int KEYBOARD_GAVRINT_CODE[GAVRINT_CODE_LENGTH] = {38, 38, 40, 40, 37, 39, 37, 39, 66, 65};
    // A key-down of the window; feeds the sequence.
    void onInputPressed(rt::Int keyCode);
    // A single press reported by the game's controller access; flagged presses are ignored.
    void onActPressed(std::optional<rt::Int> action, bool flag);
    // The sequence's reward, once per run.
    void gavrintCode();
    // The window's events: a key-down feeds the sequence.
    void onEvent(gcore::Event* e);

    // -- run statistics --
    // Adds to the damage total of a source; a null key counts as "unknown".
    void trackDmg(const rt::String& key, rt::Float amount);
    // Scores points in a scoring run (popped over `from` when it is in a level).
    void addScore(Entity* from, rt::Int points);
    // The last history entry of the server statistics takes the run's time (and the hero's
    // tiers); nothing without statistics or history.
    void updateServerStatsHistory();
    // Cells gained, added to the last history entry.
    void incrStatsEarnedDeziz(rt::Int n);

    template <class V>
    void visitFields(V& v);

    User* user = nullptr;
    tool::GameData* data = nullptr;
    rt::Map<rt::String, rt::Float>* dmgTracking = new rt::Map<rt::String, rt::Float>();  // damage by source key
    Level* curLevel = nullptr;
    rt::Array<level::GameplayMod>* gameplayMods = new rt::Array<level::GameplayMod>();
    rt::Array<LootType*>* endGameLoots = new rt::Array<LootType*>();  // gathered for the end credits
    rt::Map<rt::String, bool>* bonusQuarterScrollLevels = nullptr;    // level ids
    rt::Int shopTypeChance = 0;  // balance between the two kinds of gear shop
    rt::String explorationBonusIncentiveLevel;
    rt::Int cursedSpawnRate = 1;
    rt::Array<achievements::EAchievement>* endGameAchievements = new rt::Array<achievements::EAchievement>();
    // The mode objects, chosen from the run's first level and not saved: at most one is set.
    tool::ScoringMode* scoring = nullptr;
    tool::TrainingMode* training = nullptr;
    tool::bossRush::BossRushMode* bossRush = nullptr;
    tool::signals::GameSignals* gameSignals = nullptr;  // made by init; not saved
    bool isBossRush() const { return bossRush != nullptr; }

    // -- added for attack --
    en::Hero* hero = nullptr;  // the player's hero in the running level; null without one
    // -- end of additions for attack --

    // -- frame, pause and input; not saved --
    rt::Int _pauseAfterFrames = 0;  // frames left before a requested pause takes effect
    tool::ControllerAccess* controller = nullptr;  // made by init when the program has a controller
    GameCinematic* curCine = nullptr;  // the cinematic that runs now
    rt::Int gavrintCodeIdx = 0;        // progress in the hidden button sequence
    bool wasModalPause = false;        // the last pause was a modal pause
    rt::Int recentSlowMos = 0;         // recent slow motions, 0 to 4
    // Made at the first level of a normal run; saved with the game once its levels are.
    ServerStats* serverStats = nullptr;
};

}  // namespace pr
