#include "User.h"

#include <type_traits>

#include "Cdb.h"
#include "CustomGameData.h"
#include "Data.h"
#include "MetaProgress.h"
#include "UserStats.h"
#include "binser/SavedClass.h"
#include "cdb/Row.h"
#include "libs/Process.h"
#include "pr/Game.h"
#include "rt/Error.h"
#include "rt/Random.h"
#include "rt/Sort.h"
#include "tool/GameData.h"
#include "tool/ItemMetaManager.h"
#include "tool/StoryManager.h"
#include "tool/Tutorial.h"
#include "tool/bossRush/BossRushData.h"
#include "tool/bossRush/BossRushMode.h"

using achievements::EAchievement;

namespace {

constexpr rt::Int USER_ID_RANGE = 99999;
// `group` of the playable characters in the `skin` sheet.
constexpr rt::Int PLAYABLE_SKIN_GROUP = 1;
// Above this many active levels a run earns the difficulty bonus.
constexpr rt::Int DIFFICULTY_BONUS_FROM = 2;

rt::DynArray* difficultyRows() {
    if (!Data::difficulty) rt::throwNull(u"The game database is not loaded");
    rt::DynArray* rows = Data::difficulty->all;
    return rows ? rows : new rt::DynArray();
}

rt::DynRecord* itemRow(const rt::String& id) {
    if (!Data::item) rt::throwNull(u"The game database is not loaded");
    return id.isNull() ? nullptr : Data::item->resolve(id, true);
}

// The `dailyReward` rows sorted by step; rows of one step keep their sheet order.
rt::Array<rt::DynRecord*>* dailyRewardsInStepOrder() {
    auto* rows = new rt::Array<rt::DynRecord*>();
    if (Data::dailyReward && Data::dailyReward->all)
        for (const rt::Dyn& r : *Data::dailyReward->all) rows->push(r.asRecord());
    rt::stableSort(rows->begin(), rows->length(), [](rt::DynRecord* a, rt::DynRecord* b) {
        return cdb::Row::getInt(a, u"step") < cdb::Row::getInt(b, u"step");
    });
    return rows;
}

}  // namespace

// -- life cycle --

User* User::create() {
    auto* u = new User();
    u->userId = rt::Random::intBelow(USER_ID_RANGE);
    u->tutorial = new tool::Tutorial();
    u->deathMoney = 0;
    u->deathDeziz = 0;
    u->deathItem = rt::String();
    u->story = new tool::StoryManager();
    u->itemMeta = new tool::ItemMetaManager(u);
    u->set_heroSkin(DEFAULT_SKIN);
    u->flags = new binser::EnumFlags<UserFlag>();
    u->userStats = new UserStats();
    u->localAchievements = new rt::Array<EAchievement>();
    u->bossRuneActivated = 0;
    u->itemMeta->revealAllBaseItems();
    u->init();
    return u;
}

void User::init() {
    if (!localAchievements) localAchievements = new rt::Array<EAchievement>();
    if (achievements) {
        const binser::EnumDecl& old = vvEnumDecl(Achievement_ID{});
        for (Achievement_ID a : *achievements) {
            rt::Int i = static_cast<rt::Int>(a);
            if (i >= old.count) continue;
            if (std::optional<EAchievement> e = achievements::fromName(rt::String::fromUnits(old.constructors[i])))
                localAchievements->push(*e);
        }
    }
    auto* once = new rt::Array<EAchievement>();
    for (EAchievement a : *localAchievements)
        if (!once->contains(a)) once->push(a);
    if (once->length() != localAchievements->length()) localAchievements = once;
    if (userStats && !userStats->bossRushData) userStats->bossRushData = new tool::bossRush::BossRushData();
}

void User::onReload() {
    init();
    if (meta)
        for (MetaProgress* m : *meta) m->normalize();
    if (heroSkin.isNull()) set_heroSkin(DEFAULT_SKIN);
    if (!story) {
        story = new tool::StoryManager();
        if (counters)
            for (const auto& e : *counters) story->counters->set(e.key, e.value);
        if (npcs)
            for (const auto& e : *npcs) story->npcProgresses->set(e.key, e.value);
    }
    story->onReload();
    if (itemMeta) {
        if (!itemMeta->_user) itemMeta->_user = this;
        itemMeta->onReload();
    } else {
        itemMeta = new tool::ItemMetaManager(this);
        itemMeta->onReload();
        itemMeta->importOldUser(meta, metaItems);
    }
    rt::Int rows = difficultyRows()->length();
    if (bossRuneActivated >= rows) bossRuneActivated = rows - 1;
    if (!userStats) userStats = new UserStats();
    if (mainGameData) mainGameData->onReload();
    itemMeta->revealAllBaseItems();
    itemMeta->cleanDuplicatedItemProgress();
    if (tutorial) {
        tutorial->current = rt::String();
        tutorial->lastT = 0;
    }
}

