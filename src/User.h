#pragma once
// The player's profile of one save slot: everything that outlives a run. Its flags, story
// progress, item progression, statistics, chosen hero skin, the number of activated difficulty
// levels, the achievements granted on it, the money, cells and item carried over from the last
// run, and while a run exists the running game and the run data of its main run.
//
// The root process owns the profile of the current slot; the save container writes it as the
// profile chunk of the slot's file and reads it back. Every rule of the stacked difficulty
// levels asks it through a `br_` method: the number of levels in force indexes the rows of the
// `difficulty` sheet, row 0 holding the values with no level active.
//
// `game`, `mainGame` and `mainGameData` are not part of the profile's own data: the save
// container writes the main run's game and its run data as chunks of their own.
#include <cstdint>
#include <optional>

#include "Achievement_ID.h"
#include "CustomGameData.h"
#include "LaunchMode.h"
#include "NpcId.h"
#include "UserFlag.h"
#include "achievements/EAchievement.h"
#include "achievements/IAchievementProfile.h"
#include "binser/EnumFlagsData.h"
#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Map.h"
#include "rt/String.h"

class MetaProgress;
class UserStats;
namespace pr {
class Game;
}
namespace tool {
class GameData;
class ItemMetaManager;
class StoryManager;
class Tutorial;
}  // namespace tool

