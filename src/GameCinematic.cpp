#include "GameCinematic.h"

#include "Affect.h"
#include "Assets.h"
#include "Const.h"
#include "Entity.h"
#include "Fx.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "binser/ClassInfo.h"
#include "cdb/Row.h"
#include "en/Hero.h"
#include "en/Mob.h"
#include "g2d/Bitmap.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "gcore/Timer.h"
#include "level/LevelMap.h"
#include "libs/Cooldown.h"
#include "libs/Delayer.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/misc/Cinematic.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "tool/GameData.h"
#include "tool/ControllerAccess.h"
#include "tool/Cooldown.h"
#include "ControlAction.h"
#include "ui/Console.h"
#include "ui/ControlLabel.h"
#include "ui/ModalPopUp.h"
#include "ui/Process.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr rt::Int CD_SKIP_BLOCK = libs::Cooldown::key(u"skipBlock");
constexpr rt::Int CD_WALKING = tool::Cooldown::key(u"walking");
constexpr rt::Int CD_JUMP_LOCK = tool::Cooldown::key(u"jumpLock");
constexpr rt::Float CELL = 24;
constexpr rt::Float DEFAULT_WALK_TIMEOUT_S = 2;

rt::Float footX(const Entity* e) { return (e->cx + e->xr) * CELL; }

rt::String tr(const rt::String& id, rt::DynRecord* vars = nullptr) {
    return Lang::t ? rt::String(Lang::t->get(id, vars)) : id;
}

// The level's entities indexed under a class.
rt::Array<Entity*>* entitiesOf(pr::Level* level, const rt::String& dottedName) {
    return level->entitiesByClass->get(binser::ClassInfo::nameId(dottedName));
}

bool climbing(const Entity* e) {
    return e->collisionMode == CollisionMode::Ladder || e->collisionMode == CollisionMode::WallGrab;
}

void refuseClimbing(const Entity* e) {
    if (climbing(e)) throw rt::Error(u"game cinematic cannot be launch when the hero is climbing");
}

}  // namespace

// -- life cycle --

GameCinematic* GameCinematic::construct() {
    pr::Game* game = pr::Game::ME;
    if (!game) rt::throwNull(u"A cinematic needs a running game");
    allowAutoSkipOption = true;
    cancellable = true;
    Process::construct(game);
    name = u"GameCinematic";  // scenes put their own class name here
    onSkip = nullptr;
    disableShowHUD = false;
    id = u"unknown";

    if (game->curCine && game->curCine->cancellable) game->curCine->destroy();
    game->curCine = this;
    // The game's event log is cleared and the HUD hidden here once the HUD exists.

    if (en::Hero* hero = game->hero) {
        // The hero drops its focused interactive, its tutorial hint, its skills and its climb
        // here once the hero has its controls and skills.
        hero->removeAffect(Affect::Crouch);
        hero->onInvisibilityBreakingAction();
        if (hero->spr) hero->spr->get_anim()->stopWithStateAnims();
    }

    cm = new libs::misc::Cinematic(60);

    if (pr::Level* level = game->curLevel) {
        if (rt::Array<Entity*>* mobs = entitiesOf(level, u"en.Mob")) {
            for (Entity* m : *mobs) {
                // Pets keep their skills; the pet class indexes itself once pets exist.
                if (auto* mob = dynamic_cast<en::Mob*>(m)) mob->interruptSkills();
            }
        }
        if (rt::Array<Entity*>* bullets = entitiesOf(level, u"en.Bullet")) {
            for (Entity* b : *bullets) b->destroy();
        }
    }

    bars = 0;
    g2d::Tile* black = g2d::Tile::fromColor(0x000000, 1, 1, 1);
    topBar = g2d::Bitmap::create(black);
    bottomBar = g2d::Bitmap::create(black);
    Options* opt = Main::ME ? Main::ME->options : nullptr;
    bool hidden = ui::Console::hasFlag(u"hideCineBars") ||
                  (opt && opt->debug && cdb::Row::getBool(opt->debug, u"hideCineBars"));
    for (g2d::Bitmap* b : {topBar, bottomBar}) {
        if (hidden) b->visible = false;
        if (Main::ME && Main::ME->root) Main::ME->root->addChildAt(b, Const::ROOT_DP_CINE_BARS);
    }
    tw->create(this, &GameCinematic::bars, 0.0, 1, libs::misc::TType::TEaseOut, 400);
    onResize();
    cd->setS(CD_SKIP_BLOCK, 0.4);
    return this;
}

rt::String GameCinematic::toString() { return u"GameCinematic(" + name + u")"; }