bool User::prepareSave() {
    if (mainGame && mainGame == game) return game->prepareSave();
    return true;
}

// -- runs --

void User::newGame(rt::Int seed, rt::DynRecord* startLevel, bool isCustom, LaunchMode mode) {
    using K = LaunchMode::Kind;
    bool subMode = mode.kind == K::NewScoringGame || mode.kind == K::NewTrainingGame || mode.kind == K::NewBossRushGame;
    if (mode.kind == K::NewScoringGame)
        userStats->scoringRuns++;
    else if (!subMode)
        userStats->runs++;
    if (heroSkin == u"KingDefault" && !itemMeta->hasUnlockedItem(u"KingDefault")) set_heroSkin(DEFAULT_SKIN);
    tool::GameData* data = tool::GameData::create(this, seed, startLevel, isCustom);
    if (!subMode) {
        tool::GameData* previous = mainGame ? mainGame->data : mainGameData;
        if (previous && previous->money >= 1) {
            // The new run's own retention setting, unlike at the end of a run, where the ended
            // run's setting applies.
            std::optional<rt::Int> level;
            if (isCustom && data->cgData && data->cgData->numSaveMoney >= 0) level = data->cgData->numSaveMoney;
            deathMoney = carriedMoney(previous, level);
        }
    }
    story->onNewGame(seed, itemMeta->hasUnlockedItem(u"KingDefault"));
    pr::Game* g = pr::Game::create(this, data);
    if (mode.kind == K::NewBossRushGame && g->bossRush) {
        using namespace tool::bossRush;
        g->bossRush->init(mode.length == 1 ? BossRushModeLength::Long : BossRushModeLength::Short,
                          mode.difficulty == 1 ? BossRushModeDifficulty::Hard : BossRushModeDifficulty::Simple);
    }
    // Every run then starts the game's first level transition, once those exist.
}

void User::endMainGame() {
    if (mainGame) {
        tool::GameData* data = mainGame->data;
        if (data && data->money >= 1) {
            std::optional<rt::Int> level;
            if (data->isCustom && data->cgData && data->cgData->numSaveMoney >= 0) level = data->cgData->numSaveMoney;
            deathMoney = carriedMoney(data, level);
        }
        mainGame = nullptr;
    }
    mainGameData = nullptr;
}

bool User::hasMainGame() const { return mainGame || mainGameData; }

void User::activateMainGame() {
    if (game) throw rt::Error(u"game is not disposed");
    if (mainGame) {
        game = mainGame;
        libs::Process::ROOTS->push(mainGame);
        mainGame->onReload();
        return;
    }
    if (!mainGameData) throw rt::Error(u"No data available");
    mainGameData->sUser = nullptr;
    pr::Game::create(this, mainGameData);
    // The game's level transition then restarts the run at the start of its main level, once
    // level transitions exist.
}

rt::Int User::carriedMoney(tool::GameData* data, std::optional<rt::Int> level) {
    rt::Int retrievable = itemMeta->getDeathMoneyRetrieval(level);
    return retrievable < data->money ? retrievable : data->money;
}

tool::GameData* User::runningData() {
    if (!game) return nullptr;
    if (!game->data) throw rt::Error(u"The running game has no run data");
    return game->data;
}

// -- what carries over --

rt::Int User::pickDeathMoney() {
    rt::Int v = deathMoney;
    deathMoney = 0;
    return v;
}

rt::Int User::pickDeathDeziz() {
    rt::Int v = deathDeziz;
    deathDeziz = 0;
    return v;
}

rt::String User::pickDeathItem() {
    rt::String v = deathItem;
    deathItem = rt::String();
    return v;
}

// -- story --

