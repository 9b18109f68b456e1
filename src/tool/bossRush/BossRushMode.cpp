#include "tool/bossRush/BossRushMode.h"

#include <cmath>

#include "Cdb.h"
#include "Data.h"
#include "LootType.h"
#include "Main.h"
#include "User.h"
#include "UserStats.h"
#include "cdb/Row.h"
#include "en/Hero.h"
#include "en/interfaces/BossRushEntity.h"
#include "libs/Rand.h"
#include "pr/Game.h"
#include "rt/Error.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"
#include "tool/ItemMetaManager.h"
#include "tool/LogUtils.h"

namespace tool::bossRush {

namespace {

constexpr const char16_t* HUB = u"BossRushHUB";
// The reference level of each stage whose mob tier sets the stage's scroll estimate.
constexpr const char16_t* SCROLL_LEVELS[] = {u"Bridge", u"TopClockTower", u"Throne"};
constexpr const char16_t* DISABLED_ITEMS[] = {u"P_Wishes",
                                              u"GiantKiller",
                                              u"CollectorSpin",
                                              u"P_Food",
                                              u"P_Curse",
                                              u"P_U28_PerkGoldPerDamage",
                                              u"P_U28_PerkGoldSpeed",
                                              u"P_EasierCurse"};
// Share of a stage's scrolls that go to the run's main colour.
constexpr rt::Float MAIN_TIER_SHARE = 0.75;

rt::String entryText(rt::DynRecord* e) {
    if (!e) return u"null";
    return cdb::Row::getString(e, u"boss") + u"@" + cdb::Row::getString(e, u"level");
}

}  // namespace

BossRushMode::BossRushMode(pr::Game* game) : game(game) {
    if (!game || !game->data) rt::throwNull(u"A boss rush needs a game with run data");
    rseed = new libs::Rand(game->data->gameSeed);
    LogUtils::logInformation(u"New BossRushMode");
}

void BossRushMode::init(BossRushModeLength l, BossRushModeDifficulty d) {
    length = l;
    difficulty = d;
    // The HUD's boss life bar takes its modified-boss colours here once the HUD exists.
    initDisabledItems();
}

void BossRushMode::initDisabledItems() {
    disabledItems = new rt::Array<rt::String>();
    for (const char16_t* id : DISABLED_ITEMS) disabledItems->push(rt::String::fromUnits(id));
}

bool BossRushMode::isItemDisabled(const rt::String& id) { return disabledItems->contains(id); }

// -- the stages --

rt::DynRecord* BossRushMode::getCdbStageData(std::optional<rt::Int> stage) {
    rt::Int s = stage ? *stage : currentStage;
    if (!Data::bossRush) rt::throwNull(u"The game database is not loaded");
    if (s >= Data::bossRush->all->length()) throw rt::Error(u"BossRush unexpected stage " + rt::String::ofInt(s));
    if (s < 0) return nullptr;
    return Data::bossRush->all->get(s).asRecord();
}

rt::Array<rt::DynRecord*>* BossRushMode::getAvailableBosses() {
    if (currentStage < 0 || currentStage > LAST_STAGE) return new rt::Array<rt::DynRecord*>();
    rt::DynRecord* row = getCdbStageData();
    rt::DynArray* bosses = cdb::Row::getList(row, u"bosses");
    if (!bosses || bosses->length() == 0) return new rt::Array<rt::DynRecord*>();
    auto* available = new rt::Array<rt::DynRecord*>();
    UserStats* stats = game->user ? game->user->userStats : nullptr;
    for (const rt::Dyn& b : *bosses) {
        rt::DynRecord* entry = b.asRecord();
        rt::String level = cdb::Row::getString(entry, u"level");
        if (stats && !level.isNull() && stats->getReachedBiomeCount(level) >= 1) available->push(entry);
    }
    rt::Int longCount = cdb::Row::getInt(row, u"longModeLength");
    if (available->length() == 0 || (length == BossRushModeLength::Long && available->length() < longCount)) {
        LogUtils::logError(u"No available bosses at stage " + rt::String::ofInt(currentStage));
        return new rt::Array<rt::DynRecord*>();
    }
    auto* result = new rt::Array<rt::DynRecord*>();
    if (length == BossRushModeLength::Short) {
        result->push(rseed->arrayPick(available));
    } else {
        for (rt::Int i = 0; i < longCount; i++) result->push(rseed->arraySplice(available));
    }
    rt::String text;
    for (rt::Int i = 0; i < result->length(); i++) text += rt::String::fromUnits(i > 0 ? u", " : u"") + entryText((*result)[i]);
    LogUtils::logInformation(u"Generated boss array : " + text);
    return result;
}

rt::String BossRushMode::getNextLevelId() {
    if (!currentStageBosses) currentStageBosses = getAvailableBosses();
    if (currentStageBosses->length() == 0) return rt::String::fromUnits(HUB);
    rt::DynRecord* entry = rseed->arraySplice(currentStageBosses);
    if (!entry) {
        LogUtils::logError(u"Not suitable boss found.");
        return rt::String::fromUnits(HUB);
    }
    currentBossRushData = entry;
    return cdb::Row::getString(entry, u"level");
}

rt::String BossRushMode::getCurrentBoss() {
    return currentBossRushData ? cdb::Row::getString(currentBossRushData, u"boss") : rt::String();
}

void BossRushMode::incrementStage() {
    currentStage++;
    currentStageBosses = nullptr;
    game->data->perkResetCount = 0;
    if (isOver() && Main::ME) Main::ME->writeSave();
    LogUtils::logDebug(u"Increment boss rush stage");
}

// -- the bosses --

void BossRushMode::registerBoss(en::interfaces::BossRushEntity* boss) {
    currentBossArray->push(boss);
    if (difficulty == BossRushModeDifficulty::Hard) boss->applyBossRushModifier();
}

bool BossRushMode::hasBossRemaining(en::interfaces::BossRushEntity* boss) {
    for (en::interfaces::BossRushEntity* b : *currentBossArray) {
        if (b != boss && b->isAlive()) return true;
    }
    return false;
}

bool BossRushMode::isLastBossOfStage() {
    rt::String current = getCurrentBoss();
    if (current.isNull()) return false;
    for (en::interfaces::BossRushEntity* b : *currentBossArray) {
        if (b->type == current) return true;
    }
    return false;
}

void BossRushMode::onBossDeath(en::interfaces::BossRushEntity* boss, rt::Array<LootType*>* mobLoots) {
    LogUtils::logInformation(u"Boss " + boss->type + u" died");
    if (!hasBossRemaining(boss)) {
        LogUtils::logInformation(u"All bosses dead, open doors");
        if (revealExits) revealExits();
        if (isLastBossOfStage()) {
            LogUtils::logInformation(u"Stage completed, increment stage");
            incrementStage();
            currentBossArray = new rt::Array<en::interfaces::BossRushEntity*>();
        }
    }
    if (mobLoots) extractLootsFromMob(mobLoots);
}

void BossRushMode::extractLootsFromMob(rt::Array<LootType*>* loots) {
    using K = LootType::Kind;
    bool over = isOver();
    auto* kept = new rt::Array<LootType*>();
    for (LootType* l : *loots) {
        switch (l->kind) {
            case K::MoneyGold:
            case K::MoneyGem:
            case K::InvItem:
                if (!over) kept->push(l);
                break;
            case K::GenericCell:
                if (over)
                    kept->push(l);
                else
                    endLoots->push(l);
                break;
            default: break;
        }
    }
    loots->clear();
    for (LootType* l : *kept) loots->push(l);
    if (over) {
        for (LootType* l : *endLoots) loots->push(l);
    }
}

// -- scrolls and loot --

rt::Int BossRushMode::getEstimatedScrollUpsAtStage(rt::Int stage) {
    if (stage < 0 || stage > LAST_STAGE) return 0;
    rt::Int tier = Cdb::getMobTier(rt::String::fromUnits(SCROLL_LEVELS[stage]), 0);
    if (tier == 0) return 0;
    rt::Float ratio = cdb::Row::getFloat(game->user->br_getDifficultyData(), u"approxUpMobTierRatio");
    return static_cast<rt::Int>(std::round(ratio * tier));
}

rt::Map<rt::String, rt::Int>* BossRushMode::getScrollRepartition(tool::Inventory* inv) {
    rt::Int have[3] = {inv->countBrutalityUp(false), inv->countTacticUp(false), inv->countSurvivalUp(false)};
    rt::Int total = getEstimatedScrollUpsAtStage(currentStage);
    if (mainTier.isNull()) mainTier = inv->getMainTier(false);
    return splitScrolls(total, mainTier, have);
}

rt::Map<rt::String, rt::Int>* BossRushMode::splitScrolls(rt::Int total, const rt::String& mainTier, const rt::Int have[3]) {
    auto* want = new rt::Map<rt::String, rt::Int>();
    rt::Int main = static_cast<rt::Int>(std::ceil(MAIN_TIER_SHARE * total));
    rt::Int rest = total - main;
    if (rest % 2 != 0) {
        main++;
        rest--;
    }
    for (const char16_t* t : TIERS) want->set(rt::String::fromUnits(t), rest / 2);
    want->set(mainTier, main);
    auto* result = new rt::Map<rt::String, rt::Int>();
    for (int i = 0; i < 3; i++) {
        rt::String t = rt::String::fromUnits(TIERS[i]);
        rt::Int w = want->exists(t) ? want->get(t) : 0;
        result->set(t, w - have[i] > 0 ? w - have[i] : 0);
    }
    return result;
}

void BossRushMode::onUpgradePick() {
    if (mainTier.isNull()) return;
    // Opening the hub's tier door (the current level's first triggered door, opened at once)
    // waits for the level's doors; every random weapon spawner of the current level then takes
    // a copy of mainTier and getForgeQualityOdds() as its quality odds once spawners exist.
}

void BossRushMode::onLevelActivated() {
    if (en::Hero* hero = game ? game->hero : nullptr) {
        // Stopping the hero's running skills waits for its skills managers, and zeroing the
        // running perk cooldowns (items of group 12) for its perk cooldowns.
        hero->reduceAllActiveCooldowns(LEVEL_START_COOLDOWN_CUT);
    }
    // The current level's random weapon spawners stop allowing the same item kind twice once
    // spawners exist.
}

rt::Array<rt::Float>* BossRushMode::getForgeQualityOdds() {
    auto* odds = new rt::Array<rt::Float>();
    tool::ItemMetaManager* meta = game->user ? game->user->itemMeta : nullptr;
    for (rt::Int q = 1; q <= 3; q++) {
        rt::Int invested = meta && meta->forgeInvestedDeziz->exists(q) ? meta->forgeInvestedDeziz->get(q) : 0;
        odds->push(invested / tool::ItemMetaManager::f_getMaxDeziz(q));
    }
    return odds;
}

void BossRushMode::onLevelStructEnd(bool restArea) {
    if (restArea) game->data->maxKillCount = 0;
}

rt::Int BossRushMode::getItemLevel() {
    rt::Int stage = currentStage < 0 ? 0 : (currentStage > LAST_STAGE ? LAST_STAGE : currentStage);
    return cdb::Row::getInt(getCdbStageData(stage), u"baseLootLevel") + game->user->br_getExtraLootLevel();
}

bool BossRushMode::shouldPerkResetBeFree() { return game->data->perkResetCount <= 0 || currentStage <= 0; }

bool BossRushMode::shouldHaveLegMultiTreasure() {
    return difficulty == BossRushModeDifficulty::Hard && currentStage >= 1 && game->data->maxKillCount >= 0;
}

bool BossRushMode::shouldHaveZDoorAfterBoss() {
    return length == BossRushModeLength::Long && currentStageBosses && currentStageBosses->length() > 0;
}

rt::Array<tool::InventItem*>* BossRushMode::getRewardLoots() { return new rt::Array<tool::InventItem*>(); }

rt::Float BossRushMode::getBossLifePrctModifier() {
    rt::Int n = pr::Game::ME && pr::Game::ME->user ? pr::Game::ME->user->br_numActivated() : 0;
    switch (n) {
        case 2: return 0.95;
        case 3: return 0.9;
        case 4: return 0.85;
        case 5: return 0.8;
        default: return 1.0;
    }
}

}  // namespace tool::bossRush