void GameCinematic::onDispose() {
    pr::Game* game = pr::Game::ME;
    if (game && game->curCine == this) game->curCine = nullptr;
    if (touch) touch->remove();
    touch = nullptr;
    if (timeText) timeText->remove();
    if (skipTip) skipTip->remove();
    skipTip = nullptr;
    g2d::Bitmap* top = topBar;
    g2d::Bitmap* bottom = bottomBar;
    auto removeBars = [top, bottom] {
        top->remove();
        bottom->remove();
    };
    if (!game || game->destroyed) {
        removeBars();
    } else {
        bool keepHidden = disableShowHUD;
        hideBars([removeBars, keepHidden] {
            removeBars();
            pr::Game* g = pr::Game::ME;
            if (!g || g->hasCinematic() || ui::ModalPopUp::ME || keepHidden || g->paused) return;
            // The HUD is shown again here once the HUD exists.
        });
    }
    if (cm) {
        cm->queues->clear();
        cm->curQueue = nullptr;
        cm->onAllComplete = nullptr;
    }
}

void GameCinematic::skipNow() {
    if (onSkip) onSkip();
    destroy();
}

bool GameCinematic::onExit() {
    if (destroyed) return true;
    if (!onSkip) return false;
    skipNow();
    return true;
}

// -- frame --

void GameCinematic::update() {
    pr::Game* game = pr::Game::ME;
    cm->update(tmod);
    Options* opt = Main::ME ? Main::ME->options : nullptr;
    if (opt && opt->skipCinematics && onSkip && allowAutoSkipOption) skipNow();

    tool::ControllerAccess* ctrl = game ? game->controller : nullptr;
    if (ctrl) {
        if (onSkip) {
            if (!skipTip && !ui::Console::hasFlag(ui::Console::HIDE_UI)) {
                auto* vars = new rt::DynRecord();
                vars->set(u"_key", rt::Dyn(rt::String(u"")));
                auto* acts = new rt::Array<rt::Int>();
                acts->push(ControlAction::CANCEL);
                skipTip = ui::ControlLabel::create(acts, tr(u"c6ddbcbfb5d5ea7d3e65d75aae311073a009e427", vars));
                skipTip->alpha = 0.4;
                if (Main::ME && Main::ME->root) Main::ME->root->addChildAt(skipTip, Const::ROOT_DP_MAX);
            }
            if (ctrl->isDown(ControlAction::CANCEL)) {
                skipFrames += tmod;
                en::Hero* hero = game->hero;
                if (hero && hero->get_level() && hero->get_level()->fx)
                    hero->get_level()->fx->longPress(footX(hero), (hero->cy + hero->yr) * CELL, 0.15,
                                                     skipFrames / SKIP_HOLD_FRAMES, 0x0080FF);
                if (skipFrames >= SKIP_HOLD_FRAMES) skipNow();
            } else {
                skipFrames = 0;
            }
        }
        if (!touch && Main::ME && Main::ME->root) {
            touch = g2d::Interactive::create(stageW(), stageH());
            touch->propagateEvents = true;
            Main::ME->root->addChildAt(touch, Const::ROOT_DP_MAX);
            touch->onPush = [this](gcore::Event*) {
                delayer->addS(u"touchLongPress", [this] {
                    if (onSkip) skipNow();
                }, 1);
                touchSkip = true;
            };
            touch->onRelease = [this](gcore::Event*) { delayer->cancelById(u"touchLongPress"); };
        }
        // An open yes/no prompt takes LEFT, RIGHT and VALIDATE here once the prompts exist.
        bool advance = ctrl->isPressed(ControlAction::VALIDATE) || ctrl->isPressed(ControlAction::CANCEL) || touchSkip;
        if (!cd->has(CD_SKIP_BLOCK) && advance) {
            touchSkip = false;
            // Speech bubbles still typing are revealed whole first (a press that had more than
            // 3 characters left to show only completes the text) once speech bubbles exist.
            en::Hero* hero = game->hero;
            if (hero && hero->isAlive()) hero->cd->setS(CD_JUMP_LOCK, 0.1);
            cm->signal(u"next");
        }
    }
    if (game && game->hero && game->hero->hasAffect(Affect::Crouch)) game->hero->removeAffect(Affect::Crouch);
}

void GameCinematic::postUpdate() {
    updateBars();
    if (!skipTip) return;
    if (skipTip->needReflow) skipTip->reflow();
    rt::Float ps = Main::ME ? Main::ME->pixelScale : 1;
    skipTip->setPosition(rt::toInt(stageW() * 0.95) - (std::ceil(skipTip->get_outerWidth()) + rt::toInt(ps)),
                         rt::toInt(stageH() * 0.95) - (std::ceil(skipTip->get_outerHeight()) + rt::toInt(ps)));
}