void User::global_incNpcProgress(NpcId npc) {
    story->incNpcProgress(npc);
    if (game && game != mainGame && mainGameData && mainGameData->sUser && mainGameData->sUser->story)
        mainGameData->sUser->story->incNpcProgress(npc);
}

// -- unlocks --

bool User::hasUnlockedHomonculus() { return itemMeta && itemMeta->hasPermanentItem(u"HomKey"); }

bool User::hasUnlockedHealingFlask() { return itemMeta && itemMeta->getHealingsCount() > 0; }

bool User::canPlayCustomGame() { return itemMeta && itemMeta->hasPermanentItem(u"CustomKey"); }

// -- hero skin --

rt::String User::set_heroSkin(const rt::String& id) {
    rt::String skin = id;
    rt::DynRecord* row = nullptr;
    try {
        row = itemRow(skin);
    } catch (const rt::Error&) {
        row = nullptr;
    }
    if (!row) {
        skin = DEFAULT_SKIN;
        row = itemRow(skin);
    }
    if (!row || cdb::Row::getInt(row, u"group") != SKIN_GROUP) throw rt::Error(skin + u" is not a Skin ID !");
    heroSkin = skin;
    return heroSkin;
}

// -- difficulty levels --

void User::br_enableOne() {
    bossRuneActivated++;
    rt::Int rows = difficultyRows()->length();
    if (bossRuneActivated >= rows) bossRuneActivated = rows - 1;
}

void User::br_disableOne() {
    bossRuneActivated--;
    if (bossRuneActivated < 0) bossRuneActivated = 0;
}

void User::br_setActivated(rt::Int count) {
    bossRuneActivated = count < 0 ? 0 : count;
    rt::Int rows = difficultyRows()->length();
    if (bossRuneActivated >= rows) bossRuneActivated = rows - 1;
}

rt::Int User::br_numActivated() {
    if (tool::GameData* data = runningData()) {
        if (data->cgData && data->cgData->numBossDeziz >= 0) return data->cgData->numBossDeziz;
        if (game->scoring) return 0;  // a scoring run plays with no level active
    }
    return bossRuneActivated;
}

bool User::br_hasAnyActivated() { return br_numActivated() > 0; }

bool User::br_hasDifficultyBonus() { return br_numActivated() > DIFFICULTY_BONUS_FROM; }

rt::Int User::br_numGot() {
    rt::Int n = 0;
    if (!itemMeta) return 0;
    for (const rt::String& id : *itemMeta->permanentItems) {
        rt::DynRecord* row = itemRow(id);
        if (row && Cdb::itemHasTag(row, Cdb::BOSS_RUNE)) n++;
    }
    return n;
}

bool User::br_hasAny() {
    if (!itemMeta) return false;
    for (const rt::String& id : *itemMeta->permanentItems) {
        rt::DynRecord* row = itemRow(id);
        if (row && Cdb::itemHasTag(row, Cdb::BOSS_RUNE)) return true;
    }
    return false;
}

rt::DynRecord* User::br_getDifficultyData() {
    rt::DynArray* rows = difficultyRows();
    rt::Int i = br_numActivated();
    if (i < 0 || i >= rows->length()) return nullptr;
    return (*rows)[i].asRecord();
}

rt::Dyn User::activeColumn(const char16_t* column) {
    rt::DynArray* rows = difficultyRows();
    if (rows->length() == 0) throw rt::Error(u"The difficulty sheet has no row");
    // A custom game may ask for more levels than the sheet holds: it plays the hardest one.
    rt::Int i = br_numActivated();
    if (i < 0) i = 0;
    if (i >= rows->length()) i = rows->length() - 1;
    return (*rows)[i].asRecord()->get(rt::String::fromUnits(column));
}

namespace {

rt::Int intOf(const rt::Dyn& v) { return v.isNull() ? 0 : v.asInt(); }
rt::Float floatOf(const rt::Dyn& v) { return v.isNull() ? 0 : v.asFloat(); }
bool boolOf(const rt::Dyn& v) { return !v.isNull() && v.asBool(); }

}  // namespace

