#include "Main.h"

#include "platform/GameCenterViewController.h"

#include "Boot.h"

#include "Achievements.h"
#include "Assets.h"
#include "Audio.h"
#include "Const.h"
#include "Options.h"
#include "User.h"
#include "g2d/BlendMode.h"
#include "g2d/Graphics.h"
#include "g2d/Layers.h"
#include "g2d/col/Point.h"
#include "g3d/Engine.h"
#include "gcore/System.h"
#include "gcore/Window.h"
#include "libs/Delayer.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "pl/SplashScreen.h"
#include "platform/Device.h"
#include "Data.h"
#include "GameCinematic.h"
#include "Lang.h"
#include "gcore/Timer.h"
#include "libs/data/GetText.h"
#include "pr/Game.h"
#include "tool/GameData.h"
#include "pr/TitleScreen.h"
#include "rt/Error.h"
#include "rt/Random.h"
#include "ui/ModalPopUp.h"
#include "tool/Save.h"
#include "tool/ScoringMode.h"
#include "tool/signals/MainSignals.h"
#include "ui/Loading.h"
#include "ui/Process.h"

Main* Main::ME = nullptr;

namespace {

using libs::misc::TType;

// The loading library counts as loaded while it has pages to draw from.
bool loadingLibraryLoaded() {
    libs::gfx::slib::SpriteLib* lib = Assets::loading;
    return lib && lib->pages && !lib->pages->isEmpty();
}

}  // namespace

// -- life cycle --

Main* Main::create(g2d::Object* s2d) { return (new Main())->construct(s2d); }

Main* Main::construct(g2d::Object* s2d) {
    onNextLoad = [](pr::Game*) {};
    isLoading = false;
    secondDone = false;
    waitToExit = 0;
    waitToSave = false;
    mainSignals = new tool::signals::MainSignals();
    prepareAssets = false;
    Process::construct(nullptr);
    ME = this;
    // The achievements read the profile of the current slot.
    Achievements::getProfile = []() -> achievements::IAchievementProfile* {
        return Main::ME ? Main::ME->user : nullptr;
    };
    name = u"Main";
    pixelScale = 1;
    // Without a scene (logic tests, which have no engine either) the display root stays
    // detached and has no bands: nothing of it is drawn.
    if (s2d) {
        createRoot(s2d);
        // The platform's own screens (the launch video, the game service's views) appear over
        // everything the game draws; their font comes once the assets are loaded.
        platform::ViewController::root = platform::ViewController::create(root, nullptr, 1, Const::ROOT_DP_MAX);
    } else {
        root = new g2d::Layers();
    }
    mask = g2d::Object::create();
    root->addChildAt(mask, Const::ROOT_DP_MAIN_MASK);
    mask->set_visible(false);
    if (s2d) {
        vpMask = g2d::Graphics::create();
        vpMask->blendMode = g2d::BlendMode::None;
        root->addChildAt(vpMask, 1000);
    }
    dailyParam = std::nullopt;
    options = Options::loadAndApply(true);
    audio = Audio::create(this);
    // Every screen covers the stage: the engine need not clear it first.
    if (g3d::Engine::CURRENT) g3d::Engine::CURRENT->backgroundColor = std::nullopt;
    libs::Process::resizeAll();
    return this;
}

void Main::onDispose() {
    if (ME == this) ME = nullptr;
}

// -- per frame --

void Main::update() {
    if (!secondDone) {
        secondDone = true;
        onSecondFrame();
    }
    if (waitToExit > 0) {
        waitToExit--;
        if (waitToExit == 0) Boot::exit();  // returns only when the program goes on
    }
    if (waitToSave) {
        waitToSave = false;
        writeSave();
    }
    // The run's clock: while the game's time runs, its run data's gameTimeS grows by the frame.
    pr::Game* game = pr::Game::ME;
    if (game && game->data && game->isGameTimeRunning()) game->data->gameTimeS += tmod / 60;
    // The current level's permanent tweener advances here by this process's tmod once levels
    // have one, so the level's permanent tweens run even while the level is paused.
}

