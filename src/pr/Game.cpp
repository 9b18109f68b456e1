#include "pr/Game.h"

#include "CustomGameData.h"
#include "Data.h"
#include "LootType.h"
#include "Main.h"
#include "User.h"
#include "binser/SavedClass.h"
#include "cdb/Row.h"
#include "rt/Error.h"
#include "tool/GameData.h"
#include "tool/ScoringMode.h"
#include "tool/TrainingMode.h"
#include "tool/bossRush/BossRushMode.h"
#include "tool/signals/GameSignals.h"

namespace pr {

Game* Game::ME = nullptr;

namespace {

// `group` of the scoring levels in the `level` sheet.
constexpr rt::Int SCORING_GROUP = 4;

}  // namespace

Game* Game::create(User* user, tool::GameData* data) {
    if (!user || !data) rt::throwNull(u"A game needs a profile and run data");
    if (!Main::ME) rt::throwNull(u"A game needs the root process");
    auto* g = new Game();
    g->cursedSpawnRate = 1;
    g->user = user;
    user->game = g;
    g->data = data;
    // The hero is made here once it exists.
    if (isScoringLevel(data->mainLevel)) g->scoring = new tool::ScoringMode(g);
    if (data->mainLevel == u"TrainingDojo") g->training = new tool::TrainingMode(g);
    if (data->mainLevel == u"BossRushHUB") g->bossRush = new tool::bossRush::BossRushMode(g);
    if (isNormalRunLevel(data->mainLevel)) user->mainGame = g;
    if (data->cgData) g->gameplayMods = data->cgData->getGameplayMods();
    g->construct(Main::ME);
    return g;
}

bool Game::isScoringLevel(const rt::String& levelId) {
    rt::DynRecord* row = Data::level ? Data::level->resolve(levelId, true) : nullptr;
    return row && cdb::Row::getInt(row, u"group") == SCORING_GROUP;
}

bool Game::isNormalRunLevel(const rt::String& levelId) {
    if (isScoringLevel(levelId)) return false;
    return levelId != u"TrainingDojo" && levelId != u"BossRushHUB";
}

void Game::init() {
    Process::init();
    name = u"Game";
    ME = this;
    gameSignals = new tool::signals::GameSignals();
    // The game's display root, input catcher, controller access, event log, HUDs, screen
    // outline, darkness and infection process are made here as those classes come; then the
    // profile's statistics check their achievements against the running game.
}

void Game::onReload() {
    // A game read from a save has none of the hooks the process construction fills.
    if (!onUpdateCb) onUpdateCb = [] {};
    if (!onDisposeCb) onDisposeCb = [] {};
    init();
    // The levels of the main level are brought back around the run data's own reload, and the
    // hero, the HUD and the screen fade follow, once they exist.
    if (data) data->onReload();
}

bool Game::prepareSave() {
    // A running cinematic, an open modal pop-up, a level or the hero outside a level may hold
    // the save back too, once they exist.
    return !destroyed;
}

void Game::onDispose() {
    if (ME == this) ME = nullptr;
}

rt::Int Game::getUniqId() { return data->uniq++; }

bool Game::hasGameplayMod(level::GameplayMod mod) { return gameplayMods && gameplayMods->contains(mod); }

template <class V>
void Game::visitFields(V& v) {
    // The hero, the current level, the sub-levels and the server statistics join this list
    // after dmgTracking with their classes, and gameplayMods after them once the modifier
    // enumeration has its saved form.
    v(u"data", data);
    v(u"dmgTracking", dmgTracking);
    v(u"endGameLoots", endGameLoots);
    v(u"bonusQuarterScrollLevels", bonusQuarterScrollLevels);
    v(u"shopTypeChance", shopTypeChance);
    v(u"explorationBonusIncentiveLevel", explorationBonusIncentiveLevel);
    v(u"cursedSpawnRate", cursedSpawnRate);
    v(u"endGameAchievements", endGameAchievements);
}

}  // namespace pr

VV_CLASS(pr::Game);