rt::Int User::br_getDifficulty() { return intOf(activeColumn(u"difficultyLevel")); }
rt::Float User::br_getGoldRatio() { return floatOf(activeColumn(u"goldRatio")); }
rt::Float User::br_getBossExtraLife() { return floatOf(activeColumn(u"bossExtraLife")); }
rt::Float User::br_getEliteExtraLife() { return floatOf(activeColumn(u"eliteExtraLife")); }
rt::Int User::br_getMaxUpLevelForStartItems() { return intOf(activeColumn(u"maxUpLevelForStartItems")); }
rt::Int User::br_getExtraElites() { return intOf(activeColumn(u"extraElitesPerLevel")); }
rt::Float User::br_getExtraMobDensity() { return floatOf(activeColumn(u"extraMobDensity")); }
rt::Int User::br_getExtraLootLevel() { return intOf(activeColumn(u"extraLootLevel")); }
rt::Int User::br_getCellMultiplier() { return intOf(activeColumn(u"cellDropMultiplier")); }
bool User::br_hasAggressiveMobs() { return boolOf(activeColumn(u"aggressiveMobs")); }

std::optional<rt::Int> User::br_minAmuletLevel() {
    rt::Dyn v = activeColumn(u"minAmuletLevel");
    if (v.isNull()) return std::nullopt;
    return v.asInt();
}

rt::Float User::br_getForgeCappedRatio(rt::Int tier) {
    rt::Dyn caps = activeColumn(u"forgeCaps");
    rt::DynArray* list = caps.isNull() ? nullptr : caps.asArray();
    if (!list || tier < 1 || tier > list->length()) return 0;
    return (*list)[tier - 1].asFloat();
}

rt::Int User::br_healFountainLockLevel() {
    tool::GameData* data = runningData();
    if (data && data->cgData && data->cgData->unlockFountain) return 0;
    return intOf(activeColumn(u"fountainLockLevel"));
}

bool User::br_hasInfection() {
    // The second playable hero never carries infection, once heroes exist.
    bool carried = boolOf(activeColumn(u"carriedInfection"));
    tool::GameData* data = runningData();
    if (!data) return carried;
    if (data->cgData) return carried ? data->cgData->hasInfection : data->cgData->hasInfectionForEasyDifficulties;
    return carried;
}

// -- profile services --

rt::Array<rt::String>* User::getDailyRewards() {
    auto* out = new rt::Array<rt::String>();
    for (rt::DynRecord* row : *dailyRewardsInStepOrder()) {
        rt::String item = cdb::Row::getString(row, u"item");
        if (itemMeta->hasUnlockedItem(item)) continue;
        if (cdb::Row::getInt(row, u"step") <= userStats->dailyRunWon + 1) out->push(item);
    }
    return out;
}

std::optional<rt::Int> User::getNextStepDailyReward() {
    for (rt::DynRecord* row : *dailyRewardsInStepOrder())
        if (!itemMeta->hasRevealedItem(cdb::Row::getString(row, u"item"))) return cdb::Row::getInt(row, u"step");
    return std::nullopt;
}

std::optional<rt::Int> User::howManyDaysBeforeDailyRun() {
    std::optional<rt::Int> step = getNextStepDailyReward();
    if (!step) return std::nullopt;
    return *step - userStats->dailyRunWon;
}

rt::DynRecord* User::getHeroSkinInfos() {
    if (Data::skin && Data::skin->all)
        for (const rt::Dyn& r : *Data::skin->all) {
            rt::DynRecord* row = r.asRecord();
            if (cdb::Row::getInt(row, u"group") == PLAYABLE_SKIN_GROUP && cdb::Row::getString(row, u"item") == heroSkin)
                return row;
        }
    throw rt::Error(u"There is no Playable Characters skin data for " + heroSkin);
}

std::optional<rt::String> User::getPokebombBlueprintFor(const rt::String& mobId, rt::Array<rt::String>* excluded) {
    if (!Data::mob || !Data::blueprintDrop) rt::throwNull(u"The game database is not loaded");
    rt::DynRecord* mob = Data::mob->resolve(mobId);
    rt::Int difficulty = br_getDifficulty();
    auto* candidates = new rt::Array<rt::DynRecord*>();
    if (rt::DynArray* blueprints = cdb::Row::getList(mob, u"blueprints"))
        for (const rt::Dyn& b : *blueprints) {
            rt::DynRecord* entry = b.asRecord();
            rt::String item = cdb::Row::getString(entry, u"item");
            if (itemMeta->hasUnlockedItem(item) || itemMeta->hasRevealedItemOrInCollector(item)) continue;
            if (excluded && excluded->contains(item)) continue;
            if (cdb::Row::getInt(entry, u"minDifficulty") > difficulty) continue;
            candidates->push(entry);
        }
    if (candidates->length() == 0) return std::nullopt;
    auto chanceOf = [](rt::DynRecord* entry) {
        return cdb::Row::getFloat(Data::blueprintDrop->resolve(cdb::Row::getString(entry, u"rarity")), u"chance");
    };
    rt::stableSort(candidates->begin(), candidates->length(),
                   [&](rt::DynRecord* a, rt::DynRecord* b) { return chanceOf(a) > chanceOf(b); });
    return cdb::Row::getString((*candidates)[0], u"item");
}