void GameCinematic::onResize() {
    if (touch) touch->remove();
    touch = nullptr;
    if (skipTip) skipTip->remove();
    skipTip = nullptr;
    placeTimeText();
}

rt::Float GameCinematic::stageW() { return ui::Process::stageWidth(); }
rt::Float GameCinematic::stageH() { return ui::Process::stageHeight(); }

void GameCinematic::signal(const rt::String& sig) { cm->signal(sig); }

void GameCinematic::closeAllSays() {
    pr::Game* game = pr::Game::ME;
    if (!game || !game->curLevel) rt::throwNull(u"Closing the speech bubbles needs a level");
    // Every entity's last speech bubble is marked destroyed and forgotten here once speech
    // bubbles exist.
}

// -- bars --

void GameCinematic::updateBars() {
    rt::Float w = stageW(), h = stageH();
    rt::Float barH = h * 0.1 * bars;
    for (g2d::Bitmap* b : {topBar, bottomBar}) {
        b->set_scaleX(w);
        b->set_scaleY(barH);
    }
    topBar->setPosition(0, 0);
    bottomBar->setPosition(0, h - barH);
}

void GameCinematic::hideBars(rt::Fn<void()> onDone) {
    if (bars <= 0) {
        if (onDone) onDone();
        return;
    }
    // On the root process's tweener, so that the bars finish sliding after the scene is gone.
    libs::misc::Tweenie* t = Main::ME ? Main::ME->tw : tw;
    libs::misc::Tween* tween = t->create(this, &GameCinematic::bars, std::nullopt, 0, libs::misc::TType::TEaseIn, 600);
    tween->onUpdate = [this] { updateBars(); };
    tween->onEnd = [onDone] {
        if (onDone) onDone();
    };
}

void GameCinematic::disableBars() {
    tw->terminate_([this] { return bars; }, [this](rt::Float v) { bars = v; }, false);
    topBar->visible = false;
    bottomBar->visible = false;
    if (ui::Text* t = timeText) tw->create_([t] { return t->alpha; }, [t](rt::Float v) { t->alpha = v; }, std::nullopt, 0, std::nullopt, 200);
}

// -- walking --

void GameCinematic::heroWalkUntil(en::Hero* hero, rt::Float x, std::optional<rt::Int> dir,
                                  std::optional<rt::Float> timeoutS, rt::Fn<void()> onEnd) {
    refuseClimbing(hero);
    rt::Float d = std::abs(footX(hero) - x);
    bool walk = d < RUN_DISTANCE;
    rt::Float speed = walk ? hero->runSpd : 1.5 * hero->runSpd;
    walkUntil(hero, x, dir, speed, walk, timeoutS, onEnd);
}

void GameCinematic::walkUntil(Entity* e, rt::Float x, std::optional<rt::Int> dir, rt::Float speed, bool walkAnim,
                              std::optional<rt::Float> timeoutS, rt::Fn<void()> onEnd) {
    rt::Float tx = rt::toInt(x);
    rt::Int moveDir = footX(e) < tx ? 1 : -1;
    if (moveDir != e->dir && e->onDirChange) e->onDirChange(moveDir);
    e->dir = moveDir;
    rt::Float limitF = timeoutS.value_or(DEFAULT_WALK_TIMEOUT_S) * 60;
    auto* elapsed = new rt::Float(0);
    createChildProcess(
        [e, tx, speed, walkAnim, limitF, elapsed](libs::Process* child) {
            rt::Float fx = footX(e);
            if ((e->dir > 0 && fx >= tx) || (e->dir < 0 && fx <= tx)) {
                child->destroy();
                return;
            }
            pr::Game* game = pr::Game::ME;
            *elapsed += game ? game->tmod : child->tmod;
            if (*elapsed >= limitF) {
                child->destroy();
                return;
            }
            if (walkAnim) e->cd->setF(CD_WALKING, 3);
            rt::Float ft = game ? game->ftime : 0;
            e->dx = speed * e->dir * (0.85 + 0.15 * std::sin(ft * 0.25));
        },
        [this, e, tx, dir, onEnd](libs::Process*) { endWalk(e, tx, dir, onEnd); });
}

void GameCinematic::endWalk(Entity* e, rt::Float tx, std::optional<rt::Int> dir, rt::Fn<void()> onEnd) {
    rt::Int cell = rt::toInt(tx / CELL);
    e->setPosCase(cell, e->cy, std::fmod(tx, CELL) / CELL, e->yr);
    e->dx = 0;
    auto finish = [this, onEnd] {
        if (onEnd)
            onEnd();
        else
            cm->signal(u"walk");
    };
    if (dir && *dir != e->dir) {
        delayer->addMs(rt::String(), [e, finish] {
            rt::Int side = -e->dir;
            if (e->onDirChange) e->onDirChange(side);
            e->dir = side;
            finish();
        }, 100);
    } else {
        finish();
    }
}