void Main::onResize() {
    if (gcore::Window* w = gcore::Window::getInstance()) {
        pixelScale = ui::Process::pixelScaleFor(w->get_width(), w->get_height());
    }
    // The stage is the window: no bands, the display root at the origin.
    libs::Process::CUSTOM_STAGE_WIDTH = -1;
    libs::Process::CUSTOM_STAGE_HEIGHT = -1;
    if (vpMask) vpMask->clear();
    if (root) root->setPosition(0, 0);
    if (loading) loading->onResize(ui::Process::stageWidth(), ui::Process::stageHeight());
}

// -- start-up screens --

void Main::onSecondFrame() {
    options->applyVolumes();
    pl::SplashScreen* splash = pl::SplashScreen::create();
    curProcess = splash;
    // The colour as it stood when the splash was made: the overlay takes over in the same colour.
    rt::Int color = pl::SplashScreen::BG;
    splash->nextProcess = [this, color] {
        prepareAssets = true;
        onSplashEnd(color);
    };
    libs::Process::resizeAll();
}

void Main::onSplashEnd(std::optional<rt::Int> color) {
    rt::DynRecord* debug = options ? options->debug : nullptr;
    rt::Dyn toTitle = debug ? debug->get(u"gotoTitleScreen") : rt::Dyn();
    if (debug && !(toTitle.kind() == rt::Dyn::Kind::Bool && toTitle.asBool())) {
        // A debug block that skips the title screen launches a game straight away, once runs
        // can be launched.
        return;
    }
    transition(color, []() -> libs::Process* { return pr::TitleScreen::create(); }, true, 1.0);
}

// -- screen changes --

void Main::transition(std::optional<rt::Int> color, rt::Fn<libs::Process*()> makeProcess, bool pauseCurrent,
                      rt::Float durationS, rt::DynRecord* loadingInfo) {
    if (!curProcess) {
        if (prepareAssets) {
            Assets::init();
            prepareAssets = false;
        }
        curProcess = makeProcess();
        if (curProcess) fadeOut();
        return;
    }
    if (pauseCurrent) curProcess->pause();
    mask->set_visible(true);
    if (!loading && loadingLibraryLoaded()) initLoading();
    showLoading(color, loadingInfo);
    libs::Process* old = curProcess;
    // A later transition's tween on the same alpha stops this one without its end callback.
    tw->create(mask, &g2d::Object::alpha, 0.0, 1, TType::TEaseIn, durationS * 1000)->end([this, old, makeProcess] {
        old->destroy();
        curProcess = nullptr;
        delayer->addF(rt::String(), [this, makeProcess] {
            if (prepareAssets) {
                Assets::init();
                prepareAssets = false;
            }
            curProcess = makeProcess();
            if (!curProcess) return;
            hideLoading();
            g2d::Object* m = mask;
            tw->create(m, &g2d::Object::alpha, std::nullopt, 0, TType::TEaseOut, 1000)->end([m] {
                m->set_visible(false);
            });
        }, 0);
    });
}

void Main::fadeIn(std::optional<rt::Int> color, rt::DynRecord* loadingInfo, rt::Float durationS,
                  rt::Fn<void()> onDone) {
    mask->set_visible(true);
    showLoading(color, loadingInfo);
    libs::misc::Tween* t = tw->create(mask, &g2d::Object::alpha, 0.0, 1, TType::TEaseIn, durationS * 1000);
    if (onDone) t->end(onDone);
}

void Main::fadeOut(rt::Float durationS) {
    mask->set_visible(true);
    hideLoading();
    g2d::Object* m = mask;
    tw->create(m, &g2d::Object::alpha, 1.0, 0, TType::TEaseOut, durationS * 1000)->end([m] {
        m->set_visible(false);
    });
}

// -- launching a run --

rt::DynRecord* Main::loadingInfoFor(LaunchMode mode) {
    if (!Data::level) return nullptr;
    using K = LaunchMode::Kind;
    rt::String level;
    if (mode.kind == K::NewGame || mode.kind == K::Debug)
        level = u"PrisonStart";
    else if (mode.kind == K::NewTrainingGame)
        level = u"TrainingDojo";
    else
        return nullptr;
    auto* info = new rt::DynRecord();
    info->set(u"level", rt::Dyn(level));
    return info;
}