rt::Array<rt::String>* User::listLootableMonstersOnDifficulty(rt::Array<rt::String>* excluded) {
    auto* out = new rt::Array<rt::String>();
    if (!Data::mob || !Data::mob->all) return out;
    rt::Int activated = br_numActivated();
    for (const rt::Dyn& r : *Data::mob->all) {
        rt::DynRecord* mob = r.asRecord();
        rt::DynArray* blueprints = cdb::Row::getList(mob, u"blueprints");
        if (!blueprints || blueprints->length() == 0 || !cdb::Row::getBool(mob, u"active")) continue;
        rt::String id = cdb::Row::getString(mob, u"id");
        if (!userStats->hasSeenMob(id)) continue;
        for (const rt::Dyn& b : *blueprints) {
            rt::DynRecord* entry = b.asRecord();
            rt::String item = cdb::Row::getString(entry, u"item");
            if (itemMeta->hasUnlockedItem(item) || itemMeta->hasRevealedItemOrInCollector(item)) continue;
            if (excluded && excluded->contains(item)) continue;
            if (cdb::Row::getInt(entry, u"minDifficulty") > activated) continue;
            out->push(id);
        }
    }
    return out;
}

// -- what the achievements read --

rt::Array<EAchievement>* User::getLocalAchievements() {
    if (!localAchievements) localAchievements = new rt::Array<EAchievement>();
    return localAchievements;
}

bool User::hasActiveMods() { return activeMods && activeMods->length() > 0; }

// -- what the custom-game settings read --

rt::Int User::getHealingsCount() { return itemMeta->getHealingsCount(); }
rt::Int User::getMetaMoneyCount() { return itemMeta->getMetaMoneyCount(); }
rt::Int User::getRecycleCount() { return itemMeta->getRecycleCount(); }
bool User::hasUnlockedItem(const rt::String& id) { return itemMeta->hasUnlockedItem(id); }
rt::Float User::f_getIngameLootRatio(rt::Int tier) { return itemMeta->f_getIngameLootRatio(tier); }
rt::Array<rt::String>* User::getAllUnlockedWeapons() { return itemMeta->getAllUnlockedWeapons(); }
rt::Array<rt::String>* User::getAllUnlockedSkills() { return itemMeta->getAllUnlockedSkills(); }
rt::Array<rt::String>* User::listSkinAvailable() { return itemMeta->listSkinAvailable(); }

rt::String User::toString() const {
    return u"User death=" + rt::String::ofInt(deathMoney) + u"g|" + rt::String::ofInt(deathDeziz) + u"c\n";
}

template <class V>
void User::visitFields(V& v) {
    v(u"flags", flags);
    v(u"userId", userId);
    v(u"deathMoney", deathMoney);
    v(u"deathDeziz", deathDeziz);
    v(u"bossRuneActivated", bossRuneActivated);
    v(u"tutorial", tutorial);
    v(u"counters", counters);
    v(u"story", story);
    v(u"itemMeta", itemMeta);
    v(u"userStats", userStats);
    v(u"activeMods", activeMods);
    v(u"heroSkin", heroSkin);
    // A loaded skin goes through the skin check like every other assignment.
    if constexpr (std::is_same_v<V, binser::detail::Reader>) {
        if (!heroSkin.isNull()) set_heroSkin(heroSkin);
    }
    v(u"localAchievements", localAchievements);
    v(u"meta", meta);
    v(u"metaItems", metaItems);
    v(u"npcs", npcs);
    v(u"achievements", achievements);
    v(u"deathItem", deathItem);
}

VV_CLASS(User);
