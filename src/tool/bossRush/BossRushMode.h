#pragma once
// The rules of one boss-rush run. The run starts in the hub "BossRushHUB" and chains boss fights
// in three stages (0 to LAST_STAGE): each stage draws one boss (short run) or `longModeLength`
// bosses (long run) from the `bossRush` sheet among the fights whose level the player has
// reached before; the hero leaves the hub through a boss door, fights each boss in its own level
// and comes back to the hub when the stage's last boss is dead. When the last boss of the last
// stage dies the run is over, and every cell the bosses dropped on the way falls from it.
//
// The game keeps one in its `bossRush` field (a game is a boss rush exactly when it is set); it
// is not saved. Level recipes ask it where exits lead, bosses register and report their deaths,
// the hero's scroll pick-up asks how many scrolls to give, and loot generation asks item levels
// and disabled items.
#include <optional>

#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

class LootType;
namespace en::interfaces {
class BossRushEntity;
}
namespace libs {
class Rand;
}
namespace pr {
class Game;
}
namespace tool {
class InventItem;
class Inventory;
}  // namespace tool

namespace tool::bossRush {

// Constructor order is the value order.
enum class BossRushModeLength : rt::Int { Short, Long };
enum class BossRushModeDifficulty : rt::Int { Simple, Hard };

class BossRushMode : public rt::Object {
public:
    static constexpr rt::Int LAST_STAGE = 2;
    // Scroll colours, always in this order.
    static constexpr const char16_t* TIERS[] = {u"Brutality", u"Tactic", u"Survival"};

    // -- life cycle --
    // A mode for `game`, drawing from the run's seed.
    explicit BossRushMode(pr::Game* game);
    void init(BossRushModeLength length, BossRushModeDifficulty difficulty);
    void initDisabledItems();
    bool isItemDisabled(const rt::String& id);
    BossRushModeLength getLength() const { return length; }
    BossRushModeDifficulty getDifficulty() const { return difficulty; }

    // -- the stages --
    // The stage row of the `bossRush` sheet (the current stage when none is given); null for a
    // negative stage; throws past the sheet's last row.
    rt::DynRecord* getCdbStageData(std::optional<rt::Int> stage = std::nullopt);
    // Draws the fights of the current stage among the reached ones: empty when none can be
    // drawn (nothing reached, or fewer than a long run needs).
    rt::Array<rt::DynRecord*>* getAvailableBosses();
    // The level the next exit or boss door leads to: the next boss of the stage, or the hub
    // once the stage's list is used up.
    rt::String getNextLevelId();
    // The boss of the entry drawn last; null before the first draw.
    rt::String getCurrentBoss();
    void incrementStage();
    bool isOver() const { return currentStage < 0 || currentStage > LAST_STAGE; }
    bool isFailed() const { return currentStage < 0; }

    // -- the bosses --
    void registerBoss(en::interfaces::BossRushEntity* boss);
    void bossHitHero() { flawless = false; }
    // Whether a registered boss other than `boss` is alive (any living one when none is given).
    bool hasBossRemaining(en::interfaces::BossRushEntity* boss = nullptr);
    bool isLastBossOfStage();
    // A boss died: with none left alive the exits appear and, after the stage's last draw, the
    // stage advances. `mobLoots` are the boss's pending drops when it is a mob.
    void onBossDeath(en::interfaces::BossRushEntity* boss, rt::Array<LootType*>* mobLoots = nullptr);
    // Filters a boss's drops in place: money and items stay during the run, cells wait for the
    // final boss, which drops them all and no money or items.
    void extractLootsFromMob(rt::Array<LootType*>* loots);

    // -- scrolls and loot --
    rt::Int getEstimatedScrollUpsAtStage(rt::Int stage);
    // The scrolls of each colour the hero (of inventory `inv`) still lacks for the current
    // stage; fixes the run's main colour at the first call when none was chosen.
    rt::Map<rt::String, rt::Int>* getScrollRepartition(tool::Inventory* inv);
    // The split of `total` scrolls around the main colour, less what the hero has (have[i] for
    // TIERS[i]), never below 0.
    static rt::Map<rt::String, rt::Int>* splitScrolls(rt::Int total, const rt::String& mainTier, const rt::Int have[3]);
    // The weapon spawners' quality odds after a scroll pick-up: for qualities 1 to 3 the
    // profile's forge cells invested at that quality over the quality's maximum.
    rt::Array<rt::Float>* getForgeQualityOdds();
    // A scroll pick-up in the hub (before the scrolls are handed out): once the run has its
    // colour, the hub's tier door opens and the level's weapon spawners take the colour and the
    // forge odds.
    void onUpgradePick();
    bool canGenerateArmory() const { return !mainTier.isNull(); }
    // After each main level of the run is loaded and activated: the hero starts it with its
    // skills stopped and its active cooldowns over.
    void onLevelActivated();
    // The cooldown cut that ends every running active cooldown.
    static constexpr double LEVEL_START_COOLDOWN_CUT = 99999;
    void onLevelStructEnd(bool restArea);
    rt::Int getItemLevel();
    bool shouldPerkResetBeFree();
    bool shouldHaveLegMultiTreasure();
    bool shouldHaveZDoorAfterBoss();
    rt::Array<tool::InventItem*>* getRewardLoots();
    // Boss life multiplier of the profile's activated difficulty levels.
    static rt::Float getBossLifePrctModifier();

    pr::Game* game = nullptr;
    rt::Array<en::interfaces::BossRushEntity*>* currentBossArray = new rt::Array<en::interfaces::BossRushEntity*>();
    rt::Array<rt::DynRecord*>* currentStageBosses = nullptr;  // stage entries not yet fought
    rt::DynRecord* currentBossRushData = nullptr;             // the entry drawn last
    BossRushModeLength length = BossRushModeLength::Short;
    BossRushModeDifficulty difficulty = BossRushModeDifficulty::Simple;
    libs::Rand* rseed = nullptr;
    rt::Array<LootType*>* endLoots = new rt::Array<LootType*>();  // cells held back for the final boss
    bool flawless = true;
    rt::Int currentStage = 0;
    rt::String mainTier;  // the run's scroll colour, or null
    rt::Array<rt::String>* disabledItems = new rt::Array<rt::String>();

    // Makes visible the current level's teleport doors and the exits that lead somewhere; filled
    // by the level once those entities exist.
    rt::Fn<void()> revealExits;
};

}  // namespace tool::bossRush