void Main::launchGame(LaunchMode mode, bool pauseCurrent, std::optional<rt::Float> fadeDurationS) {
    if (options && options->assistMode) options->assistMode->pendingAutoHitConfirm = options->assistMode->modeAuto;
    rt::DynRecord* info = loadingInfoFor(mode);
    if (mode.kind == LaunchMode::Kind::NewScoringGame) {
        // The overlay fades in and stays while the day's parameters arrive.
        transition(std::nullopt, [this, pauseCurrent, fadeDurationS]() -> libs::Process* {
            loadDailySeed([this, pauseCurrent, fadeDurationS] { afterDaily(pauseCurrent, fadeDurationS); });
            return nullptr;
        });
        return;
    }
    transition(std::nullopt, [this, mode]() -> libs::Process* { return getGame(mode); }, pauseCurrent,
               fadeDurationS.value_or(0.3), info);
}

pr::Game* Main::getGame(LaunchMode mode) {
    using K = LaunchMode::Kind;
    user = nullptr;
    if (!(mode.kind == K::Debug && mode.fresh)) user = tool::Save::tryLoad();
    if (!user) user = User::create();
    mainSignals->userLoaded->dispatch();
    if (mode.kind == K::LoadSave && (user->mainGame || user->mainGameData)) {
        user->activateMainGame();
    } else {
        bool custom = false, extra = false;
        switch (mode.kind) {
            case K::NewGame:
            case K::Debug:
                custom = mode.custom;
                extra = mode.extra;
                break;
            case K::NewTrainingGame:
            case K::NewBossRushGame:
                custom = mode.custom;
                break;
            default:
                break;
        }
        initGame(mode, extra, custom);
    }
    if (onNextLoad) {
        rt::Fn<void(pr::Game*)> once = onNextLoad;
        onNextLoad = nullptr;
        once(user->game);
    }
    return user->game;
}

pr::Game* Main::initGame(LaunchMode mode, bool extraFlag, bool customFlag) {
    using K = LaunchMode::Kind;
    if (Audio* a = Audio::ME) {
        a->modalEffectMix = 0;
        a->jingleEffectMix = 0;
        a->timeEffectMix = 0;
        a->musicVolumeOverride = 1;
        a->stopMusic();
        a->setReverb(nullptr);
    }
    gcore::Timer::skip();
    auto levelRow = [](const rt::String& id) -> rt::DynRecord* {
        return Data::level ? Data::level->resolve(id, true) : nullptr;
    };
    auto randomSeed = [] { return (rt::Random::int32() & 0x3FFFFFFF) % 1000000; };
    rt::Int seed = 0;
    rt::DynRecord* level = nullptr;
    switch (mode.kind) {
        case K::NewBossRushGame:
            seed = randomSeed();
            level = levelRow(u"BossRushHUB");
            break;
        case K::NewTrainingGame:
            seed = 42;
            level = levelRow(u"TrainingDojo");
            break;
        case K::NewScoringGame:
            if (!dailyParam) throw rt::Error(u"you don't have any seed to start a daily run!");
            seed = dailyParam->seed;
            {
                // The day's start level, by the day's index. A day whose level the sheet lacks
                // is refused here, before the profile counts a run it cannot start.
                rt::String daily = tool::ScoringMode::getLevel(dailyParam->index);
                level = daily.isNull() || daily.length() == 0 ? nullptr : levelRow(daily);
                if (!level) throw rt::Error(rt::String(u"no start level for the daily run ") + daily);
            }
            customFlag = false;
            extraFlag = false;
            break;
        default:
            seed = randomSeed();
            level = levelRow(u"PrisonStart");
            break;
    }
    // The profile's new run takes the extra flag with its launch mode.
    mode.extra = extraFlag;
    user->newGame(seed, level, customFlag, mode);
    return user->game;
}

void Main::loadDailySeed(rt::Fn<void()> onLoaded) {
    dailyParam = tool::ServerApi::getMobileParams();
    if (onLoaded) delayer->addF(rt::String(), onLoaded, 1);
}