class User : public achievements::IAchievementProfile,
             public binser::Serializable,
             public CustomGameData::Profile {
    VV_SERIALIZABLE
public:
    static constexpr char16_t DEFAULT_SKIN[] = u"DiziroziDefault";
    static constexpr rt::Int SKIN_GROUP = 13;  // `group` of skins in the `item` sheet

    // -- life cycle --
    User() = default;  // blank, as loading makes it: declared initial values only
    // A new profile, for a slot without a save file.
    static User* create();
    // Converts the achievement list of older profiles and keeps each achievement once; gives
    // statistics of older profiles their boss-rush data.
    void init();
    // After loading: upgrades what an older profile lacks or holds in an older form.
    void onReload();
    // Before every save: false while the running main game cannot be saved now.
    bool prepareSave();

    // -- runs --
    // Starts a new run: counts it, makes its run data, carries the last main run's money over,
    // and makes the running game. The new game is `game` afterwards.
    void newGame(rt::Int seed, rt::DynRecord* startLevel, bool isCustom, LaunchMode mode);
    // Ends the main run: leaves the money it may carry over in deathMoney and drops the run.
    void endMainGame();
    bool hasMainGame() const;
    // Resumes the main run: the saved game itself when there is one, else a new game from the
    // run data of its main level's start. Fails with "game is not disposed" while a game runs
    // and with "No data available" without a main run.
    void activateMainGame();

    // -- what carries over between runs --
    rt::Int pickDeathMoney();
    rt::Int pickDeathDeziz();
    rt::String pickDeathItem();

    // -- story --
    // Raises the NPC's progress; beside a saved main run that is not the running game, in the
    // profile copy of its run data too.
    void global_incNpcProgress(NpcId npc);

    // -- unlocks --
    bool hasUnlockedHomonculus();
    bool hasUnlockedHealingFlask();
    bool canPlayCustomGame();

    // -- hero skin --
    // The skin check: an id without a row becomes DEFAULT_SKIN; an item that is not a skin fails
    // with "<id> is not a Skin ID !".
    rt::String set_heroSkin(const rt::String& id);

    // -- difficulty levels --
    void br_enableOne();
    void br_disableOne();
    void br_setActivated(rt::Int count);
    // The levels in force: a custom run's own count when it sets one, else the stored choice.
    rt::Int br_numActivated();
    bool br_hasAnyActivated();
    bool br_hasDifficultyBonus();
    rt::Int br_numGot() override;
    bool br_hasAny();
    // The `difficulty` row of the levels in force; null outside the sheet.
    rt::DynRecord* br_getDifficultyData();
    rt::Int br_getDifficulty();
    rt::Float br_getGoldRatio();
    rt::Float br_getBossExtraLife();
    rt::Float br_getEliteExtraLife();
    rt::Int br_getMaxUpLevelForStartItems();
    rt::Int br_getExtraElites();
    rt::Float br_getExtraMobDensity();
    rt::Int br_getExtraLootLevel();
    rt::Int br_getCellMultiplier();
    bool br_hasAggressiveMobs();
    std::optional<rt::Int> br_minAmuletLevel();
    // The cap of forge tier (1 to 3) at the difficulty in force; 0 for a tier outside the list.
    rt::Float br_getForgeCappedRatio(rt::Int tier) override;
    rt::Int br_healFountainLockLevel();
    bool br_hasInfection();
    bool br_exitsLocked() { return false; }

    // -- profile services --
    // Daily-run rewards that may drop now, in step order.
    rt::Array<rt::String>* getDailyRewards();
    // The step of the first daily reward not yet revealed; none when all are.
    std::optional<rt::Int> getNextStepDailyReward();
    std::optional<rt::Int> howManyDaysBeforeDailyRun();
    // The `skin` row of the playable characters for heroSkin; fails with "There is no Playable
    // Characters skin data for <id>" when there is none.
    rt::DynRecord* getHeroSkinInfos();
    // The blueprint that capturing this monster gives; none when it can give none.
    std::optional<rt::String> getPokebombBlueprintFor(const rt::String& mobId, rt::Array<rt::String>* excluded);
    // Seen, active monsters that can still give a blueprint, once per blueprint.
    rt::Array<rt::String>* listLootableMonstersOnDifficulty(rt::Array<rt::String>* excluded);

    // -- what the achievements read --
    rt::Array<achievements::EAchievement>* getLocalAchievements() override;
    bool hasActiveMods() override;

    // -- what the custom-game settings read (answered by the item progression) --
    rt::Int getHealingsCount() override;
    rt::Int getMetaMoneyCount() override;
    rt::Int getRecycleCount() override;
    bool hasUnlockedItem(const rt::String& id) override;
    rt::Float f_getIngameLootRatio(rt::Int tier) override;
    rt::Array<rt::String>* getAllUnlockedWeapons() override;
    rt::Array<rt::String>* getAllUnlockedSkills() override;
    rt::Array<rt::String>* listSkinAvailable() override;

    // "User death=<money>g|<cells>c" and a line feed.
    rt::String toString() const;

    template <class V>
    void visitFields(V& v);

    // -- saved --
    binser::EnumFlags<UserFlag>* flags = new binser::EnumFlags<UserFlag>();
    rt::Int userId = 0;             // 0 .. 99998
    rt::Int deathMoney = 0;         // money carried over from the last main run
    rt::Int deathDeziz = 0;         // cells carried over into the next run
    rt::Int bossRuneActivated = 0;  // difficulty levels chosen
    tool::Tutorial* tutorial = nullptr;
    rt::Map<rt::String, rt::Int>* counters = nullptr;  // story counters of older profiles
    tool::StoryManager* story = nullptr;
    tool::ItemMetaManager* itemMeta = nullptr;
    UserStats* userStats = nullptr;
    rt::Array<std::int64_t>* activeMods = nullptr;  // while not empty, no achievement is granted
    rt::String heroSkin;                            // item id; set through set_heroSkin
    rt::Array<achievements::EAchievement>* localAchievements = new rt::Array<achievements::EAchievement>();
    rt::Array<MetaProgress*>* meta = nullptr;        // item progress of older profiles
    rt::Array<rt::String>* metaItems = nullptr;      // permanent items of older profiles
    rt::Map<NpcId, rt::Int>* npcs = nullptr;         // NPC progress of older profiles
    rt::Array<Achievement_ID>* achievements = nullptr;  // achievements of older profiles
    rt::String deathItem;                            // item id held for the next run; null for none

    // -- not saved with the profile --
    pr::Game* game = nullptr;      // the running game
    pr::Game* mainGame = nullptr;  // the running game of the main run
    // The main run's data as it stood when its current main level was loaded, with a detached
    // copy of the profile in its sUser.
    tool::GameData* mainGameData = nullptr;

private:
    // The money the main run `data` may carry over: the retrievable amount at the retention
    // level `level` (the profile's own without one), at most the run's money.
    rt::Int carriedMoney(tool::GameData* data, std::optional<rt::Int> level);
    // The run data of the running game; null without a game.
    tool::GameData* runningData();
    // A column of the active `difficulty` row; fails when the levels in force lie outside the
    // sheet.
    rt::Dyn activeColumn(const char16_t* column);
};
