#pragma once
// The game process: the process that owns everything of one running game (a normal run, a
// scoring run, a training run or a boss rush) above the level process. A child of the root
// process, made by the profile when a run starts or resumes, and saved with the profile as its
// running game. There is at most one; `ME` points to it while it lives.
//
// So far: the profile and the run state, the level being played, the run's gameplay modifiers
// and bookkeeping, its save hooks, its pause for modal pop-ups and the mode object of a scoring,
// training or boss-rush run. The hero, the levels and sub-levels, the HUD and the infection
// process join as those classes come.
#include "achievements/EAchievement.h"
#include "binser/Serializable.h"
#include "level/GameplayMod.h"
#include "libs/Process.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/String.h"

class LootType;
class User;
namespace tool {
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

namespace pr {

class Level;

class Game : public libs::Process, public binser::Serializable {
    VV_SERIALIZABLE
public:
    static Game* ME;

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

    // -- pause --
    // Stops the session for a modal pop-up or the full-screen map: the session and every
    // process under it (the level, its entities) skip their updates until `resume`.
    void modalPause() { pause(); }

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
};

}  // namespace pr