void Main::afterDaily(bool pauseCurrent, std::optional<rt::Float> fadeDurationS) {
    rt::Float fade = fadeDurationS.value_or(0.3);
    LaunchMode scoring = LaunchMode::of(LaunchMode::Kind::NewScoringGame);
    bool hasRun = !dailyParam->runId.isNull() && dailyParam->runId.length() > 0;
    if ((hasRun && dailyParam->validVersion) || (!hasRun && saveScoreUnavailableWarningShown)) {
        transition(std::nullopt, [this, scoring]() -> libs::Process* { return getGame(scoring); }, pauseCurrent, fade);
    } else if (hasRun) {
        // This version may not take part in the day's run: back to the title screen.
        transition(std::nullopt, []() -> libs::Process* {
            ui::ModalPopUp* p = ui::ModalPopUp::create(false);
            p->text(rt::String(Lang::t->get(u"0ff45fa66ad868bb6db5283c911d16714b092853")));
            p->text(rt::String(Lang::t->get(u"b5d4a21080f53d8699f28a2484c2df53e7fbf82f")));
            return pr::TitleScreen::create();
        }, pauseCurrent, fade);
    } else {
        saveScoreUnavailableWarningShown = true;
        transition(std::nullopt, [this, scoring]() -> libs::Process* {
            pr::Game* g = getGame(scoring);
            // The score of this run cannot be sent: the player is told once, over the paused game.
            g->delayer->addS(rt::String(), [g] {
                g->pause();
                libs::gfx::slib::SpriteLib::TMOD = 0;
                ui::ModalPopUp* p = ui::ModalPopUp::create(false);
                p->text(rt::String(Lang::t->get(u"1b3e2777ad3eae8a5fbf35828be34549ad5ef7d9")));
                auto* vars = new rt::DynRecord();
                vars->set(u"platform", rt::Dyn(rt::String(u"Unknown Platform")));
                p->text(rt::String(Lang::t->get(u"2e924e8ac497031258c2a4226a13e0578ce59ba6", vars)));
                p->onClose = [g] { g->resume(); };
            }, 0.1);
            return g;
        }, pauseCurrent, fade);
    }
}

// -- loading screen --

void Main::initLoading() {
    loading = ui::Loading::create(mask);
    loading->addText();
    onResize();
}

void Main::showLoading(std::optional<rt::Int> color, rt::DynRecord* loadingInfo) {
    isLoading = true;
    // Loading atlases keep drawing frames through the boot object's forced frame.
    libs::gfx::slib::assets::Atlas::LOADING_TICK_FUN = [] { Boot::tryRender(); };
    if (loading) {
        loading->setColor(color);
        loading->setDispData(loadingInfo);
        loading->showContent();
    }
}

void Main::hideLoading() {
    isLoading = false;
    libs::gfx::slib::assets::Atlas::LOADING_TICK_FUN = nullptr;
    if (loading) loading->hideContent();
}

void Main::refreshLoadingText() {
    if (loading) loading->addText();
}

// -- saving and exit --

bool Main::writeSave() {
    if (!user) return false;
    if (user->prepareSave()) {
        tool::Save::save(user, false);
        return true;
    }
    waitToSave = true;  // retried on the next frames
    return false;
}

bool Main::onExit() {
    if (!user || !pr::Game::ME || pr::Game::ME->destroyed) return true;
    // A running cinematic is asked first: when it agrees (it is skipped) the exit is deferred two
    // frames, and the answer is false either way.
    if (GameCinematic* cine = pr::Game::ME->curCine) {
        if (cine->onExit()) waitToExit = 2;
        return false;
    }
    return writeSave();
}

// -- coordinates --

g2d::col::Point* Main::localToGlobal(g2d::Object* obj, rt::Float x, rt::Float y) {
    g2d::col::Point* p = obj->localToGlobal(new g2d::col::Point(x, y));
    p->x -= root->get_x();
    p->y -= root->get_y();
    return p;
}

// -- outside addresses --

void Main::openURL(const rt::String& url) {
    // Never through a shell: the platform opens http and https addresses from an argument vector.
    if (platform::Device::openUrl) {
        platform::Device::openUrl(url);
    } else {
        platform::Device::defaultOpenUrl(url);
    }
}

void Main::openUrlInBrowser(const rt::String& url) { openURL(url); }