void GameCinematic::heroWalkUntilEntity(en::Hero* hero, Entity* target, rt::Float dist,
                                        std::optional<rt::Float> timeoutS, rt::Fn<void()> onEnd) {
    refuseClimbing(hero);
    pr::Game* game = pr::Game::ME;
    level::LevelMap* map = game && game->curLevel ? game->curLevel->map : nullptr;
    if (!map) rt::throwNull(u"Walking needs a level");
    rt::Float ex = footX(target);
    rt::Float hx = footX(hero);
    rt::Int cy = hero->cy;
    auto solidAt = [map](rt::Int cx, rt::Int cy) { return ((*map->collisions)[cx + cy * map->wid] & 1) != 0; };
    auto inside = [map](rt::Int cx, rt::Int cy) { return cx >= 0 && cx < map->wid && cy >= 0 && cy < map->hei; };
    auto fits = [&](rt::Float x) {
        rt::Int col = rt::toInt(x / CELL);
        if (!inside(col, cy) || solidAt(col, cy)) return false;
        rt::Int side = (x - col * CELL) / CELL > 0.5 ? col + 1 : col - 1;
        if (!inside(side, cy) || solidAt(side, cy)) return false;
        return cy + 1 >= map->hei || (inside(col, cy + 1) && solidAt(col, cy + 1));
    };
    const rt::Float candidates[] = {ex - dist, ex + dist, ex};
    std::optional<rt::Float> best;
    rt::Float bestScore = 0;
    for (rt::Float x : candidates) {
        if (!fits(x)) continue;
        rt::Float score = -0.5 * std::abs(hx - x) - std::abs(std::abs(x - ex) - dist);
        if (!best || score > bestScore) {
            best = x;
            bestScore = score;
        }
    }
    if (!best) {
        cm->signal(u"walk");
        return;
    }
    std::optional<rt::Int> facing;
    if (*best > ex) facing = -1;
    else if (*best < ex) facing = 1;
    heroWalkUntil(hero, *best, facing, timeoutS, onEnd);
}

void GameCinematic::heroPlayAnim(en::Hero* hero, const rt::String& anim) {
    if (!hero->spr) return;
    hero->spr->get_anim()->play(anim)->onEnd([this] { cm->signal(u"heroAnim"); });
}

void GameCinematic::repeat(rt::Fn<void(rt::Float)> cb, rt::Float durationS, rt::Float intervalS) {
    pr::Game* game = pr::Game::ME;
    auto gameTimeS = [game] { return game ? game->ftime / gcore::Timer::wantedFPS : 0.0; };
    auto* last = new rt::Float(gameTimeS());
    auto* progress = new rt::Float(0);
    libs::misc::Tween* t = tw->create_([progress] { return *progress; }, [progress](rt::Float v) { *progress = v; },
                                       0.0, 1, std::nullopt, durationS * 1000, true);
    cb(0);
    t->onUpdate = [cb, intervalS, last, progress, gameTimeS] {
        // The last step is the end's own call.
        if (*progress >= 1 || gameTimeS() - *last < intervalS) return;
        *last = gameTimeS();
        cb(*progress);
    };
    t->onEnd = [cb] { cb(1); };
}

// -- run time --

void GameCinematic::showGameTime() {
    delayer->addS(rt::String(), [this] {
        pr::Game* game = pr::Game::ME;
        if (!game || !game->data) return;
        Options* opt = Main::ME ? Main::ME->options : nullptr;
        auto* vars = new rt::DynRecord();
        vars->set(u"_time", rt::Dyn(Lang::ftime(game->data->gameTimeS, false, opt && opt->displayMilliseconds)));
        timeText = Assets::makeText(tr(u"5a507234d08fe206fdd0f8ffee9dd64ef6655115", vars));
        if (Main::ME && Main::ME->root) Main::ME->root->addChildAt(timeText, Const::ROOT_DP_MAX);
        placeTimeText();
        ui::Text* t = timeText;
        tw->create_([t] { return t->alpha; }, [t](rt::Float v) { t->alpha = v; }, 0.0, 1, std::nullopt, 200);
    }, 0.5);
}

void GameCinematic::placeTimeText() {
    if (!timeText) return;
    timeText->set_textAlign(g2d::Align::Center);
    timeText->maxWidthWanted = stageW();
    timeText->setPosition(0, rt::toInt(stageH() * 0.95 - timeText->get_textHeight() * 0.5));
}
