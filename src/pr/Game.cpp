#include "pr/Game.h"

#include "Audio.h"
#include "Boot.h"
#include "CustomGameData.h"
#include "Data.h"
#include "Fx.h"
#include "GameCinematic.h"
#include "LootType.h"
#include "Main.h"
#include "Options.h"
#include "User.h"
#include "binser/SavedClass.h"
#include "cdb/Row.h"
#include "en/Hero.h"
#include "gcore/Event.h"
#include "gcore/Window.h"
#include "gcore/snd/Listener.h"
#include "gcore/snd/Manager.h"
#include "libs/gfx/slib/HSprite.h"
#include "level/LevelAudio.h"
#include "level/LevelMap.h"
#include "level/Room.h"
#include "libs/Cooldown.h"
#include "libs/Delayer.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "pr/Level.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "sdl/Sdl.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "tool/GameData.h"
#include "tool/ScoringMode.h"
#include "tool/TrainingMode.h"
#include "tool/bossRush/BossRushMode.h"
#include "tool/signals/GameSignals.h"
#include "ui/ModalPopUp.h"

#include <algorithm>
#include <cmath>

namespace pr {

Game* Game::ME = nullptr;

namespace {

// `group` of the scoring levels in the `level` sheet.
constexpr rt::Int SCORING_GROUP = 4;
// `group` of the transition levels.
constexpr rt::Int TRANSITION_GROUP = 1;

// The game's own cooldowns.
constexpr rt::Int CD_RECENT_SLOW_MO = libs::Cooldown::key(u"recentSlowMo");  // 0x6000000
static_assert(CD_RECENT_SLOW_MO == 0x6000000);

// Controller actions the game reads.
constexpr rt::Int ACT_MENU = 8;
constexpr rt::Int ACT_MAP = 9;

// Room types where the timer stands still unless the player wants it permanent.
bool isTimerPausingRoom(const rt::String& rType) {
    return rType == u"CursedTreasure" || rType == u"FlaskRoom" || rType == u"Lore" || rType == u"MultiTreasure" ||
           rType == u"Shop" || rType == u"ShopMimic" || rType == u"SpecialPauseGameTime" || rType == u"Treasure" ||
           rType == u"TubeEntrance";
}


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
    if (!controller && Boot::ME && Boot::ME->controller) {
        controller = Boot::ME->controller->createAccess(u"game");
        controller->onActPressed = [this](rt::Int act, bool flag) { onActPressed(act, flag); };
    }
    if (gcore::Window* w = gcore::Window::getInstance()) {
        // Once only, also when a reload runs init again.
        w->removeEventTarget(rt::Fn<void(gcore::Event*)>::bind(this, &Game::onEvent));
        w->addEventTarget(rt::Fn<void(gcore::Event*)>::bind(this, &Game::onEvent));
    }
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
    if (hasCinematic() || ui::ModalPopUp::ME) return false;
    // The sub-levels and the hero outside a level may hold the save back too, once they exist.
    return !destroyed;
}

void Game::onDispose() {
    if (gcore::Window* w = gcore::Window::getInstance())
        w->removeEventTarget(rt::Fn<void(gcore::Event*)>::bind(this, &Game::onEvent));
    if (controller) controller->dispose();
    controller = nullptr;
    if (ME == this) ME = nullptr;
}

// -- frame --

void Game::update() {
    if (scoring) scoring->update();
    if (recentSlowMos > 0 && !cd->has(CD_RECENT_SLOW_MO)) {
        recentSlowMos--;
        cd->setS(CD_RECENT_SLOW_MO, 0.7);
    }
    if (!curLevel || !hero || !hero->isAlive()) return;
    // Menus open only while the player has the hero (or, with the detachable head, the head
    // under control): asked of the hero's control lock once the hero has its controls.
    if (hasCinematic()) return;
    if (controller && controller->isPressed(ACT_MENU)) {
        // The pause menu (the second hero's own, or the default one) opens here once the pause
        // menus exist.
    } else if (controller && controller->isPressed(ACT_MAP)) {
        // The full-screen map opens here (unless the hero's lockMap is set) once the HUD exists.
    }
}

void Game::postUpdate() {
    libs::gfx::slib::SpriteLib::TMOD = tmod;
    // The screen outline and the darkness effect move here once their pictures exist.
    if (hero && hero->spr) {
        // The player hears from above the hero's head, looking into the screen.
        gcore::snd::Listener* l = gcore::snd::Manager::get()->listener;
        l->direction->set(0, 0, -1);
        l->up->set(0, -1, 0);
        l->position->set(hero->spr->get_x() / 24, (hero->spr->get_y() - hero->hei) / 24, 16);
    }
    if (_pauseAfterFrames > 0) {
        _pauseAfterFrames--;
        if (_pauseAfterFrames == 0) pause();
    }
    Options* opt = Main::ME ? Main::ME->options : nullptr;
    if (opt && opt->pendingAutoHitConfirm) confirmAutoHit();
}

void Game::confirmAutoHit() {
    Main* main = Main::ME;
    if (!main || !main->user || !main->user->game || main->isLoading) return;
    Game* live = main->user->game;
    if (live->hasCinematic() || ui::ModalPopUp::ME) return;  // asked again next frame
    // When the hero's weapons need setting up for automatic attacks, a confirmation asks first
    // (yes: set them up and switch on; no: switch off) once the hero has its weapons manager.
    // Until then no weapon needs it, and the mode is switched on at once.
    main->options->setupAutoMode(true);
    main->options->pendingAutoHitConfirm = false;
}

void Game::onApplyOptions() {
    if (curLevel) curLevel->onApplyOptions();
}

bool Game::hasCinematic() const { return curCine && !curCine->destroyed; }

bool Game::isGameTimeRunning() {
    if (hasCinematic() || ui::ModalPopUp::ME) return false;
    if (!curLevel || (data && data->stopGameTime)) return false;
    Options* opt = Main::ME ? Main::ME->options : nullptr;
    rt::Int cgTimer = data && data->cgData ? data->cgData->timerPermanent : 0;
    rt::Int optTimer = opt ? opt->timerPermanent : 0;
    auto permanentAbove = [&](rt::Int n) { return cgTimer > n || optTimer > n; };
    level::LevelMap* map = curLevel->map;
    rt::DynRecord* infos = map ? map->infos : nullptr;
    bool transition = infos && cdb::Row::getInt(infos, u"group") == TRANSITION_GROUP;
    if (transition || curLevel->isSecret || paused) return permanentAbove(1);
    level::Room* room = nullptr;
    if (hero && hero->get_level() && hero->get_level()->map) room = hero->get_level()->map->getRoomAt(hero->cx, hero->cy);
    if (scoring) {
        if (!scoring->started || scoring->isSuccess) return false;
    } else if (training) {
        return false;
    } else if (room && room->genData && room->genData->forcePauseTimer.value_or(false)) {
        return permanentAbove(0);
    }
    if (!room) return true;
    if (isTimerPausingRoom(room->rType)) return permanentAbove(1);
    return true;
}

void Game::decreasingSlowMo(rt::Float durationS, rt::Float speed) {
    rt::Float factor = std::clamp(1 - 0.25 * recentSlowMos, 0.0, 1.0);
    if (Boot::ME) Boot::ME->slowMo(factor * durationS, speed, false, false);
    cd->setS(CD_RECENT_SLOW_MO, 3);
    if (recentSlowMos <= 3) recentSlowMos++;
}

// -- pause --

void Game::pause() {
    Process::pause();
    if (curLevel && curLevel->lAudio) curLevel->lAudio->pause();
    libs::gfx::slib::SpriteLib::TMOD = 0;
}

void Game::modalPause(std::optional<bool> sound) {
    pause();
    blur();
    sdl::Sdl::setRelativeMouseMode(false);
    if (sound.value_or(true) && Audio::ME) Audio::ME->fadeModalEffect(1);
    wasModalPause = true;
}

void Game::resume() {
    Process::resume();
    if (curLevel && curLevel->lAudio) curLevel->lAudio->resume();
    _pauseAfterFrames = 0;
    if (!wasModalPause) return;
    Options* opt = Main::ME ? Main::ME->options : nullptr;
    sdl::Sdl::setRelativeMouseMode(opt && opt->captureMouse);
    if (controller) controller->setUseCustomBindings(data && data->cgData ? data->cgData->useCustomBindings : false);
    // The current level's blur is taken away here once the level can blur itself.
    if (curLevel) curLevel->isBlur = false;
    if (Audio::ME) Audio::ME->fadeModalEffect(0);
    wasModalPause = false;
}

void Game::blur() {
    // The level blurs its own display once it can; until then it only remembers it, so that
    // the screens it opens blur too.
    if (curLevel) curLevel->isBlur = true;
}

void Game::pauseGameIfAvailable() {
    if (!hero || paused) return;
    // The pause menu (the second hero's own, or the default one) opens here when the hero's
    // controls are not locked, once the pause menus exist.
}

void Game::onActivityResumed() {
    delayer->addS(rt::String(), [] { libs::Process::resizeAll(); }, 0.5);
}

// -- hidden button sequence --

void Game::onEvent(gcore::Event* e) {
    if (e && e->kind == gcore::EventKind::EKeyDown) onInputPressed(e->keyCode);
}

void Game::onInputPressed(rt::Int keyCode) {
    if (keyCode == KEYBOARD_GAVRINT_CODE[gavrintCodeIdx]) {
        if (++gavrintCodeIdx >= GAVRINT_CODE_LENGTH) {
            gavrintCodeIdx = 0;
            gavrintCode();
        }
    } else {
        gavrintCodeIdx = 0;
    }
}

void Game::onActPressed(std::optional<rt::Int> action, bool flag) {
    if (flag) return;
    if (action && *action == GAVRINT_CODE[gavrintCodeIdx]) {
        if (++gavrintCodeIdx >= GAVRINT_CODE_LENGTH) {
            gavrintCodeIdx = 0;
            gavrintCode();
        }
    } else {
        gavrintCodeIdx = 0;
    }
}

void Game::gavrintCode() {
    if (!data) return;
    if (data->gameFlags->exists(u"gavrintCode") && data->gameFlags->get(u"gavrintCode") != 0) return;
    if (!hero || !curLevel || !curLevel->fx) return;
    data->gameFlags->set(u"gavrintCode", 1);
    // The reward, the "WiggleWhip" dropped and unlocked a cell above the hero (its money value
    // 1), comes here once items can be dropped and unlocked outside the loot.
    curLevel->fx->customMask(0x3C9EC4, 0.5, 0.04, 0.5, 0.75);
}

// -- run statistics --

void Game::trackDmg(const rt::String& key, rt::Float amount) {
    rt::String k = key.isNull() ? rt::String(u"unknown") : key;
    rt::Float cur = dmgTracking->exists(k) ? dmgTracking->get(k) : 0;
    dmgTracking->set(k, cur + amount);
}

void Game::addScore(Entity* from, rt::Int points) {
    if (!scoring || points <= 0) return;
    scoring->addScore(points);
    // The score pops over `from` (with the hero's score-bonus stacks) once the effects can pop
    // scores.
}

void Game::updateServerStatsHistory() {
    if (!serverStats || serverStats->history->isEmpty()) return;
    ServerStatsEntry* last = serverStats->history->last();
    // The hero's brutality, survival and tactics tiers are copied here once the hero has them.
    last->time = data ? rt::toInt(std::floor(data->gameTimeS + 0.5)) : 0;
}

void Game::incrStatsEarnedDeziz(rt::Int n) {
    if (!serverStats || serverStats->history->isEmpty()) return;
    serverStats->history->last()->dezizEarned += n;
}

// -- the run --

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
